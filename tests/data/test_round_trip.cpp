// What the grid writes, it reads back: random texts that CP932 can hold, half-width katakana
// pairs among them, go save → load → save to the same bytes.
#include "data/cp932.h"
#include "data/data_file.h"
#include "data/work_file.h"
#include "data_test_support.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

using namespace soukan;
using namespace soukan::test;

namespace {

// One character that CP932 holds, as UTF-8: ASCII, half-width katakana or a double-byte
// character whose code maps back to itself (the duplicates of the NEC and IBM rows do not).
std::string randomCharacter(std::mt19937 &random)
{
    const auto pick = [&random](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    for (;;) {
        std::string bytes;
        switch (pick(0, 3)) {
        case 0: // printable ASCII, separators and blanks included
            bytes = std::string(1, static_cast<char>(pick(0x20, 0x7E)));
            break;
        case 1: // half-width katakana, a pair of them forms two-byte UTF-8 as often as not
            bytes = std::string(1, static_cast<char>(pick(0xA1, 0xDF)));
            break;
        default: {
            const int lead = pick(0, 1) == 0 ? pick(0x81, 0x9F) : pick(0xE0, 0xFC);
            const int trail = pick(0, 1) == 0 ? pick(0x40, 0x7E) : pick(0x80, 0xFC);
            bytes = {static_cast<char>(lead), static_cast<char>(trail)};
            break;
        }
        }
        const auto text = decodeCp932(bytes);
        if (text && encodeCp932(*text) == bytes)
            return *text;
    }
}

std::vector<std::string> randomGrid(std::mt19937 &random)
{
    std::vector<std::string> lines(std::uniform_int_distribution<int>(1, 12)(random));
    for (std::string &line : lines) {
        const int length = std::uniform_int_distribution<int>(1, 10)(random);
        for (int i = 0; i < length; ++i)
            line += randomCharacter(random);
    }
    return lines;
}

std::vector<std::string> loaded(const std::string &path)
{
    const DataFileRead read = readDataFile(path);
    EXPECT_FALSE(read.error) << path;
    return gridDataSet(read.fill.texts);
}

} // namespace

TEST(RoundTrip, SaveLoadSaveGivesTheSameBytes)
{
    ScratchDir here;
    std::mt19937 random(20240601);
    for (int round = 0; round < 2000; ++round) {
        const std::vector<std::string> grid = randomGrid(random);
        SCOPED_TRACE(testing::Message() << "round " << round << ", first line " << grid.front());
        // The work file, as a view command writes it and the next start loads it.
        ASSERT_FALSE(WorkFile::write(grid));
        const std::string work = readBytes(WorkFile::name);
        ASSERT_EQ(loaded(WorkFile::name), grid);
        ASSERT_FALSE(WorkFile::write(loaded(WorkFile::name)));
        ASSERT_EQ(readBytes(WorkFile::name), work);
        // A data file, as データ保存 writes it and データ読み込み loads it.
        ASSERT_FALSE(appendToDataFile("first.txt", grid));
        ASSERT_EQ(loaded("first.txt"), grid);
        ASSERT_FALSE(appendToDataFile("second.txt", loaded("first.txt")));
        ASSERT_EQ(readBytes("second.txt"), readBytes("first.txt"));
        std::remove("first.txt");
        std::remove("second.txt");
    }
}
