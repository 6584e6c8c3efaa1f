// The plain values of views/display_list.h and views/window_table.h as JavaScript objects.
#include "web/js_values.h"

#include "views/overloaded.h"

#include <emscripten/wire.h>
// fmt as the core uses it: header only.
#define FMT_HEADER_ONLY
#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <string_view>
#include <variant>

namespace soukan::js {
namespace {

// Turns the core's drawing and window values into JavaScript values, and brings texts and bytes
// back from the page. Points, rectangles, colours and fonts are built property by property. Drawn
// items, lists, rows and tables go through parsed(), which writes them as one JSON text and falls
// back to the objectOf overloads when a number is NaN. Both routes must produce the same keys, so
// a field added to a Json writer has to be added to its objectOf twin as well. CrossedList sits on
// top: it keeps the last list beside its array, to answer with that array or extend it.
const char *name(ControlKind kind)
{
    switch (kind) {
    case ControlKind::Label:
        return "Label";
    case ControlKind::CommandButton:
        return "CommandButton";
    case ControlKind::TextBox:
        return "TextBox";
    case ControlKind::MultiLineBox:
        return "MultiLineBox";
    case ControlKind::PictureBox:
        return "PictureBox";
    case ControlKind::Shape:
        return "Shape";
    case ControlKind::DriveList:
        return "DriveList";
    case ControlKind::DirList:
        return "DirList";
    case ControlKind::FileList:
        return "FileList";
    case ControlKind::Line:
        return "Line";
    }
    // Reached only by a value outside the enumerators. The switch has no default, so a compiler
    // that checks switches can point out an enumerator left without a case.
    return "Label";
}

const char *name(HorizontalAlignment alignment)
{
    switch (alignment) {
    case HorizontalAlignment::Left:
        return "Left";
    case HorizontalAlignment::Centre:
        return "Centre";
    case HorizontalAlignment::Right:
        return "Right";
    }
    return "Left";
}

const char *name(LineStyle style)
{
    // Whatever is not Dot crosses as "Solid", so a style added to the enum would arrive as "Solid"
    // until it is given its own name here.
    return style == LineStyle::Dot ? "Dot" : "Solid";
}

// Twin of Json::write for a ShapeLook; called only for a row that has a shape, the others get
// null.
val shapeJs(const ShapeLook &look)
{
    val object = val::object();
    object.set("fill", toJs(look.fill));
    object.set("border", toJs(look.border));
    object.set("borderWidth", look.borderWidth);
    object.set("rounded", look.rounded);
    object.set("windowTextBorder", look.windowTextBorder);
    return object;
}

// Starts the object of a drawn item with the "kind" that tells the alternatives apart; the caller
// adds the keys that belong to that kind.
val item(const char *kind)
{
    val object = val::object();
    object.set("kind", std::string(kind));
    return object;
}

} // namespace

const char *name(PictureId picture)
{
    switch (picture) {
    case PictureId::Start:
        return "Start";
    case PictureId::OnePercent:
        return "OnePercent";
    case PictureId::FivePercent:
        return "FivePercent";
    case PictureId::NoCorrelation:
        return "NoCorrelation";
    }
    return "Start";
}

val toJs(const Rgb &colour)
{
    val object = val::object();
    object.set("red", colour.red);
    object.set("green", colour.green);
    object.set("blue", colour.blue);
    return object;
}

val toJs(const TwipPoint &point)
{
    val object = val::object();
    object.set("x", point.x);
    object.set("y", point.y);
    return object;
}

val toJs(const TwipRect &rect)
{
    val object = val::object();
    object.set("left", rect.left);
    object.set("top", rect.top);
    object.set("width", rect.width);
    object.set("height", rect.height);
    return object;
}

// Also the font object that JsTextMeasure hands to the page's measure, so its keys serve both
// measuring and drawing.
val toJs(const FontSpec &font)
{
    val object = val::object();
    object.set("family", font.family);
    object.set("points", font.points);
    object.set("bold", font.bold);
    object.set("italic", font.italic);
    object.set("underline", font.underline);
    return object;
}

namespace {

// Field by field, for a value JSON cannot carry (a NaN).
val objectOf(const DrawnItem &drawn)
{
    // The visitor has one lambda per alternative and no catch-all, so a new kind of drawn item
    // does not compile until it is handled here and in Json::write.
    return std::visit(Overloaded{
                          [](const DrawnErase &erase) {
                              val object = item("Erase");
                              object.set("colour", toJs(erase.colour));
                              return object;
                          },
                          [](const DrawnPicture &picture) {
                              val object = item("Picture");
                              object.set("position", toJs(picture.position));
                              object.set("picture", std::string(js::name(picture.picture)));
                              return object;
                          },
                          [](const DrawnText &text) {
                              val object = item("Text");
                              object.set("position", toJs(text.position));
                              object.set("text", text.text);
                              object.set("colour", toJs(text.colour));
                              object.set("font", toJs(text.font));
                              return object;
                          },
                          [](const DrawnLine &line) {
                              val object = item("Line");
                              object.set("from", toJs(line.from));
                              object.set("to", toJs(line.to));
                              object.set("colour", toJs(line.colour));
                              object.set("width", line.width);
                              object.set("style", std::string(name(line.style)));
                              return object;
                          },
                          [](const DrawnCircle &circle) {
                              val object = item("Circle");
                              object.set("centre", toJs(circle.centre));
                              object.set("radius", circle.radius);
                              object.set("colour", toJs(circle.colour));
                              object.set("width", circle.width);
                              object.set("style", std::string(name(circle.style)));
                              return object;
                          },
                      },
                      drawn);
}

// Every item is built and pushed with calls of its own, which is the cost the JSON route avoids; a
// list comes this way only when one of its numbers is NaN.
val objectOf(const DisplayList &list)
{
    val array = val::array();
    for (const DrawnItem &drawn : list)
        array.call<void>("push", objectOf(drawn));
    return array;
}

val objectOf(const ControlRow &row)
{
    val object = val::object();
    object.set("name", row.name);
    object.set("kind", std::string(name(row.kind)));
    object.set("place", toJs(row.place));
    object.set("caption", row.caption);
    object.set("font", toJs(row.font));
    object.set("foreground", toJs(row.foreground));
    object.set("background", toJs(row.background));
    object.set("alignment", std::string(name(row.alignment)));
    object.set("bordered", row.bordered);
    object.set("wraps", row.wraps);
    // Both arms of the conditional have to be a val, hence the wrapping here and in the lines for
    // the tab index and the picture.
    object.set("shape", row.shape ? shapeJs(*row.shape) : val::null());
    // The test is for presence, not for zero: a tab index of 0 crosses as 0, an unset one as null.
    object.set("tabIndex", row.tabIndex ? val(*row.tabIndex) : val::null());
    // A zero character means no access key and crosses as an empty string, not as null.
    object.set("accessKey", row.accessKey ? std::string(1, row.accessKey) : std::string());
    object.set("accessibleName", row.accessibleName);
    object.set("toolTip", row.toolTip);
    object.set("latinInput", row.latinInput);
    object.set("container", row.container);
    object.set("picture", row.picture ? val(std::string(js::name(*row.picture))) : val::null());
    return object;
}

val objectOf(const WindowTable &table)
{
    val object = val::object();
    object.set("name", table.name);
    object.set("caption", table.caption);
    object.set("place", toJs(table.place));
    object.set("placed", table.placed);
    object.set("background", toJs(table.background));
    val controls = val::array();
    for (const ControlRow &row : table.controls)
        controls.call<void>("push", objectOf(row));
    object.set("controls", controls);
    return object;
}

// The same objects as JSON text, parsed by the page in one call: a list or a table crosses
// once instead of once per field. Numbers are written in their shortest exact form, so the
// page reads the same doubles.
class Json
{
public:
    const std::string &text() const { return m_text; }
    // False once a number had no JSON form (a NaN): the value then crosses field by field.
    bool exact() const { return m_exact; }

    // Writes the braces and lets `fields` fill them through field(). Objects nest by calling this
    // again from inside a field's value, all of them sharing the one m_first flag.
    template <class Fields> void object(Fields &&fields)
    {
        m_text += '{';
        m_first = true;
        fields();
        m_text += '}';
        // Whatever the nested object held, the enclosing one has now written a field, so its next
        // key must start with a comma.
        m_first = false;
    }
    // The key goes out unescaped, so it must be a plain literal without quotes or backslashes. The
    // overload of write() is chosen by the value's type, which is how nested values and optionals
    // find their form.
    template <class T> void field(const char *key, const T &value)
    {
        if (!m_first)
            m_text += ',';
        // Cleared before the value is written, because a nested object sets the same flag again
        // for its own first key. For a point this gives {"x":0,"y":15}: no comma before "x", one
        // before "y".
        m_first = false;
        m_text += '"';
        m_text += key;
        m_text += "\":";
        write(value);
    }
    // Commas go by index and not by m_first, since the elements may be objects that change the
    // flag. No values give [].
    template <class T> void array(const std::vector<T> &values)
    {
        m_text += '[';
        for (std::size_t i = 0; i < values.size(); ++i) {
            if (i)
                m_text += ',';
            write(values[i]);
        }
        m_text += ']';
        m_first = false;
    }

    void write(const std::string &text) { quoted(text); }
    // Needed for the literals and the name() results: without this overload a const char * would
    // convert to bool in preference to std::string, and "Erase" would be written as true.
    void write(const char *text) { quoted(text); }
    void write(bool value) { m_text += value ? "true" : "false"; }
    void write(int value) { whole(value); }
    // A colour channel goes out as a number, 0 to 255, never as a character.
    void write(std::uint8_t value) { write(static_cast<int>(value)); }
    // Four cases. NaN writes nothing and marks the text unusable. Infinity becomes 1e999, which is
    // valid JSON and overflows to Infinity when parsed. A whole number below 2^53 in size fits a
    // long long exactly, so 1440.0 is written as 1440. The rest, such as 0.5, goes through fmt.
    // Negative zero is kept out of the whole-number case because the integer would lose its sign;
    // fmt writes it as -0, which the page reads back as negative zero.
    void write(double value)
    {
        if (std::isnan(value))
            m_exact = false;
        else if (std::isinf(value))
            m_text += value > 0 ? "1e999" : "-1e999";
        // Most are whole twips: the same digits as the shortest form, written more cheaply.
        else if (value == std::trunc(value) && std::fabs(value) < 0x1p53 &&
                 !(value == 0 && std::signbit(value)))
            whole(static_cast<long long>(value));
        else
            fmt::format_to(std::back_inserter(m_text), "{}", value);
    }
    // A bare std::nullopt carries no T from which the optional template below could be deduced, so
    // it needs an overload of its own.
    void write(std::nullopt_t) { m_text += "null"; }
    // An unset value is written as null and its key stays in the object, as with toJs for an
    // optional on the other route.
    template <class T> void write(const std::optional<T> &value)
    {
        if (value)
            write(*value);
        else
            m_text += "null";
    }
    void write(const Rgb &colour)
    {
        object([&] {
            field("red", colour.red);
            field("green", colour.green);
            field("blue", colour.blue);
        });
    }
    void write(const TwipPoint &point)
    {
        object([&] {
            field("x", point.x);
            field("y", point.y);
        });
    }
    void write(const TwipRect &rect)
    {
        object([&] {
            field("left", rect.left);
            field("top", rect.top);
            field("width", rect.width);
            field("height", rect.height);
        });
    }
    void write(const FontSpec &font)
    {
        object([&] {
            field("family", font.family);
            field("points", font.points);
            field("bold", font.bold);
            field("italic", font.italic);
            field("underline", font.underline);
        });
    }
    void write(const ShapeLook &look)
    {
        object([&] {
            field("fill", look.fill);
            field("border", look.border);
            field("borderWidth", look.borderWidth);
            field("rounded", look.rounded);
            field("windowTextBorder", look.windowTextBorder);
        });
    }
    // Must keep the kinds and keys of objectOf(const DrawnItem &) above; the page may get either
    // form of the same item.
    void write(const DrawnItem &drawn)
    {
        object([&] {
            std::visit(Overloaded{
                           [&](const DrawnErase &erase) {
                               field("kind", "Erase");
                               field("colour", erase.colour);
                           },
                           [&](const DrawnPicture &picture) {
                               field("kind", "Picture");
                               field("position", picture.position);
                               field("picture", js::name(picture.picture));
                           },
                           [&](const DrawnText &text) {
                               field("kind", "Text");
                               field("position", text.position);
                               field("text", text.text);
                               field("colour", text.colour);
                               field("font", text.font);
                           },
                           [&](const DrawnLine &line) {
                               field("kind", "Line");
                               field("from", line.from);
                               field("to", line.to);
                               field("colour", line.colour);
                               field("width", line.width);
                               field("style", name(line.style));
                           },
                           [&](const DrawnCircle &circle) {
                               field("kind", "Circle");
                               field("centre", circle.centre);
                               field("radius", circle.radius);
                               field("colour", circle.colour);
                               field("width", circle.width);
                               field("style", name(circle.style));
                           },
                       },
                       drawn);
        });
    }
    void write(const ControlRow &row)
    {
        object([&] {
            field("name", row.name);
            field("kind", name(row.kind));
            field("place", row.place);
            field("caption", row.caption);
            field("font", row.font);
            field("foreground", row.foreground);
            field("background", row.background);
            field("alignment", name(row.alignment));
            field("bordered", row.bordered);
            field("wraps", row.wraps);
            field("shape", row.shape);
            field("tabIndex", row.tabIndex);
            // Made into a string first: passed bare, the character would be written as its number.
            field("accessKey", row.accessKey ? std::string(1, row.accessKey) : std::string());
            field("accessibleName", row.accessibleName);
            field("toolTip", row.toolTip);
            field("latinInput", row.latinInput);
            field("container", row.container);
            // There is no write() for a PictureId, so the optional cannot be handed to field() as
            // it is; its name or an explicit null goes instead.
            if (row.picture)
                field("picture", js::name(*row.picture));
            else
                field("picture", std::nullopt);
        });
    }
    void write(const WindowTable &table)
    {
        object([&] {
            field("name", table.name);
            field("caption", table.caption);
            field("place", table.place);
            field("placed", table.placed);
            field("background", table.background);
            field("controls", table.controls);
        });
    }
    // Serves a whole DisplayList as well as the controls of a table.
    template <class T> void write(const std::vector<T> &values) { array(values); }

private:
    void whole(long long value)
    {
        // A long long takes at most 20 characters, the minus sign included. std::to_chars adds no
        // terminating zero, so the text is appended up to the end it returns.
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
        m_text.append(digits, end);
    }

    void quoted(std::string_view text)
    {
        m_text += '"';
        for (const char c : text) {
            if (c == '"' || c == '\\') {
                m_text += '\\';
                m_text += c;
            } else if (static_cast<unsigned char>(c) < 0x20) {
                fmt::format_to(std::back_inserter(m_text), "\\u{:04x}", static_cast<int>(c));
            } else {
                m_text += c;
            }
        }
        m_text += '"';
    }

    std::string m_text;
    // True between an opening brace and the first key after it.
    bool m_first = true;
    // Never returns to true, so one Json serves one value.
    bool m_exact = true;
};

template <class T> val parsed(const T &value)
{
    Json json;
    json.write(value);
    // Asked before the text is used: a NaN leaves a key without a value, which JSON.parse would
    // reject. One NaN anywhere sends the whole value, a list with all its items included, through
    // objectOf.
    if (!json.exact())
        return objectOf(value);
    return val::global("JSON").call<val>("parse", json.text());
}

} // namespace

val toJs(const DrawnItem &item)
{
    return parsed(item);
}

val toJs(const DisplayList &list)
{
    return parsed(list);
}

val toJs(const ControlRow &row)
{
    return parsed(row);
}

val toJs(const WindowTable &table)
{
    return parsed(table);
}

namespace {

// Equal values with the same signs: the same bits (a NaN is never equal, so it crosses afresh).
bool sameBits(double a, double b)
{
    // The sign test separates 0.0 from -0.0, which == takes as equal.
    return a == b && std::signbit(a) == std::signbit(b);
}

bool sameBits(const TwipPoint &a, const TwipPoint &b)
{
    return sameBits(a.x, b.x) && sameBits(a.y, b.y);
}

// `a == b` but for the signs of zeros, which the operators take as equal and JSON does not.
bool sameBits(const DrawnItem &a, const DrawnItem &b)
{
    // Besides sparing the closer look, this settles that both hold the same alternative, so the
    // std::get calls on b below, chosen by the type in a, cannot throw.
    if (!(a == b))
        return false;
    return std::visit(Overloaded{
                          [](const DrawnErase &) { return true; },
                          [&](const DrawnPicture &picture) {
                              return sameBits(picture.position, std::get<DrawnPicture>(b).position);
                          },
                          [&](const DrawnText &text) {
                              const auto &other = std::get<DrawnText>(b);
                              return sameBits(text.position, other.position) &&
                                     sameBits(text.font.points, other.font.points);
                          },
                          [&](const DrawnLine &line) {
                              const auto &other = std::get<DrawnLine>(b);
                              return sameBits(line.from, other.from) && sameBits(line.to, other.to);
                          },
                          [&](const DrawnCircle &circle) {
                              const auto &other = std::get<DrawnCircle>(b);
                              return sameBits(circle.centre, other.centre) &&
                                     sameBits(circle.radius, other.radius);
                          },
                      },
                      a);
}

} // namespace

// With three items kept, the same three return the kept array, five that begin with those three
// send two, and two items or a changed one send the whole list. An item with a NaN never matches,
// so its list crosses whole each time.
val CrossedList::toJs(const DisplayList &list)
{
    // How much of the list is the one crossed last, item for item to the bit.
    const bool begun =
        !m_js.isUndefined() && list.size() >= m_list.size() &&
        std::equal(m_list.begin(), m_list.end(), list.begin(),
                   [](const DrawnItem &a, const DrawnItem &b) { return sameBits(a, b); });
    // Also the way of the first call. Without the test for undefined, the empty m_list would count
    // as the beginning of any list, and there would be no array to return or to join to.
    if (!begun) {
        m_js = js::toJs(list);
        m_list = list;
    } else if (list.size() > m_list.size()) {
        // A report appends below the last: only what it wrote crosses, joined to the array
        // the page already has (which stays as it was for whoever holds it).
        const DisplayList added(list.begin() + static_cast<std::ptrdiff_t>(m_list.size()),
                                list.end());
        // concat makes a new array that shares the earlier item objects; only the added ones are
        // new to the page.
        m_js = m_js.call<val>("concat", js::toJs(added));
        // m_list and m_js have to change together, as the next comparison takes m_list for the
        // content of m_js.
        m_list = list;
    }
    return m_js;
}

// Goes by presence: an empty text crosses as an empty string, and only an unset one as null.
val message(const std::optional<std::string> &text)
{
    return text ? val(*text) : val::null();
}

// Keeps the order and the duplicates of the array; an empty array gives an empty vector.
std::vector<std::string> strings(const val &array)
{
    std::vector<std::string> texts;
    const int length = array["length"].as<int>();
    texts.reserve(static_cast<std::size_t>(length));
    for (int i = 0; i < length; ++i)
        texts.push_back(array[i].as<std::string>());
    return texts;
}

val bytes(const std::string &data)
{
    // The view is only a window onto the string's own buffer in the module's memory, and must not
    // be handed out itself. Constructing a Uint8Array from it makes the copy that the page keeps.
    const val view(emscripten::typed_memory_view(
        data.size(), reinterpret_cast<const unsigned char *>(data.data())));
    return val::global("Uint8Array").new_(view);
}

std::string bytesOf(const val &array)
{
    const std::size_t length = array["length"].as<std::size_t>();
    // Given its full length before the view is made: the page writes straight into this buffer,
    // and resizing the string afterwards could move it away from under the view.
    std::string data(length, '\0');
    val target(
        emscripten::typed_memory_view(length, reinterpret_cast<unsigned char *>(data.data())));
    // Copies all the bytes in one call; the target was sized from the same array, so they fit
    // exactly.
    target.call<void>("set", array);
    return data;
}

} // namespace soukan::js
