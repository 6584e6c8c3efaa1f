// The grid's data set as CSV: the bytes, and データ読み込み reading them back as the same pairs.
#include "data/csv_file.h"
#include "data/data_file.h"
#include "data_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace soukan;

TEST(CsvFile, IsUtf8WithAHeadingAndOneRowPerPair)
{
    EXPECT_EQ(dataSetAsCsv({"1.5", "2", "-3", "4e2"}), "\xEF\xBB\xBF"
                                                       "χ,ｙ\r\n1.5,2\r\n-3,4e2\r\n");
    // A last x without its y, and cells a spreadsheet would split or trim.
    EXPECT_EQ(dataSetAsCsv({"1,5", "say \"hi\"", " 7", "x"}),
              "\xEF\xBB\xBF"
              "χ,ｙ\r\n\"1,5\",\"say \"\"hi\"\"\"\r\n\" 7\",x\r\n");
    EXPECT_EQ(dataSetAsCsv({"9"}), "\xEF\xBB\xBF"
                                   "χ,ｙ\r\n9,\r\n");
    EXPECT_EQ(dataSetAsCsv({}), "\xEF\xBB\xBF"
                                "χ,ｙ\r\n");
}

TEST(CsvFile, LoadsBackAsTheSameGrid)
{
    const test::ScratchDir folder;
    const std::vector<std::string> dataSet = {"12.5", "3", "-4", "0.25", "1E+3", "7"};
    const std::string path = "data.csv";
    ASSERT_TRUE(test::writeBytes(path, dataSetAsCsv(dataSet)));
    const DataFileRead read = readDataFile(path);
    ASSERT_FALSE(read.error);
    for (std::size_t i = 0; i < dataSet.size(); ++i)
        EXPECT_EQ(read.fill.texts[i], dataSet[i]) << i;
    EXPECT_EQ(read.fill.texts[dataSet.size()], "");
}
