// Text copied from a spreadsheet (cells by TAB, rows by CR LF or LF) into the boxes of the grid.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace soukan {

// True for text that a spreadsheet copied as cells: it holds a TAB or a line break. Other text
// goes into the one box as typed text does.
bool isSpreadsheetText(std::string_view text);

enum class PasteError
{
    TooManyColumns,    // more than the two columns χ and ｙ
    SecondColumnIntoY, // two columns pasted into a ｙ box: the second has nowhere to go
};

struct PastedCell
{
    std::size_t box = 0; // Text1 index
    std::string text;
};

struct GridPaste
{
    std::vector<PastedCell> cells; // in box order; nothing when there is an error
    std::size_t rowsLeftOut = 0;   // rows below DATA60 that were not pasted
    std::size_t cellsCut = 0;      // cells longer than a box holds, cut at kGridLineBytes
    bool headingSkipped = false;
    std::optional<PasteError> error;
};

// The cells that a paste into Text1(`box`) fills. One column fills that column downwards from
// the box's pair; two columns fill χ and ｙ (only from a χ box). A first row without a digit of
// any script is a heading and skipped when rows follow it; empty cells at a row's end (a
// trailing TAB) are no column; a row shorter than the block empties the boxes it does not
// reach, as a spreadsheet does. Each cell is taken as cellText (data/cells.h) gives it, and cut
// where it would be longer than a box holds.
GridPaste pasteIntoGrid(std::string_view text, std::size_t box);

// The box at which a paste ends the grid's data set while text follows it: an empty cell of the
// pasted block with every box before it filled and a filled box after it (of the block or of the
// grid), so that the rows after it would drop out of every view and of 「データ全体をコピー」
// unseen. `grid` holds the boxes' texts before the paste.
std::optional<std::size_t> dataSetEndInPaste(const GridPaste &paste, std::vector<std::string> grid);

// The grid's data set as a spreadsheet takes it: a heading row χ TAB ｙ, then one row per pair,
// CR LF after each row. A last x without its y stands alone in its row.
std::string dataSetAsTable(const std::vector<std::string> &lines);

} // namespace soukan
