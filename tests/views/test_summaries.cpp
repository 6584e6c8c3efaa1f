// The picture boxes' texts for screen readers, read from the values the drawings are made of.
#include "fixed_measure.h"

#include "stats/pearson.h"
#include "views/recording_surface.h"
#include "views/report.h"
#include "views/summaries.h"

#include <gtest/gtest.h>

#include <string>

using namespace soukan;

namespace {

Diagram diagramOf(XRange x, YRange y, int points)
{
    Diagram diagram;
    diagram.x = x;
    diagram.y.range = y;
    diagram.pairs.n = points;
    return diagram;
}

} // namespace

TEST(Summaries, DiagramNamesItsPointsAndRanges)
{
    EXPECT_EQ(diagramSummary(diagramOf({140, 190}, {30, 80}, 60)),
              "相関図: 60 点、χ 140～190、ｙ 30～80");
    EXPECT_EQ(diagramSummary(diagramOf({0, 1}, {0.5f, -2.25f}, 0)),
              "相関図: 0 点、χ 0～1、ｙ 0.5～-2.25");

    Diagram stopped = diagramOf({0, 10}, {0, 10}, 0);
    stopped.problem = SameRange{true, false};
    stopped.yLabels = false;
    EXPECT_EQ(diagramSummary(stopped), "相関図: 点なし、χ 0～10、ｙ 目盛なし");
}

TEST(Summaries, TableGivesEveryRowFromTheTop)
{
    CorrelationTable table;
    table.x = {0, 100};
    table.y = {0, 50};
    table.counts.add(1, 1);
    table.counts.add(1, 1);
    table.counts.add(5, 5);
    table.counts.add(3, 4);
    EXPECT_EQ(tableSummary(table), "相関表: 表の中 4 組\n"
                                   "χ の階級: 0～、20～、40～、60～、80～100\n"
                                   "ｙ 40～50: 0、0、0、0、1\n"
                                   "ｙ 30～: 0、0、1、0、0\n"
                                   "ｙ 20～: 0、0、0、0、0\n"
                                   "ｙ 10～: 0、0、0、0、0\n"
                                   "ｙ 0～: 2、0、0、0、0");

    table.problem = YRangeTooLarge{RangeBox::YMax, "1e39"};
    EXPECT_EQ(tableSummary(table), "相関表: 数えていません");
}

TEST(Summaries, ReportReadsLineByLineWithItsFigures)
{
    test::FixedMeasure measure;
    RecordingSurface surface(measure, FontSpec{kDesignedFontFamily, 9.75, false});
    PairSet pairs;
    for (int k = 1; k <= 5; ++k) {
        pairs.x[static_cast<std::size_t>(k)] = static_cast<float>(k);
        pairs.y[static_cast<std::size_t>(k)] = static_cast<float>(2 * k);
    }
    pairs.n = 5;
    drawTestReport(surface, computeCorrelationTest(pairs));

    const std::string text = writtenText(surface.displayList());
    EXPECT_EQ(text.substr(0, text.find('\n')), "  相 関 係 数 に 関 す る 検 定 （ｒ検定）");
    EXPECT_NE(text.find("\n標本相関係数    ｒ＝   1 \n"), std::string::npos) << text;
    EXPECT_NE(text.find("\n サンプルサイズ  ｎ＝   5 \n"), std::string::npos) << text;
    EXPECT_NE(text.find("\n統計的判断\u3000： 対立仮説  H1 を採択する\n"), std::string::npos)
        << text;
    EXPECT_EQ(text.substr(text.rfind('\n') + 1), "つまり\u3000ｘ と ｙ の間に相関関係がある");
    EXPECT_EQ(writtenText({}), "");
}
