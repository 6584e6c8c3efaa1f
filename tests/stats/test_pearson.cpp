// The r-test: each figure of the report to 15 digits, the critical values, the verdict at its
// boundaries, and the data sets for which r does not exist.
#include "data/bit_pattern.h"
#include "data/digits.h"
#include "data/work_file.h"
#include "stats/frequency_table.h"
#include "stats/pearson.h"

#include "pairs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <tuple>
#include <vector>

using namespace soukan;

namespace {

// The figures as a report shows a double: 15 significant digits.
std::string shown(double value)
{
    // Comparing texts of 15 digits lets a result differ from the expected figure in its last bits,
    // as long as both round to the same digits.
    return formatSignificant(value, kDoubleDigits);
}

// Turns the verdict into a text so that a failed comparison prints readable names, and so that a
// missing verdict can be compared like the others, as "none". The tables' plain RTestVerdict
// values convert to the optional on the way in.
std::string verdictName(std::optional<RTestVerdict> verdict)
{
    if (!verdict)
        return "none";
    switch (*verdict) {
    case RTestVerdict::CorrelatedAt1Percent:
        return "1 %";
    case RTestVerdict::CorrelatedAt5Percent:
        return "5 %";
    case RTestVerdict::NotCorrelated:
        return "not correlated";
    }
    // Reached only by a value outside the three cases. The switch has no default label, so a
    // compiler can warn when an enumerator is added and not named here.
    return "?";
}

} // namespace

TEST(RTest, Figures)
{
    // The figures are held as texts because they are compared through shown(). The critical values
    // follow the number of pairs: for 10 pairs 2.576 / sqrt(11) gives 0.776693223632319 and 1.96 /
    // sqrt(9) gives 0.653333333333333, which is why both rows of 10 pairs share them whatever
    // their data.
    struct Case
    {
        const char *name;
        Values x;
        Values y;
        const char *meanX;
        const char *meanY;
        const char *sxx;
        const char *syy;
        const char *sxy;
        const char *r;
        int df;
        const char *rCritical01;
        const char *rCritical05;
        RTestVerdict verdict;
    };
    const Case cases[] = {
        // A perfect line of five points reaches only the 5 % level.
        {"line of 5",
         range(1, 5),
         {2, 4, 6, 8, 10},
         "3",
         "6",
         "10",
         "40",
         "20",
         "1",
         3,
         "1.05164759623491",
         "0.98",
         RTestVerdict::CorrelatedAt5Percent},
        // 1.96 / sqrt(5) is 0.876538647179918 to 15 digits; the double quotient shows ...917.
        {"line of 6", range(1, 6), range(1, 6), "3.5", "3.5", "17.5", "17.5", "17.5", "1", 4,
         "0.973636482471769", "0.876538647179917", RTestVerdict::CorrelatedAt1Percent},
        {"falling line keeps its sign", range(1, 6), range(6, 1), "3.5", "3.5", "17.5", "17.5",
         "-17.5", "-1", 4, "0.973636482471769", "0.876538647179917",
         RTestVerdict::CorrelatedAt1Percent},
        {"swapped neighbours",
         range(1, 10),
         {2, 1, 4, 3, 6, 5, 8, 7, 10, 9},
         "5.5",
         "5.5",
         "82.5",
         "82.5",
         "77.5",
         "0.939393939393939",
         8,
         "0.776693223632319",
         "0.653333333333333",
         RTestVerdict::CorrelatedAt1Percent},
        {"digits of pi",
         range(1, 10),
         {3, 1, 4, 1, 5, 9, 2, 6, 5, 3},
         "5.5",
         "3.9",
         "82.5",
         "54.9",
         "22.5",
         "0.334325399018995",
         8,
         "0.776693223632319",
         "0.653333333333333",
         RTestVerdict::NotCorrelated},
        // Widening the singles' bits would show meanX 0.200000005463759 and r 0.98198051012659.
        {"typed 0.1 counts as 0.1",
         {0.1f, 0.2f, 0.3f},
         {1, 2, 4},
         "0.2",
         "2.33333333333333",
         "0.02",
         "4.66666666666667",
         "0.3",
         "0.981980506061966",
         1,
         "1.288",
         "1.38592929112563",
         RTestVerdict::NotCorrelated},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const CorrelationTestResult result = computeCorrelationTest(pairsOf(c.x, c.y));
        EXPECT_EQ(result.n, static_cast<int>(c.x.size()));
        EXPECT_EQ(shown(result.meanX), c.meanX);
        EXPECT_EQ(shown(result.meanY), c.meanY);
        EXPECT_EQ(shown(result.sxx), c.sxx);
        EXPECT_EQ(shown(result.syy), c.syy);
        EXPECT_EQ(shown(result.sxy), c.sxy);
        // For the swapped neighbours r is 77.5 / sqrt(82.5 * 82.5) = 0.939..., above both critical
        // values; for the digits of pi it is 22.5 / sqrt(82.5 * 54.9) = 0.334..., below both.
        EXPECT_EQ(shown(result.r), c.r);
        EXPECT_EQ(result.df, c.df);
        EXPECT_EQ(shown(result.rCritical01), c.rCritical01);
        EXPECT_EQ(shown(result.rCritical05), c.rCritical05);
        EXPECT_EQ(verdictName(result.verdict), verdictName(c.verdict));
        // A set with a defined r must leave the reason empty; the Undefined test checks the
        // opposite, a reason and no verdict.
        EXPECT_FALSE(result.undefinedReason);
    }
}

TEST(RTest, SmallSets)
{
    // The two critical values cross in this table: 1.96 / sqrt(n - 1) is above 2.576 / sqrt(n + 1)
    // for 2 and 3 pairs (1.96 against 1.487...) and below it from 4 pairs on (1.131... against
    // 1.152...). A verdict therefore can't assume that the 5 % value is the smaller one.
    struct Case
    {
        const char *name;
        int n;
        const char *rCritical01;
        const char *rCritical05;
        RTestVerdict verdictOfALine;
    };
    // Up to 4 pairs both critical values exceed 1, so even a perfect line is not correlated.
    const Case cases[] = {
        {"2 pairs", 2, "1.48725429343248", "1.96", RTestVerdict::NotCorrelated},
        {"3 pairs", 3, "1.288", "1.38592929112563", RTestVerdict::NotCorrelated},
        {"4 pairs", 4, "1.15202222200789", "1.13160652761167", RTestVerdict::NotCorrelated},
        {"5 pairs", 5, "1.05164759623491", "0.98", RTestVerdict::CorrelatedAt5Percent},
        {"6 pairs", 6, "0.973636482471769", "0.876538647179917",
         RTestVerdict::CorrelatedAt1Percent},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A falling line: r is -1 to the last digit shown, and only |r| is tested.
        const CorrelationTestResult result =
            computeCorrelationTest(pairsOf(range(1, c.n), range(c.n, 1)));
        EXPECT_EQ(result.df, c.n - 2);
        EXPECT_EQ(shown(result.r), "-1");
        EXPECT_EQ(shown(result.rCritical01), c.rCritical01);
        EXPECT_EQ(shown(result.rCritical05), c.rCritical05);
        // With |r| = 1 the verdict depends on the critical values alone: 5 pairs pass 0.98 but not
        // 1.051..., 6 pairs pass both 0.876... and 0.973....
        EXPECT_EQ(verdictName(result.verdict), verdictName(c.verdictOfALine));
    }
}

TEST(RTest, ROnCriticalValue)
{
    // Integer data with integer means make every sum exact, and sqrt(sxx * syy) an integer:
    // sxy = 49 over sqrt(10 * 250) = 50 gives the double nearest 0.98, which is 1.96 / 2 for
    // 5 pairs; sxy = 161 over sqrt(250 * 250) gives the double nearest 0.644, 2.576 / 4 for 15.
    const Values x5 = range(1, 5);
    // The mean is 20 and the deviations are -8, -7, 0, 4 and 11, so syy is 64 + 49 + 0 + 16 + 121
    // = 250, and against the x deviations -2 to 2 sxy is 16 + 7 + 0 + 4 + 22 = 49. Changing a
    // single value breaks the exact hit on the critical value.
    const Values y5{12, 13, 20, 24, 31};
    const Values x15{10, 14, 14, 4, 9, 5, 12, 6, 5, 9, 10, 7, 12, 14, 19};
    const Values y15{26, 18, 23, 15, 19, 16, 26, 12, 19, 16, 20, 21, 20, 25, 24};
    // Taking each value from 100 flips the sign of its deviation, so sxy and r change sign while
    // syy stays. The mean of 20 becomes 80 and the values remain small integers, which keeps the
    // sums as exact as before.
    const auto mirrored = [](const Values &values) {
        Values m;
        for (float v : values)
            m.push_back(100 - v);
        return m;
    };
    struct Case
    {
        const char *name;
        Values x;
        Values y;
        // Selects the critical value that |r| must hit. For 5 pairs only the 5 % value can be hit,
        // as the other is above 1; for 15 pairs r = 0.644 also passes the 5 % value of about
        // 0.524, and the stricter verdict has to win.
        bool on1Percent;
        RTestVerdict verdict;
    };
    const Case cases[] = {
        {"r = rCritical05, 5 pairs", x5, y5, false, RTestVerdict::CorrelatedAt5Percent},
        {"r = -rCritical05, 5 pairs", x5, mirrored(y5), false, RTestVerdict::CorrelatedAt5Percent},
        {"r = rCritical01, 15 pairs", x15, y15, true, RTestVerdict::CorrelatedAt1Percent},
        {"r = -rCritical01, 15 pairs", x15, mirrored(y15), true,
         RTestVerdict::CorrelatedAt1Percent},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const CorrelationTestResult result = computeCorrelationTest(pairsOf(c.x, c.y));
        const double critical = c.on1Percent ? result.rCritical01 : result.rCritical05;
        char text[64];
        // 17 significant digits tell any two different doubles apart, so a miss by one last bit is
        // visible in the failure text.
        std::snprintf(text, sizeof text, "%.17g vs %.17g", result.r, critical);
        // The comparison is exact on purpose: a tolerance would accept an r just under the
        // critical value, and the verdict below would then no longer test that the boundary itself
        // counts as correlated.
        EXPECT_TRUE(std::fabs(result.r) == critical) << text;
        EXPECT_EQ(verdictName(result.verdict), verdictName(c.verdict));
    }
}

TEST(RTest, VerdictBoundaries)
{
    // These are the critical values for 6 pairs, about 0.9736 and 0.8765. verdictFor takes plain
    // numbers, so r can be placed on a boundary or one double beside it without finding data that
    // produces it.
    const double c01 = 2.576 / std::sqrt(7.0);
    const double c05 = 1.96 / std::sqrt(5.0);
    // Steps to the neighbouring double towards zero, so the magnitude shrinks. Negating the result
    // gives the neighbour just inside a negative boundary: -below(c05) is slightly greater than
    // -c05.
    const auto below = [](double v) { return std::nextafter(v, 0.0); };
    const std::optional<RTestVerdict> at1 = RTestVerdict::CorrelatedAt1Percent;
    const std::optional<RTestVerdict> at5 = RTestVerdict::CorrelatedAt5Percent;
    const std::optional<RTestVerdict> notCorrelated = RTestVerdict::NotCorrelated;
    struct Case
    {
        const char *name;
        double r;
        double rCritical01;
        double rCritical05;
        // Optional because the last row expects no verdict: NaN compares false with every number,
        // so comparisons alone could not tell it from an r that is too small.
        std::optional<RTestVerdict> verdict;
    };
    const Case cases[] = {
        {"on rCritical01", c01, c01, c05, at1},
        {"one step below rCritical01", below(c01), c01, c05, at5},
        {"on -rCritical01", -c01, c01, c05, at1},
        {"on rCritical05", c05, c01, c05, at5},
        {"one step below rCritical05", below(c05), c01, c05, notCorrelated},
        {"one step above -rCritical05", -below(c05), c01, c05, notCorrelated},
        {"rCritical05 above rCritical01, both above 1", 1.0, 2.576 / 2, 1.96 / std::sqrt(2.0),
         notCorrelated},
        {"not a number", std::numeric_limits<double>::quiet_NaN(), c01, c05, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(verdictName(verdictFor(c.r, c.rCritical01, c.rCritical05)),
                  verdictName(c.verdict));
    }
}

TEST(RTest, Undefined)
{
    struct Case
    {
        const char *name;
        Values x;
        Values y;
        UndefinedReason reason;
        const char *meanX;
    };
    const Case cases[] = {
        {"no pairs", {}, {}, UndefinedReason::TooFewPairs, "0"},
        {"one pair", {2.5f}, {7}, UndefinedReason::TooFewPairs, "2.5"},
        // 0.1 + 0.1 + 0.1 leaves a remainder in the mean, so sxx is not 0: r would be noise.
        {"three x of 0.1", {0.1f, 0.1f, 0.1f}, {1, 2, 4}, UndefinedReason::XConstant, "0.1"},
        {"all y equal", range(1, 4), {0.7f, 0.7f, 0.7f, 0.7f}, UndefinedReason::YConstant, "2.5"},
        {"both constant: x is named", {3, 3}, {5, 5}, UndefinedReason::XConstant, "3"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const CorrelationTestResult result = computeCorrelationTest(pairsOf(c.x, c.y));
        // An empty optional is unequal to any reason, so this also fails when no reason was given.
        EXPECT_TRUE(result.undefinedReason == c.reason);
        EXPECT_EQ(verdictName(result.verdict), "none");
        EXPECT_EQ(result.n, static_cast<int>(c.x.size()));
        // df is n - 2 even where that is negative: -2 for no pairs and -1 for one.
        EXPECT_EQ(result.df, static_cast<int>(c.x.size()) - 2);
        EXPECT_EQ(shown(result.meanX), c.meanX);
        EXPECT_EQ(result.r, 0.0);
        // With no pairs 1.96 / sqrt(n - 1) would take the root of -1, and with one pair it would
        // divide by zero. Neither a NaN nor an infinity may reach the fields.
        for (double field : {result.meanX, result.meanY, result.sxx, result.syy, result.sxy,
                             result.rCritical01, result.rCritical05})
            EXPECT_TRUE(std::isfinite(field));
    }
}

// Pairs as read carry their widened values; the test and the counting must give the same bits
// as for the same singles built by hand (which they widen themselves), typed decimals included.
TEST(RTest, PairsAsReadGiveTheSameBits)
{
    // The lines alternate x and y, so the 18 lines make 9 pairs, the first being (0.1, 3.3).
    const std::vector<std::string> lines = {"0.1",   "3.3",  "0.2",    "1.7",   "0.3",    "2.9",
                                            "12.35", "0.07", "1E-05",  "4.1",   "99.99",  "100",
                                            "-2.5",  "0.3",  "1234.5", "45.67", "0.1234", "8"};
    const PairReadResult read = pairsFromLines(lines);
    ASSERT_TRUE(read.ok());
    // Every pair must carry its widened values here; otherwise both sets could take the same path
    // and the comparison would show nothing.
    ASSERT_EQ(read.pairs.widened, read.pairs.n);
    // Only n and the singles are copied. Copying the whole set would bring the widened values and
    // their count along, and the second calculation would not have to widen anything itself.
    PairSet byHand;
    byHand.n = read.pairs.n;
    byHand.x = read.pairs.x;
    byHand.y = read.pairs.y;
    ASSERT_EQ(byHand.widened, 0);

    const CorrelationTestResult a = computeCorrelationTest(read.pairs);
    const CorrelationTestResult b = computeCorrelationTest(byHand);
    // Comparing the bits is stricter than comparing doubles, which treats 0.0 and -0.0 as equal.
    for (const auto &[name, u, v] :
         {std::tuple{"meanX", a.meanX, b.meanX}, std::tuple{"meanY", a.meanY, b.meanY},
          std::tuple{"sxx", a.sxx, b.sxx}, std::tuple{"syy", a.syy, b.syy},
          std::tuple{"sxy", a.sxy, b.sxy}, std::tuple{"r", a.r, b.r}})
        EXPECT_EQ(bitCast<std::uint64_t>(u), bitCast<std::uint64_t>(v)) << name;
    // The widened values are the designed widening of each single, not its bits.
    EXPECT_EQ(read.pairs.wideX[1], 0.1);
    // The fifth pair's x is the ninth line. A plain conversion of that single to double would give
    // about 9.99999974737875E-06, not the double nearest 1E-05.
    EXPECT_EQ(read.pairs.wideX[5], 1E-05);

    // The pairs with x = -2.5 and x = 1234.5 fall outside the x range. Of the other seven, six
    // land in class (1,1), and (99.99, 100) lands in (5,5), with its y on the maximum.
    FrequencyTable counted;
    FrequencyTable countedByHand;
    countFrequencies(XRange{0, 100}, YRange{0, 100}, read.pairs, counted);
    countFrequencies(XRange{0, 100}, YRange{0, 100}, byHand, countedByHand);
    for (int i = 1; i <= kClassCount; ++i)
        for (int j = 1; j <= kClassCount; ++j)
            EXPECT_EQ(counted.count(i, j), countedByHand.count(i, j)) << i << ", " << j;
}
