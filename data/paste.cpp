// Spreadsheet paste: rows and cells, the heading row, and what fits below DATA60.
#include "data/paste.h"

#include "data/cells.h"
#include "data/grid.h"

#include <algorithm>

namespace soukan {
namespace {

using Row = std::vector<std::string>;

// CR LF, LF or a lone CR ends a row; a last row end adds no empty row.
std::vector<Row> splitRows(std::string_view text)
{
    // Blank lines stay as empty rows, so the rows after them keep their distance from the first.
    std::vector<Row> rows;
    Row row;
    std::string cell;
    const auto endCell = [&] {
        row.push_back(cellText(cell));
        cell.clear();
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\t') {
            endCell();
        } else if (c == '\r' || c == '\n') {
            // Steps over the LF of a CR LF, which would otherwise end a second, empty row.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            endCell();
            rows.push_back(std::move(row));
            row.clear();
        } else {
            cell.push_back(c);
        }
    }
    // Text that stops without a row end still has its last cell open here; after a row end both
    // are empty and no row is added.
    if (!cell.empty() || !row.empty())
        endCell();
    if (!row.empty())
        rows.push_back(std::move(row));
    // Runs after the split because a trailing TAB has by then added an empty cell: "1 TAB 2 TAB"
    // shrinks to two cells, while an empty cell before a filled one stays.
    for (Row &r : rows)
        while (!r.empty() && r.back().empty())
            r.pop_back();
    return rows;
}

bool isHeading(const Row &row)
{
    return isHeadingRow(row);
}

} // namespace

bool isSpreadsheetText(std::string_view text)
{
    // One line end is enough: "12" with a LF passes, and splits into one row of one cell.
    return text.find_first_of("\t\r\n") != std::string_view::npos;
}

GridPaste pasteIntoGrid(std::string_view text, std::size_t box)
{
    GridPaste paste;
    std::vector<Row> rows = splitRows(text);
    // A lone row is what the user chose to paste, even as text: one copied cell stays a cell.
    if (rows.size() > 1 && isHeading(rows.front())) {
        rows.erase(rows.begin());
        paste.headingSkipped = true;
    }
    // Starts at 1 so that blank rows alone still paste one empty cell each. The heading is already
    // gone, so its width does not count.
    std::size_t columns = 1;
    for (const Row &row : rows)
        columns = std::max(columns, row.size());
    if (columns > 2) {
        paste.error = PasteError::TooManyColumns;
        return paste;
    }
    // χ boxes have even indexes and ｙ boxes odd ones.
    if (columns == 2 && box % 2 == 1) {
        paste.error = PasteError::SecondColumnIntoY;
        return paste;
    }
    const std::size_t pairs = kGridBoxes / 2;
    const std::size_t firstPair = box / 2;
    // The inner min keeps the unsigned subtraction from wrapping when the box lies past the grid;
    // fit is then 0 and every row counts as left out.
    const std::size_t fit = std::min(rows.size(), pairs - std::min(firstPair, pairs));
    paste.rowsLeftOut = rows.size() - fit;
    for (std::size_t r = 0; r < fit; ++r) {
        for (std::size_t c = 0; c < columns; ++c) {
            BoxText cell = fitInBox(c < rows[r].size() ? rows[r][c] : std::string());
            paste.cellsCut += cell.cut ? 1 : 0;
            // A cut may end at a blank inside the cell.
            if (cell.cut)
                cell.text = cellText(cell.text);
            // A row is two boxes further down: from box 4, row 1 and column 1 give 4 + 2 + 1 = 7;
            // a single column from box 3 fills 3, 5, 7.
            paste.cells.push_back({box + 2 * r + c, std::move(cell.text)});
        }
    }
    return paste;
}

std::optional<std::size_t> dataSetEndInPaste(const GridPaste &paste, std::vector<std::string> grid)
{
    // Grows the grid where it is short and never cuts it, so each box pasteIntoGrid gave is a
    // valid index.
    grid.resize(std::max(grid.size(), kGridBoxes));
    for (const PastedCell &cell : paste.cells)
        grid[cell.box] = cell.text;
    const std::size_t end = gridDataSet(grid).size();
    // Leaving here for a full grid also keeps the search from end + 1 below inside the range.
    if (end == grid.size())
        return std::nullopt;
    const bool pasted = std::any_of(paste.cells.begin(), paste.cells.end(),
                                    [end](const PastedCell &cell) { return cell.box == end; });
    const bool followed = std::any_of(grid.begin() + std::ptrdiff_t(end) + 1, grid.end(),
                                      [](const std::string &text) { return !text.empty(); });
    // A gap that was in the grid before and that the paste did not write is not reported.
    if (!pasted || !followed)
        return std::nullopt;
    return end;
}

std::string dataSetAsTable(const std::vector<std::string> &lines)
{
    std::string table = "\u03C7\t\uFF59\r\n";
    for (std::size_t i = 0; i < lines.size(); i += 2) {
        table += lines[i];
        // Three lines give a full row and then the third alone, without a TAB; no lines give the
        // heading only.
        if (i + 1 < lines.size())
            table += "\t" + lines[i + 1];
        table += "\r\n";
    }
    return table;
}

} // namespace soukan
