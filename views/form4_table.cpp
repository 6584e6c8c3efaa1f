// The test result window as designed.
#include "views/table_rows.h"
#include "views/window_table.h"
#include "views/window_tables.h"
#include "views/window_texts.h"

namespace soukan {
namespace {

// A box without a designed colour shows the platform's button face; the verdict pictures are
// named by the large text that each of them shows.
ControlRow pictureBox(std::string name, TwipRect place, int tabIndex, std::string accessibleName,
                      std::optional<PictureId> picture = std::nullopt)
{
    ControlRow row = rows::control(ControlKind::PictureBox, std::move(name), place, tabIndex,
                                   std::move(accessibleName));
    row.picture = picture;
    return row;
}

WindowTable makeForm4()
{
    using namespace rows;
    WindowTable table;
    table.name = "Form4";
    table.caption = "相関関係の検定結果の表示";
    table.place = {0, 0, 8895, 5265};
    table.placed = false;
    table.background = {0xC0, 0xC0, 0xFF};
    auto &c = table.controls;

    // Label1 has its place in the tab order but, as every label, never takes the focus.
    ControlRow title = label("Label1", {480, 120, 4095, 495}, "相関関係の検定結果",
                             {designed(20.25, true), Rgb{0x80, 0x00, 0x80}, Rgb{0xFF, 0xC0, 0xFF},
                              HorizontalAlignment::Left, true});
    title.tabIndex = 1;
    c.push_back(title);
    c.push_back(button("Command1", {3000, 720, 1695, 495}, "計算開始(&K)", 2));

    ControlRow report = pictureBox("Picture1", {240, 1320, 4815, 3615}, 0, "検定結果");
    report.background = Rgb{0xC0, 0xFF, 0xFF};
    report.font = designed(9.75, false);
    // The way to 「詳しい検定結果」, which opens from the report's context menu.
    report.toolTip = std::string(texts::kExactTestToolTip);
    c.push_back(report);
    c.push_back(pictureBox("Picture2", {5160, 1440, 3375, 2655}, 3, "数学者が判断します！",
                           PictureId::Start));
    // The store of the verdict pictures: shown, but below the bottom edge of the client area.
    c.push_back(pictureBox("Picture3", {120, 5280, 3375, 2655}, 4,
                           "危険率１％\u3000相関関係あります！！", PictureId::OnePercent));
    c.push_back(pictureBox("Picture4", {3600, 5280, 3255, 2535}, 5,
                           "相関関係があります！（危険率５％）", PictureId::FivePercent));
    c.push_back(pictureBox("Picture5", {6960, 5280, 3375, 2535}, 6, "相関関係はありませんゾ",
                           PictureId::NoCorrelation));
    return table;
}

} // namespace

const WindowTable &form4Table()
{
    static const WindowTable table = makeForm4();
    return table;
}

} // namespace soukan
