// The exact r-test against published tables: critical r, p-values of t, Fisher's interval, the
// figures of whole data sets (including where the designed verdict differs) and their bits.
#include "stats/exact_inference.h"

#include "data/bit_pattern.h"

#include "pairs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <utility>
#include <vector>

using namespace soukan;

// Tables print four decimals: a figure matches when it rounds to the printed one.
#define EXPECT_4DP(actual, expected) EXPECT_NEAR(actual, expected, 5e-5)

// A critical r follows from the critical t as t / sqrt(df + t * t). With df 10 at 5 % that is
// 2.228 / sqrt(10 + 4.964) = 0.5760, the value in the third row. The df is the number of pairs
// less two, so df 1 stands for three pairs.
TEST(ExactRTest, CriticalR)
{
    struct Case
    {
        int df;
        double at5;
        double at1;
    };
    // clang-format off
    const Case cases[] = {
        {1,  0.9969, 0.9999},
        {3,  0.8783, 0.9587},
        {10, 0.5760, 0.7079},
        {30, 0.3494, 0.4487},
        {58, 0.2542, 0.3301},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE("df " + std::to_string(c.df));
        // The level covers both tails together: 0.05 leaves 2.5 % on each side, which is why these
        // limits belong to the same t as the p of 0.0500 in the next test.
        EXPECT_4DP(criticalR(c.df, 0.05), c.at5);
        EXPECT_4DP(criticalR(c.df, 0.01), c.at1);
    }
}

// The p counts both tails, so the sign of t must not matter, t 0 gives the whole probability of 1,
// and df 1 can be checked by hand: 1 - 2 * atan(1) / pi = 0.5.
TEST(ExactRTest, TwoSidedP)
{
    // A perfect correlation has an infinite t. Its p must come out as 0 and not as NaN.
    const double inf = std::numeric_limits<double>::infinity();
    struct Case
    {
        const char *name;
        double t;
        int df;
        double p;
    };
    // clang-format off
    const Case cases[] = {
        {"t 1, df 1: half of the Cauchy", 1.0,    1,  0.5},
        {"t 12.706, df 1",                12.706, 1,  0.0500},
        {"t 3, df 5",                     3.0,    5,  0.0301},
        {"t 2, df 10",                    2.0,    10, 0.0734},
        {"t -2, df 10: two-sided",        -2.0,   10, 0.0734},
        {"t 2.228, df 10",                2.228,  10, 0.0500},
        {"t 0",                           0.0,    10, 1.0},
        {"infinite t",                    inf,    3,  0.0},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_4DP(twoSidedP(c.t, c.df), c.p);
    }
}

// These are 95 % limits: atanh(r) plus and minus 1.96 / sqrt(n - 3), taken back through tanh. For
// r 0.6 and n 30 that is 0.6931 -+ 0.3772, giving 0.3058 and 0.7896. At r 1 or -1 atanh is
// infinite, so the interval has to close to the point r itself.
TEST(ExactRTest, FisherInterval)
{
    struct Case
    {
        const char *name;
        double r;
        int n;
        double lower;
        double upper;
    };
    // clang-format off
    const Case cases[] = {
        {"r 0.6, n 30",     0.6,  30, 0.3058,  0.7896},
        {"r 0.7, n 50",     0.7,  50, 0.5237,  0.8188},
        {"r -0.7, n 50",    -0.7, 50, -0.8188, -0.5237},
        {"r 1 is a point",  1.0,  5,  1.0,     1.0},
        {"r -1 is a point", -1.0, 5,  -1.0,    -1.0},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const RhoInterval interval = fisherInterval(c.r, c.n);
        // Lower stays the smaller number for a negative r too: turning 0.7 into -0.7 negates both
        // limits and swaps them.
        EXPECT_4DP(interval.lower, c.lower);
        EXPECT_4DP(interval.upper, c.upper);
    }
}

// The desktop and the browser edition show these figures to fifteen digits: every build of the
// core gives them to the bit (this test runs natively and as WebAssembly), since it brings its
// own elementary functions and Boost.Math works in plain doubles on both.
TEST(ExactRTest, SameBitsOnEveryBuild)
{
    // The expected words pin the computed result, not the ideal one. The first row is 0.5 in
    // theory, yet its word is the next double above 0.5, so even a more accurate formula fails
    // here until the words are changed with it.
    struct P
    {
        double t;
        int df;
        std::uint64_t p;
    };
    // clang-format off
    const P ps[] = {
        {1.0,    1,  0x3fe0000000000001ULL},
        {2.0,    2,  0x3fc77d0a3fcf4f08ULL},
        {3.0,    5,  0x3f9ed256556a4a29ULL},
        {2.228,  10, 0x3fa99b2498bd301aULL},
        {1.7,    13, 0x3fbce80c9bf4eb4dULL},
        {12.706, 7,  0x3ed227b51d9a39c6ULL},
        {0.5,    58, 0x3fe3ce9391d31561ULL},
        {7.0,    30, 0x3e77cf63a17c2032ULL},
    };
    // clang-format on
    for (const P &c : ps) {
        SCOPED_TRACE("t " + std::to_string(c.t) + ", df " + std::to_string(c.df));
        // Comparing the words as integers allows no tolerance and also tells 0.0 from -0.0.
        EXPECT_EQ(bitCast<std::uint64_t>(twoSidedP(c.t, c.df)), c.p);
    }
    struct C
    {
        int df;
        std::uint64_t at5;
        std::uint64_t at1;
    };
    // clang-format off
    const C cs[] = {
        {1,  0x3fefe6bf2e2660afULL, 0x3feffefd47916313ULL},
        {3,  0x3fec1b5b549441f4ULL, 0x3feeadf507bdfb55ULL},
        {10, 0x3fe26e73df3a4d4cULL, 0x3fe6a703cb46a5e1ULL},
        {30, 0x3fd65c1404dd55f5ULL, 0x3fdcb77b240b23daULL},
        {57, 0x3fd068583d4673f6ULL, 0x3fd54d54a65a8725ULL},
        {58, 0x3fd044e20d1e2f9aULL, 0x3fd5206b971d21daULL},
    };
    // clang-format on
    for (const C &c : cs) {
        SCOPED_TRACE("df " + std::to_string(c.df));
        EXPECT_EQ(bitCast<std::uint64_t>(criticalR(c.df, 0.05)), c.at5);
        EXPECT_EQ(bitCast<std::uint64_t>(criticalR(c.df, 0.01)), c.at1);
    }
    // A leading 0xb marks a negative limit. With r 0 the two limits differ in the sign bit alone,
    // and n 4 is the smallest count that leaves n - 3 above zero.
    struct F
    {
        double r;
        int n;
        std::uint64_t lower;
        std::uint64_t upper;
    };
    // clang-format off
    const F fs[] = {
        {0.9,   5,  0x3fb60ac6d97247abULL, 0x3fefca3d7936918eULL},
        {-0.45, 12, 0xbfea0a36cde0054aULL, 0x3fc56198794fcaafULL},
        {0.2,   60, 0xbfad162c07e578c6ULL, 0x3fdba5a9e1a98c27ULL},
        {0.0,   4,  0xbfeec139b286984bULL, 0x3feec139b286984bULL},
    };
    // clang-format on
    for (const F &c : fs) {
        SCOPED_TRACE("r " + std::to_string(c.r) + ", n " + std::to_string(c.n));
        const RhoInterval interval = fisherInterval(c.r, c.n);
        EXPECT_EQ(bitCast<std::uint64_t>(interval.lower), c.lower);
        EXPECT_EQ(bitCast<std::uint64_t>(interval.upper), c.upper);
    }
}

// Each set runs through the exact and the designed test, which must agree on r, n and df but may
// differ in the verdict. For r 0.9 with 5 pairs, t = 0.9 * sqrt(3 / 0.19) = 3.5762, and 0.9 lies
// between the critical 0.8783 and 0.9587 for df 3, hence significant at 5 % only.
TEST(ExactRTest, DataSets)
{
    const double inf = std::numeric_limits<double>::infinity();
    const auto at1 = RTestVerdict::CorrelatedAt1Percent;
    const auto at5 = RTestVerdict::CorrelatedAt5Percent;
    const auto none = RTestVerdict::NotCorrelated;
    struct Case
    {
        const char *name;
        Values x;
        // Needs at least as many values as x, because pairsOf takes the count from x and reads y
        // at the same indices.
        Values y;
        double t;
        double p;
        RTestVerdict verdict;
        RTestVerdict designedVerdict;
        // When false, lower and upper are fillers that no check reads. Three pairs are such a
        // case, since n - 3 is zero.
        bool hasInterval;
        double lower;
        double upper;
    };
    const Case cases[] = {
        // A perfect line of five points: exactly significant at 1 %, the designed limits say 5 %.
        {"y = 3x - 7", range(1, 5), {-4, -1, 2, 5, 8}, inf, 0.0, at1, at5, true, 1.0, 1.0},
        // r = 0.9 with 5 pairs: p is about 0.04, while |r| stays below the designed 0.98.
        {"r 0.9, 5 pairs",
         range(1, 5),
         {1, 2, 4, 3, 5},
         3.5762,
         0.0374,
         at5,
         none,
         true,
         0.0861,
         0.9934},
        {"swapped neighbours",
         range(1, 10),
         {2, 1, 4, 3, 6, 5, 8, 7, 10, 9},
         7.75,
         0.0001,
         at1,
         at1,
         true,
         0.7582,
         0.9859},
        {"digits of pi",
         range(1, 10),
         {3, 1, 4, 1, 5, 9, 2, 6, 5, 3},
         1.0034,
         0.3451,
         none,
         none,
         true,
         -0.3740,
         0.7963},
        {"3 pairs: no interval",
         range(1, 3),
         {1, 3, 2},
         0.5774,
         0.6667,
         none,
         none,
         false,
         0.0,
         0.0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const PairSet pairs = pairsOf(c.x, c.y);
        const CorrelationTestResult designed = computeCorrelationTest(pairs);
        const ExactRTestResult result = computeExactRTest(pairs);

        EXPECT_FALSE(result.undefinedReason);
        EXPECT_TRUE(result.hasTTest);
        EXPECT_EQ(result.n, designed.n);
        EXPECT_EQ(result.df, designed.df);
        // Compares bytes, so r has to be the designed test's very double; == would let 0.0 pass
        // for -0.0.
        EXPECT_EQ(std::memcmp(&result.r, &designed.r, sizeof(double)), 0);
        EXPECT_EQ(result.rSquared, designed.r * designed.r);
        // The difference of two infinities is NaN, so a tolerance is no measure for the perfect
        // line; equality also checks the sign of the infinity.
        if (std::isinf(c.t)) {
            EXPECT_EQ(result.t, c.t);
        } else {
            EXPECT_4DP(result.t, c.t);
        }
        EXPECT_4DP(result.p, c.p);
        EXPECT_EQ(result.rCritical05, criticalR(result.df, 0.05));
        EXPECT_EQ(result.rCritical01, criticalR(result.df, 0.01));
        EXPECT_TRUE(result.verdict == c.verdict);
        EXPECT_TRUE(designed.verdict == c.designedVerdict);
        // ASSERT leaves the test at once, because the lines below dereference the interval and
        // that is undefined when it is empty. Any sets still to come are then not run.
        ASSERT_EQ(result.interval.has_value(), c.hasInterval);
        if (c.hasInterval) {
            EXPECT_4DP(result.interval->lower, c.lower);
            EXPECT_4DP(result.interval->upper, c.upper);
        }
        // The line passes through the means, and its slope carries r's sign.
        EXPECT_DOUBLE_EQ(result.intercept + result.slope * designed.meanX, designed.meanY);
        EXPECT_EQ(result.slope > 0, result.r > 0);
    }
}

TEST(ExactRTest, TwoPairsHaveALineButNoTest)
{
    // Exact data: y = 3x - 7 through two points and through five gives a and b to the bit.
    for (const Values &x : {Values{1, 3}, range(1, 5)}) {
        // The y values are small whole numbers, which a float holds exactly, so the fitted line
        // can be compared without a tolerance.
        Values y;
        for (float v : x)
            y.push_back(3 * v - 7);
        const ExactRTestResult result = computeExactRTest(pairsOf(x, y));
        EXPECT_EQ(result.intercept, -7.0);
        EXPECT_EQ(result.slope, 3.0);
        EXPECT_EQ(result.hasTTest, x.size() > 2);
    }
    // The points (1, 8) and (3, 2) give r = -6 / sqrt(2 * 18) = -1 exactly, but two pairs leave df
    // 0 and so no t distribution to test against.
    const ExactRTestResult two = computeExactRTest(pairsOf(Values{1, 3}, Values{8, 2}));
    EXPECT_EQ(two.df, 0);
    EXPECT_EQ(two.r, -1.0);
    EXPECT_FALSE(two.verdict);
    EXPECT_FALSE(two.interval);
    // This 0 means that no p was computed, not that the result is highly significant. Callers have
    // to look at hasTTest before they read p or the critical values.
    EXPECT_EQ(two.p, 0.0);
    EXPECT_EQ(two.rCritical05, 0.0);
}

TEST(ExactRTest, UndefinedFollowsTheDesignedTest)
{
    // In turn: no pairs, a single pair, a constant x and a constant y. In the last two one spread
    // is zero, so r would be a division by zero.
    const std::vector<std::pair<Values, Values>> sets{
        {{}, {}}, {{2}, {7}}, {{0.1f, 0.1f, 0.1f}, {1, 2, 4}}, {range(1, 4), {5, 5, 5, 5}}};
    for (const auto &[x, y] : sets) {
        const PairSet pairs = pairsOf(x, y);
        const ExactRTestResult result = computeExactRTest(pairs);
        // Checked before the comparison below, which two missing reasons would also satisfy.
        EXPECT_TRUE(result.undefinedReason);
        EXPECT_TRUE(result.undefinedReason == computeCorrelationTest(pairs).undefinedReason);
        EXPECT_TRUE(!result.hasTTest && !result.verdict && !result.interval);
        // A constant x has no finite slope, so the field must hold plain 0 here and not infinity
        // or NaN.
        EXPECT_EQ(result.slope, 0.0);
    }
}
