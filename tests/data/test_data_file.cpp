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
    const auto two = DataLayout::TwoColumns;
    std::string many;
    for (int i = 1; i <= 121; ++i)
        many += std::to_string(i) + "\r\n";
    struct Case
    {
        const char *name;
        std::string bytes;
        DataLayout layout;
        std::vector<std::string> grid; // up to the last filled box
        int leftOut;                   // the first line not loaded, or -1
    };
    const Case cases[] = {
        {"one value per line, exactly as read",
         "1\r\n 2 \r\n\r\nabc\r\n",
         one,
         {"1", " 2 ", "", "abc"},
         -1},
        {"one value per line in UTF-8 with BOM",
         "\xEF\xBB\xBF"
         "1.5\n身長\n",
         one,
         {"1.5", "身長"},
         -1},
        {"a text first line stays a box", "データ\n160\n", one, {"データ", "160"}, -1},
        {"a column copied with trailing TABs", "1\t\n2\t\n", one, {"1\t", "2\t"}, -1},
        {"comma CSV with a heading", "x,y\r\n1,2\r\n3.5,-4\r\n", two, {"1", "2", "3.5", "-4"}, -1},
        {"semicolon CSV of comma decimals", "1,5;2,5\n", two, {"1,5", "2,5"}, -1},
        {"TAB, a Japanese heading, blanks and empty lines",
         "身長\t体重\n\n 160 \t 50\n\n170\t60\n",
         two,
         {"160", "50", "170", "60"},
         -1},
        {"quoted fields", "\"x\",\"y\"\n\"1\",\"2\"\n", two, {"1", "2"}, -1},
        {"an empty field ends the data set where it stands",
         "1,2\n3,\n5,6\n",
         two,
         {"1", "2", "3", "", "5", "6"},
         -1},
        {"61 rows under a heading", "x,y\r\n" + rows(61, ","), two, {}, 61},
        {"121 lines", many, one, {}, 120},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir here;
        ASSERT_TRUE(writeBytes("data.csv", c.bytes));
        const DataFileRead read = readDataFile("data.csv");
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
            EXPECT_EQ(full.back(), c.layout == DataLayout::TwoColumns ? "600" : "120");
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
        {"a row among single values", "1\r\n2\r\n3,4\r\n", 2},
        {"another separator", "x,y\n1,2\n3;4\n", 2},
        {"three columns", "1\t2\n3\t4\t5\n", 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir here;
        ASSERT_TRUE(writeBytes("data.txt", c.bytes));
        const DataFileRead read = readDataFile("data.txt");
        ASSERT_TRUE(read.error);
        EXPECT_EQ(read.error->kind, FileErrorKind::MixedLayout);
        EXPECT_EQ(read.error->line, c.line);
        EXPECT_EQ(read.error->path, std::string("data.txt"));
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
    };
    const Case cases[] = {
        {"CP932", "1\r\n", "1\r\n3\r\n\x82\x99\r\n", -1},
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
        {"two columns", "x,y\r\n1,2\r\n", "x,y\r\n1,2\r\n", int(FileErrorKind::TwoColumnFile)},
        {"not text", "\x81\r\n\xff", "\x81\r\n\xff", int(FileErrorKind::NotText)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir here;
        ASSERT_TRUE(writeBytes("data.txt", c.before));
        const auto error = appendToDataFile("data.txt", {"3", "ｙ"});
        EXPECT_EQ(error ? int(error->kind) : -1, c.refusal);
        EXPECT_EQ(readBytes("data.txt"), c.after);
    }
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
