// The grid rules: a file fills the first 120 boxes and replaces the data set; the data set ends
// at the first empty box.
#include "data/grid.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace soukan;

namespace {

// Line i holds the number i, so a line that lands in the wrong box shows; a count of 0 gives an
// empty file.
std::vector<std::string> numbered(int count)
{
    std::vector<std::string> lines;
    for (int i = 1; i <= count; ++i)
        lines.push_back(std::to_string(i));
    return lines;
}

} // namespace

TEST(Grid, Fill)
{
    struct Case
    {
        const char *name;
        int lines;
        int filled;
        bool cutOff;
    };
    const Case cases[] = {
        {"empty file", 0, 0, false},
        {"seven lines", 7, 7, false},
        {"a full grid", 120, 120, false},
        {"one line too many", 121, 120, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const GridFill grid = gridFromLines(numbered(c.lines));
        EXPECT_EQ(grid.cutOff, c.cutOff);
        // Boxes past the last line are checked too: with seven lines, boxes 7 to 119 must be
        // empty.
        for (int i = 0; i < int(kGridBoxes); ++i)
            EXPECT_EQ(grid.texts[std::size_t(i)],
                      i < c.filled ? std::to_string(i + 1) : std::string());
    }
}

TEST(Grid, DataSet)
{
    using Texts = std::vector<std::string>;
    struct Case
    {
        const char *name;
        Texts boxes;
        Texts written;
    };
    // In the first case the "1" after the empty first box is not reached, so nothing is written. A
    // box with a blank counts as filled, and a run may end on an odd count.
    const Case cases[] = {
        {"all empty", {"", "1"}, {}},
        {"stops at the first empty box", {"1", "2", "3", "4", "", "6", "7"}, {"1", "2", "3", "4"}},
        {"blanks are not empty", {"1", " ", "3"}, {"1", " ", "3"}},
        {"an odd run", {"1", "2", "3"}, {"1", "2", "3"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(gridDataSet(c.boxes), c.written);
    }
}
