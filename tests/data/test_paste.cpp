// Spreadsheet text into the grid: which boxes get which text, and when nothing is pasted.
#include "data/paste.h"

#include "data/grid.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace soukan;
using namespace std::string_literals;

namespace {

// The pasted cells as "box=text" entries.
std::vector<std::string> described(const GridPaste &paste)
{
    std::vector<std::string> cells;
    for (const PastedCell &cell : paste.cells)
        cells.push_back(std::to_string(cell.box) + "=" + cell.text);
    return cells;
}

// Both columns hold numbers, so the first row cannot pass for a heading and every row counts
// towards the grid.
std::string rowsOf(int count)
{
    std::string text;
    for (int i = 1; i <= count; ++i)
        text += std::to_string(i) + "\t" + std::to_string(-i) + "\r\n";
    return text;
}

} // namespace

// A TAB or a line break anywhere makes the text spreadsheet text, even a single row end after one
// value. Blanks do not.
TEST(Paste, SpreadsheetText)
{
    struct Case
    {
        const char *name;
        const char *text;
        bool spreadsheet;
    };
    const Case cases[] = {
        {"one value", "12.5", false},
        {"blanks", " 1 2 ", false},
        {"one cell with its row end", "12.5\r\n", true},
        {"LF", "1\n2", true},
        {"lone CR", "1\r2", true},
        {"TAB", "1\t2", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(isSpreadsheetText(c.text), c.spreadsheet);
    }
}

TEST(Paste, Cells)
{
    // An empty optional stands for a paste that went through.
    const std::optional<PasteError> ok;
    const std::optional<PasteError> tooMany = PasteError::TooManyColumns;
    struct Case
    {
        const char *name;
        // A std::string, because one case holds a NUL that would end a C string early.
        std::string text;
        // Boxes are counted along the rows from 0, χ even and ｙ odd: DATA2's ｙ is box 3 and
        // DATA3's χ is box 4.
        std::size_t box;
        // In the order of the rows, left to right. Nothing after the "=" means that the box is
        // emptied, which differs from a box that is not listed and so is left alone.
        std::vector<std::string> cells;
        bool heading;
        std::optional<PasteError> error;
    };
    // One column goes down every second box, two columns fill boxes side by side. The width is
    // that of the widest row, so a short row among two-column rows still gets an entry for its
    // second box: "3" in the second row gives "2=3" and "3=". Cells that are empty in every row at
    // the right end do not widen the block.
    const Case cases[] = {
        {"one column into χ goes down the χ column",
         "1\r\n2\r\n3\r\n",
         0,
         {"0=1", "2=2", "4=3"},
         false,
         ok},
        {"one column into ｙ of DATA2", "7\n8", 3, {"3=7", "5=8"}, false, ok},
        {"two columns from DATA3 χ",
         "1\t2\r\n3\t4\r\n",
         4,
         {"4=1", "5=2", "6=3", "7=4"},
         false,
         ok},
        {"heading row skipped", "身長\t体重\r\n170\t60\r\n", 0, {"0=170", "1=60"}, true, ok},
        {"a lone row of text is pasted, not skipped", "abc\r\n", 2, {"2=abc"}, false, ok},
        {"a heading cell beside a number is data",
         "x\t1\r\n2\t3",
         0,
         {"0=x", "1=1", "2=2", "3=3"},
         false,
         ok},
        {"a number too large for a single is no heading",
         "1e99\n2",
         0,
         {"0=1e99", "2=2"},
         false,
         ok},
        {"ragged rows empty the boxes they do not reach",
         "1\t2\r\n3\r\n5\t6\r\n",
         0,
         {"0=1", "1=2", "2=3", "3=", "4=5", "5=6"},
         false,
         ok},
        {"an empty row inside empties its box", "1\n\n3\n", 0, {"0=1", "2=", "4=3"}, false, ok},
        {"trailing TAB is no third column",
         "1\t2\t\r\n3\t4\t\r\n",
         0,
         {"0=1", "1=2", "2=3", "3=4"},
         false,
         ok},
        {"trailing TAB of one column into ｙ", "1\t\n2\t\n", 1, {"1=1", "3=2"}, false, ok},
        {"LF rows, no last row end", "1\t2\n3\t4", 0, {"0=1", "1=2", "2=3", "3=4"}, false, ok},
        {"cells trimmed, full-width made ASCII",
         " １２．５ \t\u3000－３\r\n",
         0,
         {"0=12.5", "1=-3"},
         false,
         ok},
        {"blanks only in a cell give an empty box", "   \n2", 0, {"0=", "2=2"}, false, ok},
        {"one cell with its row end", "9\r\n", 7, {"7=9"}, false, ok},
        {"one empty cell empties the box", "\r\n", 7, {"7="}, false, ok},
        // A first row is a heading only when no cell holds a digit of any script.
        {"thousands separators are read as the number",
         "1,234\t5,678\r\n9\t10\r\n",
         0,
         {"0=1234", "1=5678", "2=9", "3=10"},
         false,
         ok},
        {"U+2212 minus", "\u22121\t\u22122\n3\t4", 0, {"0=-1", "1=-2", "2=3", "3=4"}, false, ok},
        {"Arabic-Indic digits are no heading",
         "\u0661\t\u0662\n3\t4",
         0,
         {"0=\u0661", "1=\u0662", "2=3", "3=4"},
         false,
         ok},
        {"no-break spaces trimmed", "\u00A01\u00A0\t2\u00A0\n", 0, {"0=1", "1=2"}, false, ok},
        {"a word stays as copied", "１\nｄａｔｅ\n", 0, {"0=1", "2=ｄａｔｅ"}, false, ok},
        {"control characters are dropped",
         "1\0"
         "2\n3\x01\n"s,
         0,
         {"0=12", "2=3"},
         false,
         ok},
        {"three columns", "1\t2\t3\r\n", 0, {}, false, tooMany},
        {"three columns in a later row", "1\t2\r\n1\t2\t3\r\n", 0, {}, false, tooMany},
        {"two columns into ｙ", "1\t2\r\n", 1, {}, false, PasteError::SecondColumnIntoY},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const GridPaste paste = pasteIntoGrid(c.text, c.box);
        // The order is compared as well as the content. A refused paste has no cells at all, even
        // where its first row would have fitted.
        EXPECT_EQ(described(paste), c.cells);
        EXPECT_EQ(paste.headingSkipped, c.heading);
        EXPECT_EQ(paste.error, c.error);
        // None of these blocks reaches the end of the grid, so no row may be counted as left out.
        EXPECT_EQ(paste.rowsLeftOut, std::size_t(0));
    }
}

TEST(Paste, RowsBeyondDATA60)
{
    struct Case
    {
        const char *name;
        int rows;
        std::size_t box;
        std::size_t lastBox;
        std::size_t leftOut;
    };
    // Box 116 is DATA59's χ, so two rows fit there, in boxes 116 to 119. Of five rows three are
    // left out, and 2 * (5 - 3) = 4 cells remain.
    const Case cases[] = {
        {"60 rows fill the grid", 60, 0, 119, 0},
        {"61 rows leave one out", 61, 0, 119, 1},
        {"from DATA59, 5 rows leave 3 out", 5, 116, 119, 3},
        {"from DATA60 one row fits", 1, 118, 119, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const GridPaste paste = pasteIntoGrid(rowsOf(c.rows), c.box);
        // Rows that do not fit are counted, not refused. Stopping here on an error also keeps
        // back() from being called on an empty list.
        ASSERT_FALSE(paste.error);
        EXPECT_EQ(paste.cells.back().box, c.lastBox);
        EXPECT_EQ(paste.cells.size(), 2 * (std::size_t(c.rows) - c.leftOut));
        EXPECT_EQ(paste.rowsLeftOut, c.leftOut);
    }
}

TEST(Paste, CellsLongerThanABoxAreCut)
{
    // 3000 three-byte characters: cut after the last whole one within 4096 bytes.
    std::string wide;
    for (int i = 0; i < 3000; ++i)
        wide += "相";
    const GridPaste paste = pasteIntoGrid(wide + "\t" + std::string(5000, '1') + "\n2\t3\n", 0);
    ASSERT_FALSE(paste.error);
    ASSERT_EQ(paste.cells.size(), std::size_t(4));
    // 1365 characters take 4095 bytes; one more would need 4098, so the last byte of the limit
    // stays unused.
    EXPECT_EQ(paste.cells[0].text, wide.substr(0, 1365 * 3));
    // One-byte characters fill the limit exactly.
    EXPECT_EQ(paste.cells[1].text, std::string(kGridLineBytes, '1'));
    // This counts the cells that were cut, not the bytes lost; the second row is short and keeps
    // its text.
    EXPECT_EQ(paste.cellsCut, std::size_t(2));
    EXPECT_EQ(paste.cells[2].text, "2");
}

// An end is reported only when the first empty box of the resulting grid comes from the paste and
// there is text somewhere after it. That text may be pasted or already in the grid.
TEST(Paste, EmptyCellThatEndsTheDataSet)
{
    const std::vector<std::string> none;
    // Three full rows, boxes 0 to 5. Boxes past the end of such a list count as empty.
    const std::vector<std::string> three{"1", "2", "3", "4", "5", "6"};
    const std::optional<std::size_t> no;
    struct Case
    {
        const char *name;
        std::string text;
        std::size_t box;
        std::vector<std::string> grid;
        // The box where the data set would end, or nothing when the paste does not cut it short.
        std::optional<std::size_t> end;
    };
    // In "an empty row of one column" boxes 2, 4 and 6 get "1", "" and "3". Boxes 0, 1 and 3 keep
    // the grid's text, so box 4 is the first empty one and box 5 still holds "6" behind it. Into
    // an empty grid the same column reports nothing, because box 1 is empty and was not pasted.
    const Case cases[] = {
        {"a short row inside the block", "1\t2\r\n3\r\n5\t6\r\n", 0, none, 3},
        {"an empty χ cell inside the block", "1\t2\r\n\t4\r\n5\t6\r\n", 0, none, 2},
        {"an empty row of one column", "1\n\n3\n", 2, three, 4},
        {"a short last row before the grid's own rows", "1\t2\r\n3\r\n", 0, three, 3},
        {"one empty cell pasted into the data", "\r\n", 2, three, 2},
        {"the first empty box of several", "1\t2\n\n\n4\t5\n", 0, none, 2},
        {"one column into χ of an empty grid: the ｙ before it ends the data", "1\n\n3\n", 0, none,
         no},
        {"a short last row with nothing after it", "1\t2\r\n3\r\n", 0, none, no},
        {"no empty cell", "1\t2\r\n3\t4\r\n", 0, three, no},
        {"the data set ends before the block", "1\t2\r\n\t\r\n5\t6\r\n", 4, none, no},
        {"an empty box of the grid before the block", "1\n\n3\n", 4, {"1", "", "3"}, no},
        {"nothing pasted", "1\t2\t3\r\n\r\n4\r\n", 0, three, no},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The grid is passed as it was before the paste; the pasted cells are laid over it to find
        // the end. A refused paste brings no cells and so no end.
        EXPECT_EQ(dataSetEndInPaste(pasteIntoGrid(c.text, c.box), c.grid), c.end);
    }
}
