// Deciding the layout: a heading is only ever the first non-empty line, and only when it is not
// a number, so that a one-value file's first value is never taken for one.
#include "data/data_file.h"

#include "data/conversions.h"

#include <array>
#include <cerrno>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace soukan {
namespace {

constexpr std::array<char, 3> kSeparators = {'\t', ';', ','};

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// A field as a spreadsheet writes it: blanks around it dropped, and "…" with "" inside read as
// the text between the quotes.
std::string fieldText(std::string_view field)
{
    field = trimmed(field);
    if (field.size() < 2 || field.front() != '"' || field.back() != '"')
        return std::string(field);
    std::string text;
    for (std::size_t i = 1; i + 1 < field.size(); ++i) {
        text.push_back(field[i]);
        if (field[i] == '"' && field[i + 1] == '"')
            ++i;
    }
    return text;
}

// The two fields of a line with exactly one separator `sep` outside quotes.
std::optional<std::pair<std::string, std::string>> splitRow(std::string_view line, char sep)
{
    std::size_t at = std::string_view::npos;
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '"')
            quoted = !quoted;
        else if (line[i] == sep && !quoted) {
            if (at != std::string_view::npos)
                return std::nullopt;
            at = i;
        }
    }
    if (at == std::string_view::npos)
        return std::nullopt;
    return std::make_pair(fieldText(line.substr(0, at)), fieldText(line.substr(at + 1)));
}

// The separator of a two-field line; TAB before semicolon before comma, so that "1,5;2,5"
// from a comma-decimal spreadsheet splits at the semicolon.
std::optional<char> separatorOf(std::string_view line)
{
    for (const char sep : kSeparators) {
        if (splitRow(line, sep))
            return sep;
    }
    return std::nullopt;
}

bool isNumber(std::string_view text)
{
    return parseDataValue(text).ok();
}

bool isNumberRow(std::string_view line)
{
    const auto sep = separatorOf(line);
    if (!sep)
        return false;
    const auto fields = splitRow(line, *sep);
    return isNumber(fields->first) && isNumber(fields->second);
}

// A first line that holds no number anywhere: "x,y", "身長;体重".
bool isHeading(std::string_view line)
{
    const auto sep = separatorOf(line);
    if (!sep)
        return !isNumber(line);
    const auto fields = splitRow(line, *sep);
    return !isNumber(fields->first) && !isNumber(fields->second);
}

bool isEmptyLine(std::string_view line)
{
    return trimmed(line).empty();
}

std::size_t nextNonEmpty(const std::vector<std::string> &lines, std::size_t from)
{
    while (from < lines.size() && isEmptyLine(lines[from]))
        ++from;
    return from;
}

DataFileRead oneValuePerLine(const std::vector<std::string> &lines, std::size_t first, bool more)
{
    DataFileRead read;
    // A line of two numbers among single values is a row of another layout, not a value.
    for (std::size_t i = first + 1; i < lines.size() && i < kGridBoxes; ++i) {
        if (isNumberRow(lines[i])) {
            read.error = FileError{FileErrorKind::MixedLayout, {}, static_cast<int>(i), 0};
            return read;
        }
    }
    read.fill = gridFromLines(lines);
    read.fill.cutOff = read.fill.cutOff || more;
    if (read.fill.cutOff)
        read.firstLineLeftOut = static_cast<int>(kGridBoxes);
    return read;
}

// What the first bytes of a file say of its encoding when nothing else is known.
enum class Head
{
    Unreadable,
    NoBom,
    Nul, // a NUL among them: UTF-16 without its BOM, or no text
    Bom,
};

Head headOf(const std::string &path, TextEncoding &encoding)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return Head::Unreadable;
    unsigned char bytes[4] = {};
    ssize_t got = 0;
    while (got < 4) {
        const ssize_t n = ::read(fd, bytes + got, static_cast<std::size_t>(4 - got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n < 0)
                got = -1;
            break;
        }
        got += n;
    }
    ::close(fd);
    if (got < 0)
        return Head::Unreadable;
    if (got >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) {
        encoding = TextEncoding::Utf8Bom;
        return Head::Bom;
    }
    if (got >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE) {
        encoding = TextEncoding::Utf16Le;
        return Head::Bom;
    }
    if (got >= 2 && bytes[0] == 0xFE && bytes[1] == 0xFF) {
        encoding = TextEncoding::Utf16Be;
        return Head::Bom;
    }
    for (ssize_t i = 0; i < got; ++i) {
        if (bytes[i] == 0)
            return Head::Nul;
    }
    return Head::NoBom;
}

bool allAscii(const std::vector<std::string> &lines)
{
    for (const std::string &line : lines) {
        for (const char c : line) {
            if (static_cast<unsigned char>(c) >= 0x80)
                return false;
        }
    }
    return true;
}

// A regular file stands at the name (a link to one included).
bool isExistingFile(const std::string &path)
{
    struct stat info
    {
    };
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

} // namespace

DataFileRead dataFileFromLines(const std::vector<std::string> &lines, bool more)
{
    const std::size_t first = nextNonEmpty(lines, 0);
    if (first == lines.size())
        return oneValuePerLine(lines, first, more);

    std::size_t start = first;
    if (isHeading(lines[first])) {
        const std::size_t next = nextNonEmpty(lines, first + 1);
        if (next < lines.size())
            start = next;
    }
    // A row with an empty field (a column copied with a trailing TAB) is a value, not a pair.
    std::optional<char> sep = separatorOf(lines[start]);
    if (sep) {
        const auto fields = splitRow(lines[start], *sep);
        if (fields->first.empty() || fields->second.empty())
            sep.reset();
    }
    if (!sep)
        return oneValuePerLine(lines, first, more);

    DataFileRead read;
    read.layout = DataLayout::TwoColumns;
    std::size_t box = 0;
    for (std::size_t i = start; i < lines.size(); ++i) {
        if (isEmptyLine(lines[i]))
            continue;
        const auto fields = splitRow(lines[i], *sep);
        if (!fields) {
            read.error = FileError{FileErrorKind::MixedLayout, {}, static_cast<int>(i), 0};
            return read;
        }
        if (box == kGridBoxes) {
            read.fill.cutOff = true;
            read.firstLineLeftOut = static_cast<int>(i);
            break;
        }
        read.fill.texts[box++] = fields->first;
        read.fill.texts[box++] = fields->second;
    }
    if (!read.fill.cutOff && more) {
        read.fill.cutOff = true;
        read.firstLineLeftOut = static_cast<int>(lines.size());
    }
    return read;
}

std::optional<FileError> appendToDataFile(const std::string &path,
                                          const std::vector<std::string> &lines)
{
    TextEncoding encoding = TextEncoding::Cp932;
    const ReadLinesResult existing = readTextLines(path, kGridFileLines);
    if (!existing.error) {
        const DataFileRead read = dataFileFromLines(existing.lines, existing.more);
        if (!read.error && read.layout == DataLayout::TwoColumns)
            return FileError{FileErrorKind::TwoColumnFile, path, -1, 0};
        encoding = existing.encoding;
    } else if (existing.error->kind == FileErrorKind::NotText) {
        return existing.error;
    } else if (isExistingFile(path)) {
        // Not read to its end (write-only, a line too long): its BOM alone decides. Without one
        // only ASCII lines are the same in CP932 and UTF-8, so nothing else is added.
        const FileError unknown{FileErrorKind::EncodingUnknown, path, -1, 0};
        switch (headOf(path, encoding)) {
        case Head::Bom:
            break;
        case Head::NoBom:
            if (!allAscii(lines))
                return unknown;
            encoding = TextEncoding::Cp932;
            break;
        case Head::Unreadable:
        case Head::Nul:
            return unknown;
        }
    }
    // Any other reason to fail is the append's own to report.
    return writeTextLines(path, lines, WriteMode::Append, encoding);
}

DataFileRead readDataFile(const std::string &path)
{
    const ReadLinesResult file = readTextLines(path, kGridFileLines, kGridLineBytes);
    if (file.error) {
        DataFileRead read;
        read.error = file.error;
        return read;
    }
    DataFileRead read = dataFileFromLines(file.lines, file.more);
    if (read.error)
        read.error->path = path;
    return read;
}

} // namespace soukan
