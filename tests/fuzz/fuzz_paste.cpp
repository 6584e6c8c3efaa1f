// Spreadsheet paste of any text into any grid box, the data set copied as a table and pasted
// back, and the typed-text rules: what lands in a box is one trimmed cell, and a copy pasted
// into DATA1 χ gives the same data set.
#include "data/cells.h"
#include "data/data_file.h"
#include "data/full_width.h"
#include "data/grid.h"
#include "data/paste.h"
#include "support.h"

#include <cstdint>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using soukan::kGridBoxes;

bool hasAny(std::string_view text, std::string_view characters)
{
    return text.find_first_of(characters) != std::string_view::npos;
}

// Rows as a spreadsheet copies them, counted without the rules under test: CR LF, LF or CR
// ends a row, and a last row end adds none.
std::size_t rowCount(std::string_view text)
{
    std::size_t rows = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        if (text[i] == '\r' || text[i] == '\n')
            ++rows;
    }
    const char last = text.empty() ? '\n' : text.back();
    return rows + (last == '\r' || last == '\n' ? 0 : 1);
}

// What the grid writes, it reads: each pasted cell, saved as a data file and loaded again, is
// the same text, unless the file refuses it with a message (a character CP932 cannot hold).
// Cells hold their text exactly as a box does: the one-line rule changes none of them.
void checkCellsSurviveSaveAndLoad(const soukan::GridPaste &paste)
{
    static const fuzz::ScratchFolder folder;
    static const std::string path = folder.file("cells.txt");
    std::vector<std::string> lines;
    for (const soukan::PastedCell &cell : paste.cells) {
        // A box never holds what its one-line rule would change.
        fuzz::require(soukan::onOneLine(cell.text) == cell.text);
        if (!cell.text.empty())
            lines.push_back(cell.text);
    }
    if (lines.empty())
        return;
    ::unlink(path.c_str());
    const auto error = soukan::appendToDataFile(path, lines);
    if (error) {
        fuzz::require(error->kind == soukan::FileErrorKind::NotRepresentable);
        return;
    }
    const soukan::DataFileRead read = soukan::readDataFile(path);
    fuzz::require(!read.error);
    // CP932 bytes that are also UTF-8 with a three-byte sequence whose every character CP932
    // holds (縺ｱ is E3 81 B1, ぱ) read as UTF-8; only then may the texts differ, never the count.
    const auto encoding = soukan::readTextLines(path, soukan::kGridFileLines).encoding;
    const bool lookAlike = encoding == soukan::TextEncoding::Utf8;
    for (std::size_t i = 0; i < lines.size(); ++i)
        fuzz::require(lookAlike ? !read.fill.texts[i].empty() : read.fill.texts[i] == lines[i]);
    ::unlink(path.c_str());
}

void checkPaste(std::string_view text, std::size_t box)
{
    const soukan::GridPaste paste = soukan::pasteIntoGrid(text, box);
    checkCellsSurviveSaveAndLoad(paste);
    if (paste.error) {
        fuzz::require(paste.cells.empty() && paste.rowsLeftOut == 0);
        fuzz::require(paste.error != soukan::PasteError::SecondColumnIntoY || box % 2 == 1);
        return;
    }
    const std::size_t rows = rowCount(text) - (paste.headingSkipped ? 1 : 0);
    std::size_t previous = box;
    bool twoColumns = false;
    for (std::size_t i = 0; i < paste.cells.size(); ++i) {
        const soukan::PastedCell &cell = paste.cells[i];
        fuzz::require(cell.box < kGridBoxes && cell.box >= box);
        fuzz::require(i == 0 ? cell.box == box : cell.box > previous);
        twoColumns = twoColumns || cell.box % 2 != box % 2;
        previous = cell.box;
        fuzz::require(!hasAny(cell.text, "\t\r\n"));
        fuzz::require(cell.text.empty() || (cell.text.front() != ' ' && cell.text.back() != ' '));
        fuzz::require(!soukan::hasFullWidthNumber(cell.text));
    }
    fuzz::require(!twoColumns || box % 2 == 0);
    const std::size_t columns = twoColumns ? 2 : 1;
    fuzz::require(paste.cells.size() % columns == 0);
    fuzz::require(paste.cells.size() / columns + paste.rowsLeftOut == rows);
    // Whatever was left out, the last row pasted is DATA60 or the text's own last row.
    if (paste.rowsLeftOut > 0)
        fuzz::require(paste.cells.back().box / 2 == kGridBoxes / 2 - 1);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::size_t box = data[0] % kGridBoxes;
    const std::string_view text = fuzz::asText(data + 1, size - 1);
    checkPaste(text, box);

    const std::string line = soukan::onOneLine(text);
    fuzz::require(!hasAny(line, "\r\n"));
    // NUL and the other control characters but TAB never reach a box.
    std::string printable;
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= 0x20 ? c != 0x7F : c == '\t' || c == '\r' || c == '\n')
            printable.push_back(c);
    fuzz::require(hasAny(text, "\r\n") || line == printable);
    for (const char c : line)
        fuzz::require(static_cast<unsigned char>(c) >= 0x20 ? c != 0x7F : c == '\t');
    const std::string half = soukan::toHalfWidthNumber(text);
    fuzz::require(!soukan::hasFullWidthNumber(half) || soukan::hasFullWidthNumber(text));
    fuzz::require(half.size() <= text.size());

    // A data set of the input's lines, made into what a box can hold after a paste.
    std::vector<std::string> lines;
    std::string cell;
    for (const char c : text) {
        if (c != '\n') {
            cell.push_back(c);
            continue;
        }
        // What a paste leaves in a box: a cell as the grid takes it, with no blank to trim.
        std::string stored = cell;
        for (char &k : stored)
            k = k == '\t' || k == '\r' || k == ' ' ? 'x' : k;
        stored = soukan::fitInBox(soukan::cellText(stored)).text;
        fuzz::require(soukan::cellText(stored) == stored);
        if (!stored.empty() && lines.size() < kGridBoxes)
            lines.push_back(stored);
        cell.clear();
    }
    if (lines.empty())
        return 0;
    const soukan::GridPaste back = soukan::pasteIntoGrid(soukan::dataSetAsTable(lines), 0);
    fuzz::require(!back.error && back.headingSkipped && back.rowsLeftOut == 0);
    // A last x without its y is a short row: its ｙ box is emptied, which ends the data set
    // there as before.
    const bool shortRow = lines.size() > 1 && lines.size() % 2 == 1;
    fuzz::require(back.cells.size() == lines.size() + (shortRow ? 1 : 0));
    for (std::size_t i = 0; i < back.cells.size(); ++i)
        fuzz::require(back.cells[i].box == i &&
                      back.cells[i].text == (i < lines.size() ? lines[i] : std::string()));
    return 0;
}
