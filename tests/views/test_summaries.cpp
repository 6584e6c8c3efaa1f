// The drawings in words, as a screen reader reads them and 結果をテキストでコピー copies them.
#include "fixed_measure.h"

#include "stats/exact_inference.h"
#include "stats/pearson.h"
#include "views/correlation_table.h"
#include "views/exact_test_texts.h"
#include "views/recording_surface.h"
#include "views/report.h"
#include "views/scatter_diagram.h"
#include "views/summaries.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace soukan;

namespace {

// Slots run from 1 to n, so the count is raised first and then serves as the index.
PairSet pairsOf(const std::vector<std::pair<float, float>> &values)
{
    PairSet pairs;
    for (const auto &[x, y] : values) {
        ++pairs.n;
        pairs.x[static_cast<std::size_t>(pairs.n)] = x;
        pairs.y[static_cast<std::size_t>(pairs.n)] = y;
    }
    return pairs;
}

// Every point is the same (150, 40), because the summary uses the number of points and the ranges
// only. The points need not lie inside the ranges: with χ from -0.5 to 1 they are still counted.
Diagram diagramOf(int points, XRange x, YRange y)
{
    Diagram diagram;
    diagram.x = x;
    diagram.y.range = y;
    diagram.pairs = pairsOf(
        std::vector<std::pair<float, float>>(static_cast<std::size_t>(points), {150.0f, 40.0f}));
    return diagram;
}

} // namespace

TEST(DiagramSummary, NamesThePointsAndTheRangesAsLabelled)
{
    EXPECT_EQ(diagramSummary(diagramOf(60, {140.0, 190.0}, {30.0f, 80.0f})),
              "相関図: 60 点、χ 140～190、ｙ 30～80");
    // A single's 7 digits and a negative minimum, as the labels write them.
    EXPECT_EQ(diagramSummary(diagramOf(2, {-0.5, 1.0}, {0.1f, 0.7f})),
              "相関図: 2 点、χ -0.5～1、ｙ 0.1～0.7");

    // A drawing whose points were stopped draws none, and an axis without labels says so.
    Diagram stopped = diagramOf(5, {0.0, 0.0}, {0.0f, 1.0f});
    // The five pairs stay in the diagram; the problem alone brings the count down to 0.
    stopped.problem = SameRange{true, false};
    EXPECT_EQ(diagramSummary(stopped), "相関図: 0 点、χ 0～0、ｙ 0～1");
    // Only the ｙ part changes to words; the χ range is still given.
    stopped.yLabels = false;
    EXPECT_EQ(diagramSummary(stopped), "相関図: 0 点、χ 0～0、ｙ の目盛なし");
}

// Classes are numbered from 1, χ first and ｙ second, and each is 20 wide here. The rows are read
// from the highest ｙ class down, so add(5, 5) twice shows as the 2 ending the first row, and
// add(3, 4) as the 1 in the middle of the second.
TEST(TableSummary, ReadsTheClassesAndTheCountsRowByRowFromTheTop)
{
    CorrelationTable table{{0.0, 100.0}, {0.0f, 100.0f}, {}, {}};
    table.counts.add(1, 1);
    table.counts.add(5, 5);
    table.counts.add(5, 5);
    table.counts.add(3, 4);
    EXPECT_EQ(tableSummary(table), "相関表: 4 点、χ 0～100、ｙ 0～100\n"
                                   "χ の階級: 0～、20～、40～、60～、80～100\n"
                                   "ｙ 80～100: 0、0、0、0、2\n"
                                   "ｙ 60～: 0、0、1、0、0\n"
                                   "ｙ 40～: 0、0、0、0、0\n"
                                   "ｙ 20～: 0、0、0、0、0\n"
                                   "ｙ 0～: 1、0、0、0、0");
    // The four counts are still in the table, but a problem replaces them with words and leaves
    // out the class lines.
    table.problem = PairReadError{};
    EXPECT_EQ(tableSummary(table), "相関表: 度数なし、χ 0～100、ｙ 0～100");
}

// The 17 texts of the drawn report become 11 lines: a label and its figure are joined, and spaces
// at both ends of a line are removed. The spaces between them stay, so two from the label and the
// sign space of the figure stand before the 1.
TEST(ReportSummary, IsTheReportsLinesWithEveryFigure)
{
    const CorrelationTestResult result =
        computeCorrelationTest(pairsOf({{1, 2}, {2, 4}, {3, 6}, {4, 8}, {5, 10}}));
    const std::vector<std::string> expected = {
        "相 関 係 数 に 関 す る 検 定 （ｒ検定）",
        "帰無仮説  H0   :　 母相関係数は0である",
        "対立仮説  H1   :　 母相関係数は0ではない",
        "標本相関係数    ｒ＝   1",
        "サンプルサイズ  ｎ＝   5",
        "自由度　　　　  　＝   3",
        "ｒ（0.01）＝　 1.05164759623491",
        "ｒ（0.05）＝　 0.98",
        "統計的判断　： 対立仮説  H1 を採択する",
        "（　危険率　５％）",
        "つまり　ｘ と ｙ の間に相関関係がある",
    };
    EXPECT_EQ(reportLines(result), expected);

    std::string joined;
    for (const std::string &line : expected)
        joined += line + "\n";
    // Every line ends in a newline, the last one too.
    EXPECT_EQ(reportSummary(result), joined);

    // No correlation: the risk line of ideographic spaces is no line of its own.
    const CorrelationTestResult none =
        computeCorrelationTest(pairsOf({{1, 2}, {2, 1}, {3, 3}, {4, 1}}));
    const std::vector<std::string> lines = reportLines(none);
    // One line fewer than above, as the blank risk line is left out.
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines[8], "統計的判断　： 帰無仮説  H0 を採択する");
    EXPECT_EQ(lines[9], "つまりｘとｙとの間に相関関係がない");
}

// A tab parts label and value, so a pasted row falls into two cells; notes take a line of their
// own without a tab.
TEST(ExactTestSummary, PutsEachRowIntoTwoColumnsThenTheNotes)
{
    ExactTestTexts texts;
    texts.rows = {{"標本相関係数　ｒ", "0.9"}, {"自由度", "3"}};
    texts.notes = {"注意その1", "注意その2"};
    EXPECT_EQ(exactTestSummary(texts),
              "詳しい検定結果\n標本相関係数　ｒ\t0.9\n自由度\t3\n注意その1\n注意その2\n");
}

// Unlike the report summary, this text keeps the spaces at the ends of a line, such as the two
// before the title and the one after the figure 1. The empty line that opens the report adds
// nothing at the front, and no newline follows the last line.
TEST(WrittenText, ReadsTheBoxLineByLine)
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
    EXPECT_EQ(text.substr(text.rfind('\n') + 1), "つまり\u3000ｘ と ｙ の間に相関関係がある");
    EXPECT_EQ(writtenText({}), "");

    // What a second report wrote below the first reads as that report alone, as reportSummary.
    const std::size_t kept = surface.displayList().size();
    PairSet other = pairs;
    // Moves the first point from (1, 2) to (1, 10), which lowers r from 1 to about 0.24 and so
    // changes figures and verdict.
    other.y[1] = 10.0f;
    const CorrelationTestResult second = computeCorrelationTest(other);
    drawTestReport(surface, second);
    const DisplayList &list = surface.displayList();
    EXPECT_EQ(writtenReportSummary(
                  DisplayList(list.begin() + static_cast<std::ptrdiff_t>(kept), list.end())),
              reportSummary(second));
    // Shows that the two reports differ; otherwise the match above could also come from the first
    // report's items.
    EXPECT_NE(reportSummary(second), reportSummary(computeCorrelationTest(pairs)));
}
