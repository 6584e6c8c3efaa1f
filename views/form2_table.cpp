// The correlation table window as designed.
#include "views/table_rows.h"
#include "views/window_table.h"
#include "views/window_tables.h"

namespace soukan {
namespace {

// Describes the correlation table window as rows, from the frame and labels at the back to the
// picture box in front. makeForm2 fills the table in that order and form2Table builds it once,
// then returns the same object on later calls. The tab chain does not follow the row order: it
// starts at the picture box, which is added last, then takes the buttons and finally the range
// boxes.
WindowTable makeForm2()
{
    using namespace rows;
    WindowTable table;
    table.name = "Form2";
    table.caption = "相関表を作る";
    table.place = {300, 525, 11475, 8280};
    table.background = {0xFF, 0xFF, 0x80};
    auto &c = table.controls;

    // Picture1 covers the frame's bottom edge, as the designed places make it.
    c.push_back(shape("Shape1", {3480, 0, 3015, 1815}, {std::nullopt, Rgb{}, 1, false, true}));
    c.push_back(label("Label1", {120, 120, 3135, 1215}, "相関表",
                      {designed(48, true), Rgb{0x00, 0xC0, 0x00}, Rgb{0xC0, 0xC0, 0xFF},
                       HorizontalAlignment::Left, true}));
    // Red marks the two χ labels and purple the two ｙ labels; navy is for the instruction above
    // them.
    const Rgb navy{0x00, 0x00, 0x80};
    const Rgb red{0xC0, 0x00, 0x00};
    const Rgb purple{0x80, 0x00, 0x80};
    // Copied from the table, so it must come after the background is set; the labels then blend
    // into the window.
    const Rgb back = table.background;
    const FontSpec small = designed(9.75, true);
    c.push_back(label("Label2", {3840, 120, 2415, 495},
                      "まずχと\u3000ｙ\u3000の最大値と最小値を入力する",
                      {small, navy, back, HorizontalAlignment::Left, false, true}));
    c.push_back(label("Label3", {3600, 600, 1215, 255}, "χの最大値",
                      {small, red, back, HorizontalAlignment::Right}));
    c.push_back(label("Label4", {3840, 840, 975, 255}, "\u3000\u3000最小値",
                      {small, red, back, HorizontalAlignment::Left}));
    c.push_back(label("Label5", {3600, 1200, 1215, 255}, "ｙ の最大値",
                      {small, purple, back, HorizontalAlignment::Right}));
    c.push_back(label("Label6", {4080, 1440, 735, 255}, " 最小値",
                      {small, purple, back, HorizontalAlignment::Left}));

    // Each box has the same top as its label, 600, 840, 1200 and 1440, so a label and its box have
    // to be moved together.
    c.push_back(control(ControlKind::TextBox, "xxmax", {4920, 600, 1095, 270}, 5, "χの最大値"));
    c.push_back(control(ControlKind::TextBox, "xxmin", {4920, 840, 1095, 270}, 6, "χの最小値"));
    c.push_back(control(ControlKind::TextBox, "yymax", {4920, 1200, 1095, 270}, 7, "ｙの最大値"));
    c.push_back(control(ControlKind::TextBox, "yymin", {4920, 1440, 1095, 270}, 8, "ｙの最小値"));

    c.push_back(button("Command1", {7080, 360, 2055, 375}, "相関表を表示する(&H)", 1));
    c.push_back(button("Command5", {9360, 360, 2055, 375}, "相関表を印刷(&P)", 4));
    c.push_back(button("Command2", {7080, 1080, 2055, 375}, "相関関係を検定する(&K)", 2,
                       "相関表を表示させた後選択する"));
    c.push_back(button("Command4", {9720, 1080, 1575, 375}, "終了(&E)", 3));

    // No font of its own: the table is written in the picture box's default face.
    ControlRow picture =
        control(ControlKind::PictureBox, "Picture1", {120, 1800, 11280, 6375}, 0, "相関表");
    // Has to be set before push_back, which stores a copy of the row. The box is 11280 by 6375
    // twips, which leaves room for the drawn table: its rules end at (10100, 5800).
    picture.background = Rgb{0xFF, 0xFF, 0xFF};
    c.push_back(picture);
    return table;
}

} // namespace

const WindowTable &form2Table()
{
    static const WindowTable table = makeForm2();
    return table;
}

} // namespace soukan
