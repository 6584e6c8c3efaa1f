// A data file into the grid: one value per line or two columns from a spreadsheet, and the
// first line that breaks the layout.
#include "data/data_file.h"
#include "data_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using namespace soukan;
using namespace soukan::test;

namespace {

std::string rows(int count, const char *separator)
{
    std::string bytes;
    for (int i = 1; i <= count; ++i)
        bytes += std::to_string(i) + separator + std::to_string(i * 10) + "\r\n";
    return bytes;
}

// The boxes up to the last filled one.
std::vector<std::string> boxes(const GridFill &fill)
{
    std::vector<std::string> texts(fill.texts.begin(), fill.texts.end());
    while (!texts.empty() && texts.back().empty())
        texts.pop_back();
    return texts;
}

std::string utf16Le(std::u16string_view text)
{
    std::string bytes = "\xFF\xFE";
    for (const char16_t c : text) {
        bytes += static_cast<char>(c & 0xFF);
        bytes += static_cast<char>(c >> 8);
    }
    return bytes;
}

} // namespace

TEST(DataFile, Layouts)
{
    const auto one = DataLayout::OneValuePerLine;
    const auto two = DataLayout::Columns;
    std::string many;
    for (int i = 1; i <= 121; ++i)
        many += std::to_string(i) + "\r\n";
    std::string spaced; // 30 rows, each after four blank lines: 150 lines
    std::string crCrLf; // 60 rows under a heading, each line ended by CR CR LF
    for (int i = 1; i <= 30; ++i)
        spaced += "\r\n\r\n\r\n\r\n" + std::to_string(i) + "," + std::to_string(i * 10) + "\r\n";
    crCrLf = "x,y\r\r\n";
    for (int i = 1; i <= 60; ++i)
        crCrLf += std::to_string(i) + "," + std::to_string(i * 10) + "\r\r\n";
    struct Case
    {
        const char *name;
        const char *file;
        std::string bytes;
        DataLayout layout;
        std::vector<std::string> grid; // up to the last filled box
        int leftOut;                   // the first line not loaded, or -1
    };
    const Case cases[] = {
        {"one value per line, exactly as read",
         "data.txt",
         "1\r\n 2 \r\n\r\nabc\r\n",
         one,
         {"1", " 2 ", "", "abc"},
         -1},
        {"one value per line in UTF-8 with BOM",
         "data.txt",
         "\xEF\xBB\xBF"
         "1.5\n身長\n",
         one,
         {"1.5", "身長"},
         -1},
        {"a text first line stays a box", "data.txt", "データ\n160\n", one, {"データ", "160"}, -1},
        {"a column copied with trailing TABs", "data.txt", "1\t\n2\t\n", one, {"1\t", "2\t"}, -1},
        // Only a .csv or .tsv name, or UTF-16, makes a file of columns.
        {"commas in a .txt are values", "comma.txt", "1,5\r\n2,5\r\n", one, {"1,5", "2,5"}, -1},
        {"a heading-like first line of a .txt is a value",
         "data.txt",
         "x,y\r\n1\r\n2\r\n",
         one,
         {"x,y", "1", "2"},
         -1},
        {"values with commas among plain ones",
         "sagyoFile.txt",
         "1\r\n1,5\r\n1,234\r\n2\r\n",
         one,
         {"1", "1,5", "1,234", "2"},
         -1},
        {"TAB and semicolon in a file of another name",
         "data.dat",
         "1\t2\r\n3;4\r\n",
         one,
         {"1\t2", "3;4"},
         -1},
        {"UTF-16 text of any name is columns",
         "unicode.txt",
         utf16Le(u"身長\t体重\r\n160\t50\r\n"),
         two,
         {"160", "50"},
         -1},
        {"comma CSV with a heading",
         "data.csv",
         "x,y\r\n1,2\r\n3.5,-4\r\n",
         two,
         {"1", "2", "3.5", "-4"},
         -1},
        {"upper-case .CSV", "DATA.CSV", "1,2\r\n", two, {"1", "2"}, -1},
        {"semicolon CSV of comma decimals", "data.csv", "1,5;2,5\n", two, {"1,5", "2,5"}, -1},
        {"TAB, a Japanese heading, blanks and empty lines",
         "data.tsv",
         "身長\t体重\n\n 160 \t 50\n\n170\t60\n",
         two,
         {"160", "50", "170", "60"},
         -1},
        {"quoted fields", "data.csv", "\"x\",\"y\"\n\"1\",\"2\"\n", two, {"1", "2"}, -1},
        {"an empty field ends the data set where it stands",
         "data.csv",
         "1,2\n3,\n5,6\n",
         two,
         {"1", "2", "3", "", "5", "6"},
         -1},
        // A first row is a heading only when no cell holds a digit of any script.
        {"thousands separators in a TAB file",
         "data.tsv",
         "1,234\t5,678\r\n9\t10\r\n",
         two,
         {"1234", "5678", "9", "10"},
         -1},
        {"quoted thousands in a comma file",
         "data.csv",
         "\"1,234\",\"-12,345.5\"\r\n",
         two,
         {"1234", "-12345.5"},
         -1},
        {"U+2212 minus",
         "data.tsv",
         "\u22121\t\u22122\r\n3\t4\r\n",
         two,
         {"-1", "-2", "3", "4"},
         -1},
        {"Arabic-Indic digits are no heading",
         "data.tsv",
         "\xEF\xBB\xBF\u0661\t\u0662\r\n3\t4\r\n",
         two,
         {"\u0661", "\u0662", "3", "4"},
         -1},
        {"a first row of decimal commas",
         "data.csv",
         "1,5;2,3\r\n4;5\r\n",
         two,
         {"1,5", "2,3", "4", "5"},
         -1},
        {"no-break spaces are trimmed",
         "data.csv",
         "\xEF\xBB\xBF\u00A01\u00A0,\u00A02\r\n",
         two,
         {"1", "2"},
         -1},
        // The limit counts data rows, not lines.
        {"30 rows after blank lines", "data.csv", spaced, two, {}, -2},
        {"60 rows with CR CR LF", "data.csv", crCrLf, two, {}, -3},
        {"trailing empty column",
         "data.csv",
         "153,46.9,\r\n160,50,\r\n",
         two,
         {"153", "46.9", "160", "50"},
         -1},
        {"61 rows under a heading", "data.csv", "x,y\r\n" + rows(61, ","), two, {}, 61},
        {"121 lines", "data.txt", many, one, {}, 120},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir here;
        ASSERT_TRUE(writeBytes(c.file, c.bytes));
        const DataFileRead read = readDataFile(c.file);
        if (c.leftOut < -1) {
            // Every row loads, and nothing is said to be left out.
            ASSERT_FALSE(read.error);
            EXPECT_FALSE(read.fill.cutOff);
            EXPECT_EQ(read.fill.texts[0], "1");
            const std::size_t last = c.leftOut == -2 ? 59 : 119;
            EXPECT_EQ(read.fill.texts[last], c.leftOut == -2 ? "300" : "600");
            continue;
        }
        ASSERT_FALSE(read.error);
        EXPECT_EQ(read.layout, c.layout);
        EXPECT_EQ(read.fill.cutOff, c.leftOut >= 0);
        EXPECT_EQ(read.firstLineLeftOut, c.leftOut);
        if (c.leftOut < 0) {
            EXPECT_EQ(boxes(read.fill), c.grid);
        } else {
            // A full grid: the first 60 pairs, in file order.
            const std::vector<std::string> full = boxes(read.fill);
            ASSERT_EQ(full.size(), kGridBoxes);
            EXPECT_EQ(full.front(), "1");
            EXPECT_EQ(full.back(), c.layout == DataLayout::Columns ? "600" : "120");
        }
    }
}

TEST(DataFile, MixedLayouts)
{
    struct Case
    {
        const char *name;
        const char *bytes;
        int line; // from 0
    };
    const Case cases[] = {
        {"a single value among rows", "1,2\n3\n5,6\n", 1},
        {"another separator", "x,y\n1,2\n3;4\n", 2},
        {"after blank lines", "1,2\n\n\n3\n", 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir here;
        ASSERT_TRUE(writeBytes("data.csv", c.bytes));
        const DataFileRead read = readDataFile("data.csv");
        ASSERT_TRUE(read.error);
        EXPECT_EQ(read.error->kind, FileErrorKind::MixedLayout);
        EXPECT_EQ(read.error->line, c.line);
        EXPECT_EQ(read.error->path, std::string("data.csv"));
    }
}

TEST(DataFile, LinesLongerThanABoxTakes)
{
    ScratchDir here;
    const std::string longest(kGridLineBytes, '1');
    ASSERT_TRUE(writeBytes("data.txt", "1\r\n" + longest + "\r\n"));
    DataFileRead read = readDataFile("data.txt");
    ASSERT_FALSE(read.error);
    EXPECT_EQ(read.fill.texts[1].size(), kGridLineBytes);

    ASSERT_TRUE(writeBytes("data.txt", "1\r\n" + longest + "1\r\n"));
    read = readDataFile("data.txt");
    ASSERT_TRUE(read.error);
    EXPECT_EQ(read.error->kind, FileErrorKind::LineTooLong);
    EXPECT_EQ(read.error->line, 1);
    EXPECT_EQ(read.error->lineLimit, kGridLineBytes);
}

TEST(DataFile, AppendKeepsTheFileOneText)
{
    struct Case
    {
        const char *name;
        std::string before;
        std::string after; // the same bytes: refused
        int refusal;       // FileErrorKind, or -1
        const char *file = "data.txt";
        std::vector<std::string> lines = {"3", "ｙ"};
    };
    const Case cases[] = {
        {"CP932", "1\r\n", "1\r\n3\r\n\x82\x99\r\n", -1},
        {"CP932 half-width katakana that is also valid UTF-8", "\xC2\xB7\r\n",
         "\xC2\xB7\r\n3\r\n\x82\x99\r\n", -1},
        {"a second save of values with commas",
         "1,5\r\n2,5\r\n",
         "1,5\r\n2,5\r\n1,5\r\n2,5\r\n",
         -1,
         "comma.txt",
         {"1,5", "2,5"}},
        {"a CSV gets rows in its separator", "x,y\r\n1,2\r\n", "x,y\r\n1,2\r\n3,\x82\x99\r\n", -1,
         "data.csv"},
        {"a semicolon CSV, a value holding the separator quoted",
         "x;y\r\n1,5;2\r\n",
         "x;y\r\n1,5;2\r\n\"1;5\";2,5\r\n7;\r\n",
         -1,
         "data.csv",
         {"1;5", "2,5", "7"}},
        {"a new TSV", "", "3\t\x82\x99\r\n", -1, "new.tsv"},
        {"UTF-16 text gets TAB rows in UTF-16", utf16Le(u"x\ty\r\n1\t2\r\n"),
         utf16Le(u"x\ty\r\n1\t2\r\n3\tｙ\r\n"), -1, "unicode.txt"},
        {"UTF-8 with BOM, last line without its end",
         "\xEF\xBB\xBF"
         "1",
         "\xEF\xBB\xBF"
         "1\r\n3\r\nｙ\r\n",
         -1},
        {"UTF-8 without BOM", "データ\r\n", "データ\r\n3\r\nｙ\r\n", -1},
        {"UTF-16 LE, last line without its end", utf16Le(u"1\r\n2"),
         utf16Le(u"1\r\n2\r\n3\r\nｙ\r\n"), -1},
        {"UTF-16 LE, nothing but its BOM", utf16Le(u""), utf16Le(u"3\r\nｙ\r\n"), -1},
        {"not text", "\x81\r\n\xff", "\x81\r\n\xff", int(FileErrorKind::NotText)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir here;
        if (!c.before.empty()) {
            ASSERT_TRUE(writeBytes(c.file, c.before));
        }
        const auto error = appendToDataFile(c.file, c.lines);
        EXPECT_EQ(error ? int(error->kind) : -1, c.refusal);
        EXPECT_EQ(readBytes(c.file), c.after);
    }
}

TEST(DataFile, ColumnsChosenFromAWiderTable)
{
    struct Case
    {
        const char *name;
        std::string bytes;
        std::vector<std::string> headings;
        ColumnChoice choice;
        std::vector<std::string> grid;
    };
    const Case cases[] = {
        {"a row count first, then the two measures",
         "番号,身長,体重\r\n1,153,46.9\r\n2,160,50\r\n",
         {"番号", "身長", "体重"},
         {1, 2},
         {"153", "46.9", "160", "50"}},
        {"a column of names is passed over",
         "氏名,身長,学年,体重\r\n青木,153,1,46.9\r\n井上,160,1,50\r\n",
         {"氏名", "身長", "学年", "体重"},
         {1, 2},
         {"153", "1", "160", "1"}},
        {"no heading, a count that does not start at 1 is data",
         "5,153,46.9\r\n6,160,50\r\n",
         {},
         {0, 1},
         {"5", "153", "6", "160"}},
        {"fewer than two numeric columns: the next ones in order",
         "名前,組,点\r\n青木,A,80\r\n",
         {"名前", "組", "点"},
         {2, 0},
         {"80", "青木"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir here;
        ASSERT_TRUE(writeBytes("table.csv", c.bytes));
        const DataFileRead read = readDataFile("table.csv");
        ASSERT_FALSE(read.error);
        EXPECT_TRUE(read.asksForColumns());
        EXPECT_EQ(read.columns.headings, c.headings);
        EXPECT_EQ(read.choice.x, c.choice.x);
        EXPECT_EQ(read.choice.y, c.choice.y);
        EXPECT_EQ(boxes(read.fill), c.grid);
    }
    // Any two columns, in either order.
    ScratchDir here;
    ASSERT_TRUE(writeBytes("table.csv", cases[0].bytes));
    const DataFileRead read = readDataFile("table.csv");
    EXPECT_EQ(boxes(gridFromColumns(read.columns, {2, 0})),
              (std::vector<std::string>{"46.9", "1", "50", "2"}));
    // Two columns ask for nothing.
    ASSERT_TRUE(writeBytes("two.csv", "1,2\r\n"));
    EXPECT_FALSE(readDataFile("two.csv").asksForColumns());
}

TEST(DataFile, TypedNameAndFolder)
{
    EXPECT_EQ(dataFilePath("/home/a", "data.txt"), "/home/a/data.txt");
    EXPECT_EQ(dataFilePath("/", "data.txt"), "/data.txt");
    EXPECT_EQ(dataFilePath("/home/a", " b "), "/home/a/ b ");
    // A full path is used as it stands: the designed window could not use it at all.
    EXPECT_EQ(dataFilePath("/home/a", "/home/b/data.txt"), "/home/b/data.txt");
}

// A file that cannot be read to its end has its encoding decided by its BOM alone; without one,
// only lines that read the same in CP932 and UTF-8 (ASCII) are added, and nothing else.
TEST(DataFile, AppendToAFileNotReadToItsEndGoesByItsBom)
{
    const std::u16string longLine(40000, u'1');
    const std::string longAscii(70000, '1');
    struct Case
    {
        const char *name;
        std::string before;
        std::vector<std::string> lines;
        std::string after; // the same bytes: refused
        int refusal;       // FileErrorKind, or -1
        bool writeOnly = false;
    };
    const Case cases[] = {
        {"UTF-16 LE, first line too long",
         utf16Le(longLine + u"\r\n"),
         {"3", "ｙ"},
         utf16Le(longLine + u"\r\n3\r\nｙ\r\n"),
         -1},
        {"UTF-8 with BOM, first line too long",
         "\xEF\xBB\xBF" + longAscii + "\r\n",
         {"3", "ｙ"},
         "\xEF\xBB\xBF" + longAscii + "\r\n3\r\nｙ\r\n",
         -1},
        {"no BOM, first line too long, ASCII values",
         longAscii + "\r\n",
         {"3", "4"},
         longAscii + "\r\n3\r\n4\r\n",
         -1},
        {"no BOM, first line too long, a Japanese text",
         longAscii + "\r\n",
         {"3", "ｙ"},
         longAscii + "\r\n",
         int(FileErrorKind::EncodingUnknown)},
        {"UTF-16 LE, write-only",
         utf16Le(u"1\r\n"),
         {"3"},
         utf16Le(u"1\r\n"),
         int(FileErrorKind::EncodingUnknown),
         true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
#ifdef __EMSCRIPTEN__
        if (c.writeOnly)
            continue; // Node's file system has no write-only files
#endif
        if (c.writeOnly && ::geteuid() == 0)
            continue; // root reads a write-only file
        ScratchDir here;
        ASSERT_TRUE(writeBytes("data.txt", c.before));
        if (c.writeOnly) {
            ASSERT_EQ(::chmod("data.txt", 0200), 0);
        }
        const auto error = appendToDataFile("data.txt", c.lines);
        EXPECT_EQ(error ? int(error->kind) : -1, c.refusal);
        ::chmod("data.txt", 0600);
        // Compared whole: the long lines would flood the log.
        EXPECT_TRUE(readBytes("data.txt") == c.after);
    }
}

namespace {

// What a reading gives, as one text to compare.
std::string outcome(const DataFileRead &read)
{
    std::string text = read.error ? "error " + std::to_string(static_cast<int>(read.error->kind)) +
                                        " line " + std::to_string(read.error->line)
                                  : "read";
    text += " layout " + std::to_string(static_cast<int>(read.layout)) + " cut " +
            std::to_string(read.fill.cutOff) + " from " + std::to_string(read.firstLineLeftOut) +
            " columns " + std::to_string(read.columns.count) + " choice " +
            std::to_string(read.choice.x) + "," + std::to_string(read.choice.y) + " boxes";
    for (const std::string &box : boxes(read.fill))
        text += " [" + box + "]";
    return text;
}

// Lines as long as a box takes: "i,2i" padded with spaces, one byte or one UTF-16 unit each.
std::string paddedLines(int count, bool utf16)
{
    std::u16string text;
    for (int i = 1; i <= count; ++i) {
        const std::string row = std::to_string(i) + "," + std::to_string(2 * i);
        std::u16string line(row.begin(), row.end());
        line.resize(kGridLineBytes, u' ');
        text += line + u"\r\n";
    }
    if (utf16)
        return utf16Le(text);
    return std::string(text.begin(), text.end());
}

} // namespace

// Every byte that decides a reading lies within the bound, so a file cut there reads the same,
// however long its lines are; and the bound is no looser than the widest of them needs.
TEST(DataFile, ReadsNoFurtherThanItsBound)
{
    ScratchDir here;
    // Past the bound each: twice the lines in one-byte text, more than the lines read in UTF-16.
    const int lines = static_cast<int>(kColumnFileLines) + 40;
    const std::vector<std::pair<std::string, std::string>> files = {
        {"padded.csv", paddedLines(2 * lines, false)},
        {"unicode.txt", paddedLines(lines, true)},
        {"video.mp4", std::string(kDataFileBytesRead + 4096, '\0')},
        {"values.txt", rows(1'300'000, "\r\n")},
    };
    for (const auto &[name, bytes] : files) {
        SCOPED_TRACE(name);
        ASSERT_GT(bytes.size(), kDataFileBytesRead);
        ASSERT_TRUE(writeBytes(name, bytes));
        ASSERT_TRUE(
            writeBytes("cut-" + name, std::string_view(bytes).substr(0, kDataFileBytesRead)));
        EXPECT_EQ(outcome(readDataFile("cut-" + name)), outcome(readDataFile(name)));
    }
    // The UTF-16 file needs the bound whole: one unit less and the line after the last one read
    // is not there, so the file seems to end where it does not.
    const std::string unicode = paddedLines(lines, true);
    ASSERT_TRUE(
        writeBytes("short.txt", std::string_view(unicode).substr(0, kDataFileBytesRead - 2)));
    ASSERT_TRUE(writeBytes("unicode.txt", unicode));
    EXPECT_NE(outcome(readDataFile("short.txt")), outcome(readDataFile("unicode.txt")));
}
