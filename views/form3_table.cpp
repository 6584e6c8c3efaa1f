// The scatter diagram window as designed.
#include "views/table_rows.h"
#include "views/window_table.h"
#include "views/window_tables.h"

namespace soukan {
namespace {

// Describes the scatter diagram window as rows, with two helpers for the kinds that need extra
// fields: range boxes and axis lines. makeForm3 adds the frame, labels, boxes and buttons, then
// the picture box and last the two axes that belong to it. form3Table builds this once and returns
// the same table on every call.
ControlRow rangeBox(ControlKind kind, std::string name, TwipRect place, int tabIndex,
                    std::string accessibleName, std::string toolTip)
{
    ControlRow row = rows::control(kind, std::move(name), place, tabIndex,
                                   std::move(accessibleName), std::move(toolTip));
    row.latinInput = true;
    return row;
}

ControlRow axisLine(std::string name, TwipRect extent)
{
    // A line's place is its start and a signed extent, not a size: a height of -7680 from 7920
    // runs up to 240. It must not be normalised to positive values.
    ControlRow row;
    row.name = std::move(name);
    row.kind = ControlKind::Line;
    row.place = extent;
    row.shape = ShapeLook{std::nullopt, Rgb{0x00, 0x00, 0xC0}, 3, false, false};
    // Ties the line to the picture box by name, so its twips count from that box's corner, not the
    // window's. Renaming the Picture1 row means changing this too.
    row.container = "Picture1";
    return row;
}

WindowTable makeForm3()
{
    using namespace rows;
    WindowTable table;
    table.name = "Form3";
    table.caption = "相関図を作成する";
    table.place = {240, 525, 11730, 8370};
    table.background = {0xC0, 0xFF, 0xC0};
    const Rgb back = table.background;
    auto &c = table.controls;

    // Bottom to top: the frame first, then the labels and boxes that lie within it.
    c.push_back(shape("Shape1", {120, 1560, 2535, 2535},
                      {std::nullopt, Rgb{0x00, 0xC0, 0x00}, 4, false, false}));
    c.push_back(label("label5", {120, 120, 2535, 975}, "相関図",
                      {designed(36, true), Rgb{0xFF, 0x00, 0x00}, Rgb{0xFF, 0xE0, 0xC0},
                       HorizontalAlignment::Left, true}));
    c.push_back(label("Label6", {360, 1680, 2175, 735},
                      "\u3000まず下の欄に\u3000\u3000\u3000最大目盛と最小目盛を入力すること",
                      {designed(11.25, true), Rgb{0x00, 0x80, 0x80}, back,
                       HorizontalAlignment::Left, false, true}));
    c.push_back(label("Label1(0)", {360, 2520, 1215, 255}, "χの最大目盛",
                      {std::nullopt, std::nullopt, back}));
    c.push_back(
        label("Label2", {360, 2880, 1095, 255}, "χの最小目盛", {std::nullopt, std::nullopt, back}));
    c.push_back(label("Label3", {360, 3360, 1095, 255}, "ｙの最大目盛",
                      {std::nullopt, std::nullopt, back}));
    c.push_back(label("Label4", {360, 3720, 1095, 255}, "ｙの最小目盛",
                      {std::nullopt, std::nullopt, back}));

    const std::string rough = "大まかな数値を入力する";
    // The only range box with several lines, each of which counts as a number of its own; the
    // other three hold one line. It also has its own tool tip instead of the shared one.
    c.push_back(rangeBox(ControlKind::MultiLineBox, "xxmax", {1680, 2520, 855, 270}, 1,
                         "χの最大目盛", "出来るだけ大ざっぱな数値を入力する"));
    c.push_back(
        rangeBox(ControlKind::TextBox, "xxmin", {1680, 2880, 855, 270}, 2, "χの最小目盛", rough));
    c.push_back(
        rangeBox(ControlKind::TextBox, "yymax", {1680, 3360, 855, 270}, 3, "ｙの最大目盛", rough));
    c.push_back(
        rangeBox(ControlKind::TextBox, "yymin", {1680, 3720, 855, 270}, 4, "ｙの最小目盛", rough));

    c.push_back(button("Command1", {240, 5040, 2295, 495}, "相関図を描く(&H)", 5));
    // Second from the top but last in the tab chain, after the test and exit buttons.
    c.push_back(button("Command5", {240, 5760, 2295, 495}, "相関図印刷(&P)", 8,
                       "相関図を描いた後のみ印刷ができる"));
    c.push_back(button("Command2", {240, 6480, 2295, 495}, "相関関係の検定(&K)", 6));
    c.push_back(button("Command4", {240, 7440, 1815, 495}, "終了(&E)", 7));

    // Reaches 165 twips past the right and bottom edges of the window, where it is cut off.
    ControlRow picture =
        control(ControlKind::PictureBox, "Picture1", {2760, 0, 9135, 8535}, 0, "相関図");
    picture.background = Rgb{0xFF, 0xFF, 0xFF};
    c.push_back(picture);
    // Both axes start at (960, 7920), so moving the origin means changing both rows. They stay
    // after the picture row, because controls are made in table order and a line is added to the
    // box that holds it.
    c.push_back(axisLine("Line2", {960, 7920, 7920, 0}));  // the x axis, to (8880, 7920)
    c.push_back(axisLine("Line3", {960, 7920, 0, -7680})); // the y axis, to (960, 240)
    return table;
}

} // namespace

const WindowTable &form3Table()
{
    // Initialised once, even if several threads make the first call together; callers share the
    // object and must treat it as read-only.
    static const WindowTable table = makeForm3();
    return table;
}

} // namespace soukan
