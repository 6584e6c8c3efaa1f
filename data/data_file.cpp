// Layouts of data files: the name decides columns, a heading is a first row without a digit,
// and a row count column is passed over when χ and ｙ are chosen.
#include "data/data_file.h"

#include "data/cells.h"
#include "data/conversions.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace soukan {
namespace {

bool endsWithNoCase(std::string_view text, std::string_view suffix)
{
    if (text.size() < suffix.size())
        return false;
    const std::string_view end = text.substr(text.size() - suffix.size());
    return std::equal(end.begin(), end.end(), suffix.begin(), [](char a, char b) {
        return (a >= 'A' && a <= 'Z' ? static_cast<char>(a - 'A' + 'a') : a) == b;
    });
}

bool isUtf16(TextEncoding encoding)
{
    return encoding == TextEncoding::Utf16Le || encoding == TextEncoding::Utf16Be;
}

// The fields of a line split at `sep` outside double quotes, unquoted ("" inside is one ").
std::vector<std::string> splitFields(std::string_view line, char sep)
{
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '"') {
            if (quoted && i + 1 < line.size() && line[i + 1] == '"') {
                fields.back() += '"';
                ++i;
            } else {
                quoted = !quoted;
            }
        } else if (c == sep && !quoted) {
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    return fields;
}

bool holdsOutsideQuotes(std::string_view line, char sep)
{
    bool quoted = false;
    for (const char c : line) {
        if (c == '"')
            quoted = !quoted;
        else if (c == sep && !quoted)
            return true;
    }
    return false;
}

// TAB before semicolon before comma, so that "1,5;2,5" from a comma-decimal spreadsheet splits
// at the semicolon and "1,234\t5" at the TAB.
char separatorOf(std::string_view line)
{
    for (const char sep : {'\t', ';', ','})
        if (holdsOutsideQuotes(line, sep))
            return sep;
    return ',';
}

bool isNumber(const std::string &cell)
{
    const DataValue value = parseDataValue(cell);
    return value.ok() || value.error == DataValueError::OutOfRange;
}

struct Row
{
    std::size_t line = 0;
    std::size_t fields = 0; // as split, trailing empty ones included
    std::vector<std::string> cells;
};

DataFileRead oneValuePerLine(const std::vector<std::string> &lines, bool more)
{
    DataFileRead read;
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

DataFileRead columnsFromLines(const std::vector<std::string> &lines, bool more, char separator)
{
    std::vector<Row> rows;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (separator == 0 && !cellText(lines[i]).empty())
            separator = separatorOf(lines[i]);
        if (separator == 0)
            continue;
        Row row{i, 0, {}};
        const std::vector<std::string> fields = splitFields(lines[i], separator);
        row.fields = fields.size();
        for (const std::string &field : fields)
            row.cells.push_back(cellText(field, separator == ';'));
        // An empty column at a row's end (153,46.9,) is no column; an empty row is no row.
        while (!row.cells.empty() && row.cells.back().empty())
            row.cells.pop_back();
        if (!row.cells.empty())
            rows.push_back(std::move(row));
    }
    std::size_t count = 0;
    for (const Row &row : rows)
        count = std::max(count, row.cells.size());
    // One column is a list of values, as the designed files are.
    if (count < 2)
        return oneValuePerLine(lines, more);

    DataFileRead read;
    read.layout = DataLayout::Columns;
    read.columns.count = count;
    for (const Row &row : rows) {
        if (row.fields < 2) {
            read.error = FileError{FileErrorKind::MixedLayout, {}, static_cast<int>(row.line)};
            return read;
        }
    }
    std::size_t first = 0;
    if (rows.size() > 1 && isHeadingRow(rows.front().cells)) {
        read.columns.headings = rows.front().cells;
        read.columns.headings.resize(count);
        first = 1;
    }
    constexpr std::size_t kRows = kGridBoxes / 2;
    for (std::size_t r = first; r < rows.size(); ++r) {
        if (read.columns.rows.size() == kRows) {
            read.fill.cutOff = true;
            read.firstLineLeftOut = static_cast<int>(rows[r].line);
            break;
        }
        std::vector<std::string> cells = rows[r].cells;
        cells.resize(count);
        read.columns.rows.push_back(std::move(cells));
    }
    read.choice = defaultColumns(read.columns);
    const bool cutOff = read.fill.cutOff;
    read.fill = gridFromColumns(read.columns, read.choice);
    read.fill.cutOff = cutOff;
    if (!cutOff && more) {
        read.fill.cutOff = true;
        read.firstLineLeftOut = static_cast<int>(lines.size());
    }
    return read;
}

// The separator of a file of columns, from its first non-empty line; `fallback` without one.
char separatorOfLines(const std::vector<std::string> &lines, char fallback)
{
    for (const std::string &line : lines)
        if (!cellText(line).empty())
            return separatorOf(line);
    return fallback;
}

// A cell as a spreadsheet reads it back: in quotes when it holds the separator or a quote.
std::string fieldOf(const std::string &text, char sep)
{
    if (text.find(sep) == std::string::npos && text.find('"') == std::string::npos)
        return text;
    std::string quoted = "\"";
    for (const char c : text) {
        quoted += c;
        if (c == '"')
            quoted += '"';
    }
    return quoted + "\"";
}

} // namespace

bool readsAsColumns(std::string_view path, TextEncoding encoding)
{
    return endsWithNoCase(path, ".csv") || endsWithNoCase(path, ".tsv") || isUtf16(encoding);
}

DataFileRead dataFileFromLines(const std::vector<std::string> &lines, bool more, DataLayout layout,
                               char separator)
{
    if (layout == DataLayout::OneValuePerLine)
        return oneValuePerLine(lines, more);
    return columnsFromLines(lines, more, separator);
}

ColumnChoice defaultColumns(const DataColumns &columns)
{
    // Two columns are χ and ｙ as they stand, a first column 1, 2, 3 … included.
    if (columns.count <= 2)
        return {};
    std::vector<std::size_t> numeric;
    std::vector<std::size_t> others;
    for (std::size_t c = 0; c < columns.count; ++c) {
        bool numbers = false;
        bool allNumbers = true;
        bool rowCount = columns.rows.size() > 1;
        for (std::size_t r = 0; r < columns.rows.size(); ++r) {
            const std::string &cell = columns.rows[r][c];
            numbers = numbers || !cell.empty();
            allNumbers = allNumbers && (cell.empty() || isNumber(cell));
            rowCount = rowCount && cell == std::to_string(r + 1);
        }
        (numbers && allNumbers && !rowCount ? numeric : others).push_back(c);
    }
    numeric.insert(numeric.end(), others.begin(), others.end());
    if (numeric.size() < 2)
        return {};
    return {numeric[0], numeric[1]};
}

GridFill gridFromColumns(const DataColumns &columns, ColumnChoice choice)
{
    GridFill fill;
    std::size_t box = 0;
    for (const std::vector<std::string> &row : columns.rows) {
        if (box >= kGridBoxes)
            break;
        fill.texts[box++] = choice.x < row.size() ? row[choice.x] : std::string();
        fill.texts[box++] = choice.y < row.size() ? row[choice.y] : std::string();
    }
    return fill;
}

DataFileRead readDataFile(const std::string &path)
{
    const bool named = readsAsColumns(path, TextEncoding::Cp932);
    ReadLinesResult file =
        readTextLines(path, named ? kColumnFileLines : kGridFileLines, kGridLineBytes);
    // Unicode text of any name: read again as far as a file of columns is read.
    if (!named && !file.error && isUtf16(file.encoding) && file.more)
        file = readTextLines(path, kColumnFileLines, kGridLineBytes);
    if (file.error) {
        DataFileRead read;
        read.error = file.error;
        return read;
    }
    const bool columns = readsAsColumns(path, file.encoding);
    const char separator = endsWithNoCase(path, ".tsv") ? '\t' : 0;
    DataFileRead read =
        dataFileFromLines(file.lines, file.more,
                          columns ? DataLayout::Columns : DataLayout::OneValuePerLine, separator);
    if (read.error)
        read.error->path = path;
    return read;
}

std::optional<FileError> appendToDataFile(const std::string &path,
                                          const std::vector<std::string> &lines)
{
    // The whole file decides its encoding, a file saved to many times included.
    constexpr std::size_t kLookedAt = 4 * kColumnFileLines;
    TextEncoding encoding = TextEncoding::Cp932;
    std::vector<std::string> existing;
    const ReadLinesResult file = readTextLines(path, kLookedAt, kGridLineBytes);
    if (!file.error) {
        encoding = file.encoding;
        existing = file.lines;
    } else if (file.error->kind == FileErrorKind::NotText) {
        return file.error;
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
    const bool tsv = endsWithNoCase(path, ".tsv");
    const bool named = readsAsColumns(path, TextEncoding::Cp932);
    if (!readsAsColumns(path, encoding))
        return writeTextLines(path, lines, WriteMode::Append, encoding);
    const char sep = tsv ? '\t' : separatorOfLines(existing, named ? ',' : '\t');
    const DataFileRead read = dataFileFromLines(existing, false, DataLayout::Columns, sep);
    // Rows go where rows are: a file of two columns or more, or a new .csv or .tsv. A file of
    // one column (Unicode text of single values among them) stays one.
    const bool empty = gridDataSet(read.fill.texts).empty() && read.columns.rows.empty();
    const bool rowsThere = read.layout == DataLayout::Columns || read.error.has_value();
    if (empty ? !named : !rowsThere)
        return writeTextLines(path, lines, WriteMode::Append, encoding);
    std::vector<std::string> rows;
    for (std::size_t i = 0; i < lines.size(); i += 2) {
        std::string row = fieldOf(lines[i], sep) + sep;
        if (i + 1 < lines.size())
            row += fieldOf(lines[i + 1], sep);
        rows.push_back(std::move(row));
    }
    return writeTextLines(path, rows, WriteMode::Append, encoding);
}

std::string dataFilePath(std::string_view folder, std::string_view typed)
{
    if (!typed.empty() && typed.front() == '/')
        return std::string(typed);
    std::string path(folder);
    if (path.empty() || path.back() != '/')
        path += '/';
    return path + std::string(typed);
}

} // namespace soukan
