// File names that are not UTF-8: shown decoded, listed, and found again by their real bytes.
#include "data/data_file.h"
#include "data/file_names.h"
#include "data_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace soukan;
using namespace soukan::test;

namespace {

// 身長.txt as an old Windows archive stores it.
const std::string kCp932Name = "\x90\x67\x92\xB7.txt";

} // namespace

TEST(FileNames, ShownDecodedWhereTheyCanBe)
{
    const struct
    {
        const char *name;
        std::string bytes;
        std::string shown;
    } cases[] = {
        {"UTF-8", "身長.txt", "身長.txt"},
        {"CP932", kCp932Name, "身長.txt"},
        {"half-width katakana in CP932", "\xB6\xC5.txt", "ｶﾅ.txt"},
        {"neither", "a\xFF\xFE.txt", "a\xEF\xBF\xBD\xEF\xBF\xBD.txt"},
        {"valid UTF-8 beside bytes that are not", "表\xFF", "表\xEF\xBF\xBD"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(shownFileName(c.bytes), c.shown);
    }
    EXPECT_EQ(shownPath("/home/a/クラス/" + kCp932Name), "/home/a/クラス/身長.txt");
}

TEST(FileNames, ListedLoadedAndSavedByTheirBytes)
{
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "Node's file system takes names as UTF-8 strings: no other bytes reach it";
#else
    ScratchDir dir;
    ASSERT_TRUE(writeBytes(kCp932Name, "1\r\n2\r\n"));
    ASSERT_TRUE(writeBytes("plain.txt", "3\r\n"));
    ASSERT_TRUE(writeBytes(".hidden", "4\r\n"));
    std::vector<std::string> names = folderFileNames(".");
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"plain.txt", kCp932Name}));

    // Typed as shown, the name finds the file by its bytes; a name of its own stays new.
    EXPECT_EQ(fileNameBytes(".", "身長.txt"), kCp932Name);
    EXPECT_EQ(fileNameBytes(".", "plain.txt"), "plain.txt");
    EXPECT_EQ(fileNameBytes(".", "新しい.txt"), "新しい.txt");

    const DataFileRead read = readDataFile("./" + kCp932Name);
    ASSERT_FALSE(read.error);
    EXPECT_EQ(read.fill.texts[1], "2");
    ASSERT_FALSE(appendToDataFile("./" + fileNameBytes(".", "身長.txt"), {"5", "6"}));
    EXPECT_EQ(readBytes(kCp932Name), "1\r\n2\r\n5\r\n6\r\n");
    EXPECT_EQ(readBytes("身長.txt"), "<missing>");

    // Two names shown alike name neither.
    ASSERT_TRUE(writeBytes("\xFF.txt", ""));
    ASSERT_TRUE(writeBytes("\xFE.txt", ""));
    EXPECT_EQ(fileNameBytes(".", "\xEF\xBF\xBD.txt"), "\xEF\xBF\xBD.txt");
#endif
}
