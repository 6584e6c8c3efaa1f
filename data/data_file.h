// A data file as the grid loads and saves it: one value per line as designed, or columns of a
// spreadsheet's CSV, TSV or Unicode text.
#pragma once

#include "data/grid.h"
#include "data/text_file.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace soukan {

enum class DataLayout
{
    OneValuePerLine, // line 2k − 1 is x of pair k, line 2k its y, exactly as read
    Columns,         // rows of cells split by one separator: comma, semicolon or TAB
};

// The table of a file of columns, as far as the grid takes it.
struct DataColumns
{
    std::size_t count = 0;                      // columns, a trailing empty one not counted
    std::vector<std::string> headings;          // the heading row's cells; empty without one
    std::vector<std::vector<std::string>> rows; // data rows (at most 60), `count` cells each
};

// The columns that go into χ and ｙ.
struct ColumnChoice
{
    std::size_t x = 0;
    std::size_t y = 1;
};

struct DataFileRead
{
    GridFill fill; // Columns: filled from `choice`
    DataLayout layout = DataLayout::OneValuePerLine;
    int firstLineLeftOut = -1; // with fill.cutOff: the line (from 0) from which nothing was loaded
    std::optional<FileError> error;
    DataColumns columns; // Columns: the whole table
    ColumnChoice choice; // Columns: the columns chosen by default
    // More than two columns: the user chooses which two are χ and ｙ.
    bool asksForColumns() const { return layout == DataLayout::Columns && columns.count > 2; }
};

// Lines read for the grid from a file of one value per line: the 120 boxes, and one more to
// know that the file goes on.
inline constexpr std::size_t kGridFileLines = kGridBoxes + 1;

// Lines read from a file of columns: blank lines do not count against the 60 rows, so more
// lines than rows are read, within a bound that keeps a huge file cheap.
inline constexpr std::size_t kColumnFileLines = 2048;

// The most bytes readDataFile looks at, whatever the file: a BOM, the lines it reads (their text
// in two-byte units after a UTF-16 BOM, each ended by CR LF) and the first unit of the line after
// them. A file handed over cut here reads the same, so the browser need not copy a video picked
// by mistake whole into its memory.
inline constexpr std::size_t kDataFileBytesRead =
    3 + kColumnFileLines * (2 * kGridLineBytes + 4) + 2;

// A file is read as columns only when its name ends in .csv or .tsv (in either case) or it is
// UTF-16 text, which spreadsheets save as Unicode text and the designed system never read; any
// other file is one value per line, whatever its lines hold.
bool readsAsColumns(std::string_view path, TextEncoding encoding);

// Reads the file (bounded) and fills the grid by its layout; the boxes after the data set are
// empty. A file of columns whose row has no separator gives MixedLayout naming that line.
DataFileRead readDataFile(const std::string &path);

// The layout rules on lines already read; `more` says that the file goes on after them.
DataFileRead dataFileFromLines(const std::vector<std::string> &lines, bool more,
                               DataLayout layout = DataLayout::OneValuePerLine, char separator = 0);

// The columns chosen by default: the first two whose cells are all numbers and that are not a
// plain row count 1, 2, 3, …; where there are fewer, the next columns in order.
ColumnChoice defaultColumns(const DataColumns &columns);

// The grid from two columns of the table: χ from `choice.x`, ｙ from `choice.y`, row by row.
GridFill gridFromColumns(const DataColumns &columns, ColumnChoice choice);

// Appends the grid's lines to a data file in the file's own encoding (CP932 for a new file), so
// that the file stays one text: rows "x<separator>y" to a file of columns (a .csv or .tsv name,
// or UTF-16 text of two columns or more), one value per line to every other file. A file that
// is not text is refused.
std::optional<FileError> appendToDataFile(const std::string &path,
                                          const std::vector<std::string> &lines);

// The data file that a name typed into ファイル名 names: an absolute path as it stands,
// anything else in `folder`, with one "/" between.
std::string dataFilePath(std::string_view folder, std::string_view typed);

} // namespace soukan
