// A data file as the grid loads it: one value per line, or two columns of x and y as a
// spreadsheet saves them.
#pragma once

#include "data/grid.h"
#include "data/text_file.h"

#include <optional>
#include <string>
#include <vector>

namespace soukan {

enum class DataLayout
{
    OneValuePerLine, // line 2k − 1 is x of pair k, line 2k its y, exactly as read
    TwoColumns,      // every non-empty line "x<sep>y", sep one comma, semicolon or TAB
};

struct DataFileRead
{
    GridFill fill;
    DataLayout layout = DataLayout::OneValuePerLine;
    int firstLineLeftOut = -1; // with fill.cutOff: the line (from 0) from which nothing was loaded
    std::optional<FileError> error;
};

// Lines read for the grid: the 120 boxes, and one more to know that the file goes on.
inline constexpr std::size_t kGridFileLines = kGridBoxes + 1;

// A grid box shows its whole text, and a text box lays out every character: 120 boxes of 4 KiB
// take a sixth of a second and 18 MB, of 64 KiB seconds and 300 MB. No value needs 4 KiB.
inline constexpr std::size_t kGridLineBytes = 4096;

// Reads the file (bounded) and fills the grid by its layout; the boxes after the data set are
// empty. A file whose lines mix the layouts gives MixedLayout naming the first line that
// breaks it.
DataFileRead readDataFile(const std::string &path);

// Appends the grid's lines (one value per line) to a data file in the file's own encoding
// (CP932 for a new file), so that the file stays one text; refuses a file of two columns, which
// single values would turn into a file of mixed layouts, and a file that is not text.
std::optional<FileError> appendToDataFile(const std::string &path,
                                          const std::vector<std::string> &lines);

// The layout rules on lines already read; `more` says that the file goes on after them.
DataFileRead dataFileFromLines(const std::vector<std::string> &lines, bool more);

} // namespace soukan
