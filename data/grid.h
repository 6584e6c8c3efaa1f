// The 120 boxes of the data entry grid, as files fill them and as the grid is written.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace soukan {

inline constexpr std::size_t kGridBoxes = 120;

// A grid box shows its whole text, and a text box lays out every character: 120 boxes of 4 KiB
// take a sixth of a second and 18 MB, of 64 KiB seconds and 300 MB. No value needs 4 KiB. Files
// are read for the grid with lines of this many bytes of text at most, so a box holds no more.
inline constexpr std::size_t kGridLineBytes = 4096;

struct BoxText
{
    std::string text;
    bool cut = false; // the text was longer than a box holds
};

// The text cut after its last whole character within kGridLineBytes bytes of UTF-8.
BoxText fitInBox(std::string_view text);

struct GridFill
{
    std::array<std::string, kGridBoxes> texts;
    bool cutOff = false; // the file held more lines than the grid has boxes
};

// A file's lines into the grid: the first 120 lines, exactly as read; the boxes after them are
// empty, so that a loaded data set replaces the old one instead of mixing with it.
GridFill gridFromLines(const std::vector<std::string> &lines);

// The grid's data set: the texts from the first box up to, not including, the first empty one.
// A box holding only blanks is not empty.
template <typename Texts> std::vector<std::string> gridDataSet(const Texts &texts)
{
    std::vector<std::string> lines;
    for (const std::string &text : texts) {
        if (text.empty())
            break;
        lines.push_back(text);
    }
    return lines;
}

} // namespace soukan
