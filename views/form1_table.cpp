// The data entry window as designed; the grid's rows come from its arithmetic below.
#include "views/messages.h"
#include "views/table_rows.h"
#include "views/window_table.h"
#include "views/window_tables.h"

namespace soukan {
namespace {

// Describes the data entry window as a table of rows, built once and shared from then on.
// makeForm1 adds the rows from back to front, so their order decides what covers what, while tab
// indices are given separately. The grid is pure arithmetic: gridBoxPlace and gridRowLabelPlace
// both take their tops from rowTop, which keeps each DATA label level with its two boxes, and the
// headers borrow their left edges from the boxes.
constexpr int kRowsPerBlock = 30;
// Two blocks of 30 hold exactly 60 pairs. A 61st would land on row 0 of the right block again, on
// top of pair 31.
constexpr int kPairs = 60;
constexpr Rgb kGridBackground{0x00, 0x40, 0x40};

// Row r of a block has its top at 840 + 240 r twips; the boxes (270 high) overlap the next row.
int rowTop(int row)
{
    // The last row, 29, starts at 7800 and its boxes end at 8070, just above the hint in Label7 at
    // 8160.
    return 840 + 240 * row;
}

// The tab chain's first ten places are the commands and the file controls; the grid follows.
constexpr int kFirstGridTab = 10;

WindowTable makeForm1()
{
    using namespace rows;
    WindowTable table;
    table.name = "Form1";
    table.caption = "相関図と相関表を作図して相関関係を検定する";
    table.place = {0, 0, 11880, 8595};
    table.placed = false;
    table.background = {0xFF, 0xFF, 0xC0};
    auto &c = table.controls;

    // Bottom to top: panels, then labels, then the controls in front of them.
    c.push_back(
        shape("Shape3", {4920, 120, 6495, 8655}, {Rgb{0x00, 0x80, 0x80}, Rgb{}, 1, false, true}));
    c.push_back(shape("Shape2", {120, 2040, 4695, 3495},
                      {Rgb{0xFF, 0x80, 0xFF}, Rgb{0xC0, 0x00, 0xC0}, 3, true, false}));
    c.push_back(shape("Shape1", {120, 5760, 4695, 2655},
                      {Rgb{0xFF, 0xC0, 0x80}, Rgb{0xC0, 0x40, 0x00}, 4, true, false}));

    c.push_back(label("Label1", {360, 240, 4215, 1575}, "相関図（表）　と相関関係",
                      {designed(36, true), Rgb{0xC0, 0x00, 0x00}, Rgb{0xFF, 0xC0, 0xC0},
                       HorizontalAlignment::Left, true, true}));
    c.push_back(label("Label3", {600, 2160, 3975, 495}, "データの入力・保存",
                      {designed(18, true), Rgb{0x80, 0x00, 0x80}, Rgb{0xFF, 0x80, 0xFF}}));
    c.push_back(label("Label4", {480, 2760, 1095, 375}, "ファイル名：",
                      {std::nullopt, std::nullopt, Rgb{0xFF, 0x80, 0xFF}}));
    c.push_back(label("Label2", {480, 5880, 3495, 495}, "データ入力後に選択",
                      {designed(18, true), Rgb{0x00, 0x00, 0x80}, Rgb{0xFF, 0xC0, 0x80}}));

    const LabelStyle header{designed(11.25, true), Rgb{0xFF, 0xFF, 0x00}, kGridBackground,
                            HorizontalAlignment::Centre, true};
    for (int i = 0; i < 4; ++i) {
        // Gives box indices 0, 1, 60 and 61, the top boxes of the four columns, so the headers
        // start at 6000, 6840, 9120 and 9960. Only the left edge is used.
        const TwipRect place = gridBoxPlace(i % 2 + (i / 2) * 2 * kRowsPerBlock);
        c.push_back(label("Label6(" + std::to_string(i) + ")", {place.left, 480, 855, 375},
                          i % 2 == 0 ? "χ" : "ｙ", header));
    }
    const LabelStyle rowLabel{designed(9.75, true, true), Rgb{0x00, 0xC0, 0xC0}, kGridBackground,
                              HorizontalAlignment::Left, true};
    // Pairs count from 1 in the caption and the place but from 0 in the name: Label5(0) reads
    // DATA1.
    for (int pair = 1; pair <= kPairs; ++pair)
        c.push_back(label("Label5(" + std::to_string(pair - 1) + ")", gridRowLabelPlace(pair),
                          "DATA" + std::to_string(pair), rowLabel));

    c.push_back(label("Label7", {5160, 8160, 6135, 255},
                      "数値を入力後、TABキーを押すと次の入力ボックスに移動できる",
                      {designed(9.75, true), Rgb{0xC0, 0xFF, 0xFF}, Rgb{0x00, 0x80, 0x80}}));

    // Even indices are χ and odd ones ｙ, so TAB goes from χ to ｙ and on to the next pair. Box 0
    // has tab index 10 and box 119 has 129.
    for (int i = 0; i < 2 * kPairs; ++i) {
        ControlRow box = control(ControlKind::TextBox, "Text1(" + std::to_string(i) + ")",
                                 gridBoxPlace(i), kFirstGridTab + i, gridBoxName(i));
        // Set on the grid boxes alone; the file name box below does not get it here.
        box.latinInput = true;
        c.push_back(box);
    }
    c.push_back(
        control(ControlKind::TextBox, "txtTargetFile", {1440, 2640, 2535, 375}, 9, "ファイル名"));
    c.push_back(control(ControlKind::DriveList, "Drive1", {480, 3240, 1935, 300}, 3, "ドライブ"));
    c.push_back(control(ControlKind::DirList, "Dir1", {2520, 3240, 1935, 930}, 4, "フォルダー"));
    c.push_back(control(ControlKind::FileList, "File1", {2520, 4200, 2175, 1170}, 5, "ファイル"));

    // These six buttons and the four file controls above use tab indices 0 to 9 once each. Another
    // control in that part of the chain means raising kFirstGridTab too.
    c.push_back(button("Command4", {360, 4080, 2055, 375}, "データ新規入力(&I)", 6));
    c.push_back(button("Command5", {360, 4560, 2055, 375}, "データ読み込み(&R)", 7));
    c.push_back(button("Command6", {360, 5040, 2055, 375}, "データ保存(&S)", 8));
    c.push_back(button("Command1", {240, 6480, 2535, 495}, "相関図と相関検定(&Z)", 0));
    c.push_back(button("Command3", {240, 7080, 2535, 495}, "相関表と相関検定(&H)", 2));
    c.push_back(button("Command2", {240, 7680, 1215, 495}, "終了(&E)", 1));
    return table;
}

} // namespace

TwipRect gridBoxPlace(int index)
{
    // Index 61, for example, is pair 30 from 0: right block, row 0, second column, so left 9960
    // and top 840.
    const int pair = index / 2; // from 0
    const int blockLeft = pair < kRowsPerBlock ? 6000 : 9120;
    return {blockLeft + (index % 2) * 840, rowTop(pair % kRowsPerBlock), 855, 270};
}

TwipRect gridRowLabelPlace(int pair)
{
    // Here pair counts from 1, unlike the pair in gridBoxPlace, so pair 30 is the last row on the
    // left and pair 31 the first on the right.
    const int row = (pair - 1) % kRowsPerBlock;
    return {pair <= kRowsPerBlock ? 5160 : 8280, rowTop(row), 855, 255};
}

const WindowTable &form1Table()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid and later calls cost nothing.
    static const WindowTable table = makeForm1();
    return table;
}

} // namespace soukan
