// The plain values of views/display_list.h and views/window_table.h as JavaScript objects.
#include "web/js_values.h"

#include "views/overloaded.h"

#include <emscripten/wire.h>

#include <variant>

namespace soukan::js {
namespace {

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

const char *name(LineStyle style)
{
    return style == LineStyle::Dot ? "Dot" : "Solid";
}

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

val toJs(const DrawnItem &drawn)
{
    return std::visit(Overloaded{
                          [](const DrawnErase &erase) {
                              val object = item("Erase");
                              object.set("colour", toJs(erase.colour));
                              return object;
                          },
                          [](const DrawnPicture &picture) {
                              val object = item("Picture");
                              object.set("position", toJs(picture.position));
                              object.set("picture", std::string(name(picture.picture)));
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

val toJs(const DisplayList &list)
{
    val array = val::array();
    for (const DrawnItem &drawn : list)
        array.call<void>("push", toJs(drawn));
    return array;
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
    object.set("shape", row.shape ? shapeJs(*row.shape) : val::null());
    object.set("tabIndex", row.tabIndex ? val(*row.tabIndex) : val::null());
    object.set("accessKey", row.accessKey ? std::string(1, row.accessKey) : std::string());
    object.set("accessibleName", row.accessibleName);
    object.set("toolTip", row.toolTip);
    object.set("latinInput", row.latinInput);
    object.set("container", row.container);
    object.set("picture", row.picture ? val(std::string(name(*row.picture))) : val::null());
    return object;
}

val toJs(const WindowTable &table)
{
    val object = val::object();
    object.set("name", table.name);
    object.set("caption", table.caption);
    object.set("place", toJs(table.place));
    object.set("placed", table.placed);
    object.set("background", toJs(table.background));
    val controls = val::array();
    for (const ControlRow &row : table.controls)
        controls.call<void>("push", toJs(row));
    object.set("controls", controls);
    return object;
}

val message(const std::optional<std::string> &text)
{
    return text ? val(*text) : val::null();
}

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
    const val view(emscripten::typed_memory_view(
        data.size(), reinterpret_cast<const unsigned char *>(data.data())));
    return val::global("Uint8Array").new_(view);
}

std::string bytesOf(const val &array)
{
    const std::size_t length = array["length"].as<std::size_t>();
    std::string data(length, '\0');
    val target(
        emscripten::typed_memory_view(length, reinterpret_cast<unsigned char *>(data.data())));
    target.call<void>("set", array);
    return data;
}

} // namespace soukan::js
