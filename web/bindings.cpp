// The embind module of the browser edition: the core's plain values as JavaScript objects whose
// fields bear the C++ members' names, enumerators as their names, unset optionals as null.
#include "views/display_list.h"
#include "views/window_table.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <string>

namespace soukan {
namespace {

using emscripten::val;

val toJs(const Rgb &colour)
{
    val object = val::object();
    object.set("red", colour.red);
    object.set("green", colour.green);
    object.set("blue", colour.blue);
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

val toJs(const ShapeLook &look);

template <class T> val toJs(const std::optional<T> &value)
{
    return value ? toJs(*value) : val::null();
}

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

val toJs(const ShapeLook &look)
{
    val object = val::object();
    object.set("fill", toJs(look.fill));
    object.set("border", toJs(look.border));
    object.set("borderWidth", look.borderWidth);
    object.set("rounded", look.rounded);
    return object;
}

val toJs(const ControlRow &row)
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
    object.set("shape", toJs(row.shape));
    object.set("tabIndex", row.tabIndex ? val(*row.tabIndex) : val::null());
    object.set("accessKey", row.accessKey ? std::string(1, row.accessKey) : std::string());
    object.set("accessibleName", row.accessibleName);
    object.set("toolTip", row.toolTip);
    object.set("picture", val::null());
    return object;
}

val toJs(const WindowTable &table)
{
    val object = val::object();
    object.set("name", table.name);
    object.set("caption", table.caption);
    object.set("place", toJs(table.place));
    object.set("background", toJs(table.background));
    val controls = val::array();
    for (const ControlRow &row : table.controls)
        controls.call<void>("push", toJs(row));
    object.set("controls", controls);
    return object;
}

// Until the views' window tables are bound here: the four frames and Form1's exit command,
// enough for the page, its build and its browser tests to run from end to end.
WindowTable frame(std::string name, std::string caption, TwipRect place, Rgb background)
{
    WindowTable table;
    table.name = std::move(name);
    table.caption = std::move(caption);
    table.place = place;
    table.background = background;
    return table;
}

WindowTable firstTable(const std::string &form)
{
    if (form == "Form2")
        return frame(form, "相関表を作る", {300, 525, 11475, 8280}, {0xFF, 0xFF, 0x80});
    if (form == "Form3")
        return frame(form, "相関図を作成する", {240, 525, 11730, 8370}, {0xC0, 0xFF, 0xC0});
    if (form == "Form4")
        return frame(form, "相関関係の検定結果の表示", {1200, 1200, 8895, 5265},
                     {0xC0, 0xC0, 0xFF});
    WindowTable table = frame("Form1", "相関図と相関表を作図して相関関係を検定する",
                              {0, 0, 11880, 8595}, {0xFF, 0xFF, 0xC0});
    ControlRow exit;
    exit.name = "Command2";
    exit.kind = ControlKind::CommandButton;
    exit.place = {240, 7680, 1215, 495};
    exit.caption = "終了(&E)";
    exit.tabIndex = 0;
    exit.accessKey = 'E';
    table.controls.push_back(exit);
    return table;
}

val windowTable(const std::string &form)
{
    return toJs(firstTable(form));
}

std::string version()
{
    return SOUKAN_VERSION;
}

} // namespace
} // namespace soukan

EMSCRIPTEN_BINDINGS(soukan)
{
    emscripten::function("version", &soukan::version);
    emscripten::function("windowTable", &soukan::windowTable);
}
