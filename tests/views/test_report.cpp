// The r-test report and the detailed results as texts, without a toolkit.
#include "fixed_measure.h"

#include "stats/exact_inference.h"
#include "stats/pearson.h"
#include "views/exact_test_texts.h"
#include "views/recording_surface.h"
#include "views/report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace soukan;

namespace {

// Pairs are stored from slot 1, since n is raised before it is used as the index: {{1, 2}, {2, 4}}
// gives n = 2, x[1] = 1 and x[2] = 2. Slot 0 is not written.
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

// Keeps the drawing order and drops position, colour and font, so one comparison covers all
// wording; the tests check the rest on the items themselves.
std::vector<std::string> textsOf(const Surface &surface)
{
    std::vector<std::string> texts;
    for (const DrawnText &text : itemsOf<DrawnText>(surface.displayList()))
        texts.push_back(text.text);
    return texts;
}

const FontSpec kFace{kDesignedFontFamily, 9.75, false};

} // namespace

// The points lie on y = 2x, so r is 1. That is above the 5 % figure 0.98 but below the 1 % figure
// 1.0516, hence the risk line of 5 %.
TEST(Report, WritesTheFiguresAndTheVerdictLines)
{
    test::FixedMeasure measure;
    RecordingSurface surface(measure, kFace);
    const CorrelationTestResult result =
        computeCorrelationTest(pairsOf({{1, 2}, {2, 4}, {3, 6}, {4, 8}, {5, 10}}));
    drawTestReport(surface, result);

    const std::vector<std::string> expected = {
        "  相 関 係 数 に 関 す る 検 定 （ｒ検定）",
        " 帰無仮説  H0   :\u3000 母相関係数は0である",
        " 対立仮説  H1   :\u3000 母相関係数は0ではない",
        "標本相関係数    ｒ＝  ",
        " 1 ",
        " サンプルサイズ  ｎ＝  ",
        " 5 ",
        " 自由度\u3000\u3000\u3000\u3000  \u3000＝  ",
        " 3 ",
        " ｒ（0.01）＝\u3000",
        " 1.05164759623491 ",
        " ｒ（0.05）＝\u3000",
        " 0.98 ",
        "統計的判断\u3000： ",
        "対立仮説  H1 を採択する",
        "（\u3000危険率\u3000５％）",
        "つまり\u3000ｘ と ｙ の間に相関関係がある",
    };
    EXPECT_EQ(textsOf(surface), expected);

    // The measure counts half the font height for each character. The label before the figure has
    // 14 characters at 10 pt, so the figure starts at 14 * 100 twips.
    const auto texts = itemsOf<DrawnText>(surface.displayList());
    // The title in blue at 12 pt bold, one empty 9.75 pt line from the top.
    EXPECT_EQ(texts[0].position, (TwipPoint{0, 195}));
    EXPECT_EQ(texts[0].colour, (Rgb{0, 0, 0xFF}));
    EXPECT_EQ(texts[0].font, (FontSpec{kDesignedFontFamily, 12, true}));
    // A figure follows its label on the same line.
    EXPECT_EQ(texts[4].position.x, 14 * 100.0);
    EXPECT_EQ(texts[4].position.y, texts[3].position.y);
    EXPECT_EQ(texts[4].colour, (Rgb{0, 0x80, 0}));
    // The last two lines in dark red at 12 pt; the report is 16 lines long.
    EXPECT_EQ(texts.back().colour, (Rgb{0x80, 0, 0}));
    EXPECT_EQ(texts.back().font.points, 12.0);
    EXPECT_EQ(surface.position().x, 0.0);
    // A point is 20 twips: one line at 9.75 pt, two at 12 pt, ten at 10 pt, one at 9 pt and two at
    // 12 pt make 3335 twips.
    EXPECT_EQ(surface.position().y, 195.0 + 2 * 240 + 10 * 200 + 180 + 2 * 240);
}

// The surface is not reset between the reports, so the second inherits the font size and the
// position left by the first.
TEST(Report, ASecondReportStartsBelowTheFirstInItsLastSize)
{
    test::FixedMeasure measure;
    RecordingSurface surface(measure, kFace);
    const CorrelationTestResult result =
        computeCorrelationTest(pairsOf({{1, 6}, {2, 5}, {3, 4}, {4, 3}, {5, 2}, {6, 1}}));
    drawTestReport(surface, result);
    // Must be read before the second report moves the position on.
    const double end = surface.position().y;
    drawTestReport(surface, result);
    const auto texts = itemsOf<DrawnText>(surface.displayList());
    // Two reports of 17 texts each; index 17 is therefore the title of the second. The assertion
    // stops the test before the indexing below could run past the end.
    ASSERT_EQ(texts.size(), 34u);
    EXPECT_EQ(texts[4].text, "-1 ");
    EXPECT_EQ(texts[15].text, "（\u3000危険率\u3000１％）");
    // The opening empty line is 12 pt now, and the title bold as before.
    EXPECT_EQ(texts[17].position, (TwipPoint{0, end + 240}));
    EXPECT_EQ(texts[17].font, texts[0].font);
}

// Two points always fit a line, so r is 1 here and the slope is (3 - 1) / (2 - 1) = 2. With 0
// degrees of freedom there is no t test, and figures that cannot be had show a dash instead of a
// number.
TEST(ExactTestTexts, RowsAndTheNoteOfTwoPairs)
{
    const PairSet two = pairsOf({{1, 1}, {2, 3}});
    const ExactTestTexts texts =
        exactTestTexts(computeExactRTest(two), computeCorrelationTest(two));
    ASSERT_EQ(texts.rows.size(), 12u);
    EXPECT_EQ(texts.rows[0], (std::pair<std::string, std::string>{"標本相関係数　ｒ", "1"}));
    EXPECT_EQ(texts.rows[2].second, "2");
    EXPECT_EQ(texts.rows[4].second, "―");
    EXPECT_EQ(texts.rows[9].second, "―（ｎが４以上のときに求めます）");
    EXPECT_EQ(texts.rows[11],
              (std::pair<std::string, std::string>{"回帰直線　ｙ ＝ ａ ＋ ｂχ の ｂ", "2"}));
    ASSERT_EQ(texts.notes.size(), 1u);
    // With a start position of 0, rfind can match only at the front, so this checks how the note
    // begins and leaves its remainder free.
    EXPECT_EQ(texts.notes[0].rfind("ｎ ＝ 2（自由度 0）ではｔ検定ができません。", 0), 0u);
}
