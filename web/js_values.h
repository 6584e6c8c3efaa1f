// The core's plain values as JavaScript objects for every bindings file of the module: fields
// bear the C++ members' names, enumerators cross as their names, unset optionals as null.
#pragma once

#include "views/display_list.h"
#include "views/window_table.h"

#include <emscripten/val.h>

#include <optional>
#include <string>
#include <vector>

namespace soukan::js {

using emscripten::val;

val toJs(const Rgb &colour);
val toJs(const TwipPoint &point);
val toJs(const TwipRect &rect);
val toJs(const FontSpec &font);
val toJs(const DrawnItem &item);
val toJs(const DisplayList &list);
val toJs(const ControlRow &row);
val toJs(const WindowTable &table);

const char *name(PictureId picture);

// A text for the page, or null.
val message(const std::optional<std::string> &text);

// A JavaScript array of strings as UTF-8 texts.
std::vector<std::string> strings(const val &array);

// Bytes as a Uint8Array of the page's own (a copy, so it outlives the module's memory growing).
val bytes(const std::string &data);
// A Uint8Array's bytes.
std::string bytesOf(const val &array);

// A box's display list as it last crossed: a list the same to the bit as the last one is
// answered with the same JavaScript array (the page's lists are read-only), so a drawing repeated
// over an unchanged work file costs no crossing; a list that goes on from the last one crosses
// only its new items, so a report below the last costs what it wrote, not the whole box.
class CrossedList
{
public:
    val toJs(const DisplayList &list);

private:
    DisplayList m_list;
    val m_js = val::undefined();
};

template <class T> val toJs(const std::optional<T> &value)
{
    return value ? toJs(*value) : val::null();
}

} // namespace soukan::js
