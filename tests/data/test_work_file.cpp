// The work file and readPairs, checked on real files.
#include "data/work_file.h"
#include "data_test_support.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

using namespace soukan;
using namespace soukan::test;
using namespace std::string_literals;

namespace {

// Each test in a fresh current directory of its own.
class WorkFileTest : public ::testing::Test
{
protected:
    ScratchDir m_here;
};

} // namespace

TEST_F(WorkFileTest, WrittenBytes)
{
    // write returns an error or nothing, so false is success. The size checked below is 6 + 3 + 4
    // + 6 = 19 bytes with each line's CR LF.
    EXPECT_FALSE(WorkFile::write({"12.5", "3", "-4", "0.25"}));
    EXPECT_EQ(readBytes(WorkFile::name), "12.5\r\n3\r\n-4\r\n0.25\r\n");
    EXPECT_EQ(readBytes(WorkFile::name).size(), 19u);

    // An empty grid leaves zero bytes, while reset below leaves one CR LF, which reads back as a
    // single empty line. The two states must stay distinct.
    EXPECT_FALSE(WorkFile::write({}));
    EXPECT_EQ(readBytes(WorkFile::name), "");

    // Texts go to the file as they are: blanks are not trimmed, and whether a text is a number is
    // not asked here.
    EXPECT_FALSE(WorkFile::write({" 1 ", "x"}));
    EXPECT_EQ(readBytes(WorkFile::name), " 1 \r\nx\r\n");

    EXPECT_FALSE(WorkFile::reset());
    EXPECT_EQ(readBytes(WorkFile::name), "\r\n");
    // No temporary file is left beside it.
    EXPECT_EQ(folderEntries("."), WorkFile::name);
}

TEST_F(WorkFileTest, APipeInItsPlaceIsReplaced)
{
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "no named pipes through Node's file system";
#else
    // A pipe in the work file's place is replaced, never opened and waited on.
    ASSERT_EQ(::mkfifo(WorkFile::name, 0600), 0);
    EXPECT_FALSE(WorkFile::write({"5"}));
    // Had the pipe still been there, opening it to read could wait for a writer; getting the line
    // back shows that a regular file has taken its place.
    EXPECT_EQ(readBytes(WorkFile::name), "5\r\n");
#endif
}

TEST_F(WorkFileTest, ReadPairsGood)
{
    struct Case
    {
        const char *name;
        std::string bytes;
        // The expected numbers in file order, x and y by turns, so two of them make a pair.
        std::vector<float> values;
    };
    const Case cases[] = {
        {"zero bytes", "", {}},
        {"three pairs in file order", "3\r\n1\r\n1\r\n2\r\n2\r\n3\r\n", {3, 1, 1, 2, 2, 3}},
        {"last line without CR LF", "1\r\n2", {1, 2}},
        {"blanks around values", " 1.5 \r\n\t-2\r\n", {1.5f, -2}},
        {"LF only", "1\n2\n", {1, 2}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(writeBytes(WorkFile::name, c.bytes));
        const PairReadResult result = readPairs();
        ASSERT_TRUE(result.ok());
        EXPECT_EQ(result.pairs.n, int(c.values.size() / 2));
        // Pairs are counted from 1, so pair k comes from values 2k - 2 and 2k - 1. In the case of
        // three pairs, k = 2 takes values[2] = 1 as x and values[3] = 2 as y. Slots beyond n must
        // hold 0, and the condition keeps them from indexing past the expected values.
        for (int k = 1; k <= PairSet::kMaxPairs; ++k) {
            const bool used = k <= result.pairs.n;
            const auto i = static_cast<std::size_t>(k);
            EXPECT_EQ(result.pairs.x[i], used ? c.values[2 * i - 2] : 0.0f);
            EXPECT_EQ(result.pairs.y[i], used ? c.values[2 * i - 1] : 0.0f);
        }
        // Slot 0 belongs to no pair and stays 0.
        EXPECT_EQ(result.pairs.x[0], 0.0f);
    }
}

TEST_F(WorkFileTest, ReadPairsBad)
{
    using K = PairReadError::Kind;
    std::string many;
    for (int i = 0; i < 122; ++i)
        many += std::to_string(i) + "\r\n";
    struct Case
    {
        const char *name;
        std::string bytes;
        K kind;
        int pair;
        Axis axis;
        std::string text;
    };
    // The position of a line gives its pair and axis: "abc" is the sixth line, so it is the y of
    // pair 3. The text is reported with its blanks, as in the case of two spaces. 1e39 is a number
    // but exceeds the largest single, about 3.4e38, hence OutOfRange. A line of 65,536 bytes is
    // still read, so its error concerns the value and not the file.
    const Case cases[] = {
        {"letters in y", "1\r\n2\r\n3\r\n4\r\n5\r\nabc\r\n", K::NotANumber, 3, Axis::Y, "abc"},
        {"empty x line", "1\r\n2\r\n\r\n4\r\n", K::NotANumber, 2, Axis::X, ""},
        {"reset state", "\r\n", K::NotANumber, 1, Axis::X, ""},
        {"blanks only", "  \r\n1\r\n", K::NotANumber, 1, Axis::X, "  "},
        {"beyond single", "1\r\n1e39\r\n", K::OutOfRange, 1, Axis::Y, "1e39"},
        {"last x without y", "1\r\n2\r\n3\r\n", K::MissingY, 2, Axis::Y, ""},
        {"61 pairs", many, K::TooManyPairs, 61, Axis::X, "120"},
        // Bounded: 64 KiB of digits is read and judged at once.
        {"64 KiB of digits", "1\r\n" + std::string(65536, '9'), K::OutOfRange, 1, Axis::Y,
         std::string(65536, '9')},
        {"a non-number of 64 KiB", "1\r\n2\r\n" + std::string(65536, 'x'), K::NotANumber, 2,
         Axis::X, std::string(65536, 'x')},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(writeBytes(WorkFile::name, c.bytes));
        const PairReadResult result = readPairs();
        ASSERT_FALSE(result.ok());
        EXPECT_EQ(result.error->kind, c.kind);
        EXPECT_EQ(result.error->pair, c.pair);
        EXPECT_EQ(result.error->axis, c.axis);
        EXPECT_EQ(result.error->text, c.text);
        // Nothing is computed from part of a data set.
        EXPECT_EQ(result.pairs.n, 0);
        EXPECT_EQ(result.pairs.x[1], 0.0f);
    }
}

TEST_F(WorkFileTest, ReadPairsRefusesWhatItCannotRead)
{
    // One digit more than the longest line allowed. Now reading itself fails, and the file error
    // is passed on inside the pair error; its line is counted from 0, so the second line is 1.
    ASSERT_TRUE(writeBytes(WorkFile::name, "1\r\n" + std::string(65537, '1') + "\r\n"));
    PairReadResult result = readPairs();
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error->kind, PairReadError::Kind::FileUnreadable);
    EXPECT_EQ(result.error->file.kind, FileErrorKind::LineTooLong);
    EXPECT_EQ(result.error->file.line, 1);

    // What the grid writes is CP932; what an editor saves in UTF-16 is read as well.
    ASSERT_TRUE(writeBytes(WorkFile::name, "\xFF\xFE"
                                           "1\0\n\0"
                                           "2\0"s));
    // The literal above is in pieces because an escape takes in the digits that follow: "\xFE1"
    // and "\02" would each be read as one escape. The s suffix keeps the NUL bytes.
    result = readPairs();
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(result.pairs.n, 1);
    EXPECT_EQ(result.pairs.y[1], 2.0f);
}

TEST_F(WorkFileTest, ReadPairsMissingFile)
{
    // The fresh folder holds no work file. That is an error, unlike a file of zero bytes, which is
    // a valid set of no pairs.
    const PairReadResult result = readPairs();
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error->kind, PairReadError::Kind::FileUnreadable);
    EXPECT_EQ(result.error->file.kind, FileErrorKind::NotFound);
    EXPECT_EQ(result.error->file.path, std::string(WorkFile::name));
}
