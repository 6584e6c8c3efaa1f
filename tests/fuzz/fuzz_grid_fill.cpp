// The data entry grid filled from a file of any bytes (readDataFile): a plain ASCII file of one
// value per line fills the boxes with its first 120 lines and reports the rest as cut off, no box
// ever holds a line end, and saving the grid and reading it again loses nothing (unless the
// saved CP932 bytes are themselves valid UTF-8).
#include "data/cp932.h"
#include "data/data_file.h"
#include "data/grid.h"
#include "data/text_file.h"
#include "support.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

using soukan::kGridBoxes;

const fuzz::ScratchFolder &scratch()
{
    static const fuzz::ScratchFolder folder;
    return folder;
}

bool validUtf8(std::string_view text)
{
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80                   ? 1
                                   : lead >= 0xC2 && lead < 0xE0 ? 2
                                   : lead >= 0xE0 && lead < 0xF0 ? 3
                                   : lead >= 0xF0 && lead < 0xF5 ? 4
                                                                 : 0;
        if (length == 0 || i + length > text.size())
            return false;
        for (std::size_t k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
                return false;
        }
        i += length;
    }
    return true;
}

// Lines of plain ASCII bytes as a reader must give them: CR LF, LF and CR end a line, and a
// last line without its end is a line.
std::vector<std::string> asciiLines(std::string_view bytes)
{
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\n' && bytes[i] != '\r') {
            line.push_back(bytes[i]);
            continue;
        }
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            ++i;
        lines.push_back(line);
        line.clear();
    }
    if (!bytes.empty() && bytes.back() != '\n' && bytes.back() != '\r')
        lines.push_back(line);
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    scratch();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view bytes = fuzz::asText(data, size);
    const std::string path = scratch().file("data.txt");
    fuzz::require(fuzz::writeWholeFile(path, bytes));
    const soukan::DataFileRead file = soukan::readDataFile(path);
    if (file.error) {
        ::unlink(path.c_str());
        using Kind = soukan::FileErrorKind;
        const Kind kind = file.error->kind;
        fuzz::require(kind == Kind::NotText || kind == Kind::LineTooLong ||
                      kind == Kind::MixedLayout);
        return 0;
    }
    const soukan::GridFill &grid = file.fill;

    bool ascii = true;
    for (const char c : bytes)
        ascii = ascii && static_cast<unsigned char>(c) < 0x80 && c != '\0';
    if (ascii && file.layout == soukan::DataLayout::OneValuePerLine) {
        const std::vector<std::string> lines = asciiLines(bytes);
        fuzz::require(grid.cutOff == (lines.size() > kGridBoxes));
        for (std::size_t i = 0; i < kGridBoxes; ++i)
            fuzz::require(grid.texts[i] == (i < lines.size() ? lines[i] : std::string()));
    }
    for (const std::string &text : grid.texts)
        fuzz::require(text.find_first_of("\r\n") == std::string::npos && validUtf8(text));
    fuzz::require(grid.cutOff == (file.firstLineLeftOut >= 0));

    // Save and load again: the same boxes, or a refusal that names a box whose text the file
    // cannot hold (a byte that was not CP932 came in as U+FFFD) and leaves the file alone.
    const std::vector<std::string> saved = soukan::gridDataSet(grid.texts);
    fuzz::require(saved.size() == kGridBoxes || grid.texts[saved.size()].empty());
    for (std::size_t i = 0; i < saved.size(); ++i)
        fuzz::require(!saved[i].empty() && saved[i] == grid.texts[i]);
    fuzz::require(fuzz::writeWholeFile(path, "previous\r\n"));
    const auto error = soukan::writeTextLines(path, saved, soukan::WriteMode::Replace);
    const soukan::ReadLinesResult again = soukan::readTextLines(path, kGridBoxes + 1);
    ::unlink(path.c_str());
    fuzz::require(!again.error);
    if (error) {
        fuzz::require(error->kind == soukan::FileErrorKind::NotRepresentable);
        fuzz::require(error->line >= 0 && static_cast<std::size_t>(error->line) < saved.size());
        bool nonAscii = false;
        for (const char c : saved[static_cast<std::size_t>(error->line)])
            nonAscii = nonAscii || static_cast<unsigned char>(c) >= 0x80;
        fuzz::require(nonAscii);
        fuzz::require(again.lines == std::vector<std::string>{"previous"});
    } else if (again.encoding == soukan::TextEncoding::Cp932) {
        // A text from a UTF-8 or UTF-16 file may hold a look-alike that CP932 stores as its
        // Japanese form (£ becomes ￡, as typed Japanese expects); it reads back as that form.
        std::vector<std::string> stored;
        for (const std::string &text : saved)
            stored.push_back(soukan::decodeCp932(soukan::encodeCp932(text).value()).value());
        fuzz::require(again.lines == stored);
    } else {
        // CP932 bytes that happen to form valid UTF-8 with a three-byte sequence, each of whose
        // characters CP932 holds too, are read as UTF-8; only then may the texts differ, never
        // the count. Half-width katakana pairs (ﾂｷ is C2 B7) stay CP932.
        fuzz::require(again.encoding == soukan::TextEncoding::Utf8 &&
                      again.lines.size() == saved.size());
    }
    return 0;
}
