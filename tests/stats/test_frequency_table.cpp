// The correlation table counts and class bounds, as tables of ranges and pairs.
//
// The rule under test: a class bound is the number its label shows. A(i) and xmax count as
// their 15-digit texts, B(j) and ymax as their 7-digit texts; class i holds
// lower(i) <= X < lower(i + 1), class 5 holds lower(5) <= X <= max, on both axes alike.
#include "data/conversions.h"
#include "data/digits.h"
#include "stats/frequency_table.h"

#include "pairs.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>

using namespace soukan;

namespace {

// The non-zero cells as "(i,j)=count", x class first, in reading order.
std::string nonZeroCells(const FrequencyTable &table)
{
    std::string cells;
    for (int i = 1; i <= kClassCount; ++i) {
        for (int j = 1; j <= kClassCount; ++j) {
            if (table.count(i, j) != 0)
                cells += (cells.empty() ? "(" : " (") + std::to_string(i) + "," +
                         std::to_string(j) + ")=" + std::to_string(table.count(i, j));
        }
    }
    return cells;
}

int total(const FrequencyTable &table)
{
    int sum = 0;
    for (int i = 1; i <= kClassCount; ++i) {
        for (int j = 1; j <= kClassCount; ++j)
            sum += table.count(i, j);
    }
    return sum;
}

std::string counted(double xmin, double xmax, float ymin, float ymax, const PairSet &pairs)
{
    FrequencyTable table;
    countFrequencies({xmin, xmax}, {ymin, ymax}, pairs, table);
    return nonZeroCells(table);
}

// The labels' numbers: the lower bounds of classes 1 to 5 and the maximum.
std::string xLabels(const ClassBounds &b)
{
    std::string parts;
    for (std::size_t i = 1; i <= kClassCount; ++i)
        parts += formatSignificant(b.a[i], kDoubleDigits) + " ";
    return parts + "| " + formatSignificant(b.xmax, kDoubleDigits);
}

std::string yLabels(const ClassBounds &b)
{
    std::string parts;
    for (std::size_t j = 1; j <= kClassCount; ++j)
        parts += formatSignificant(b.b[j], kSingleDigits) + " ";
    return parts + "| " + formatSignificant(b.ymax, kSingleDigits);
}

} // namespace

TEST(FrequencyTable, Counts)
{
    struct Case
    {
        const char *name;
        double xmin;
        double xmax;
        float ymin;
        float ymax;
        Points pairs;
        const char *cells;
    };
    const Case cases[] = {
        {"0-100 by 0-50",
         0.0,
         100.0,
         0.0f,
         50.0f,
         {{0, 0}, {19.9, 9.9}, {20, 10}, {100, 50}, {100, 49}},
         "(1,1)=2 (2,2)=1 (5,5)=2"},
        {"x on xmax, y in class 1", 0.0, 100.0, 0.0f, 50.0f, {{100, 5}}, "(5,1)=1"},
        {"above ymax, below xmin", 0.0, 100.0, 0.0f, 50.0f, {{50, 60}, {-1, 10}}, ""},
        {"just outside both ends",
         0.0,
         100.0,
         0.0f,
         50.0f,
         {{-0.000001, 1}, {100.0001, 1}, {1, -0.000001}, {1, 50.00001}},
         ""},
        {"no pairs", 0.0, 100.0, 0.0f, 50.0f, {}, ""},
        {"60 pairs at the origin", 0.0, 100.0, 0.0f, 50.0f, Points(60, {0, 0}), "(1,1)=60"},

        // h is the single nearest 0.2, a little above 0.2, and 3 w is a little above 0.6: a value
        // typed on a bound still lands in the class whose label starts with it, on both axes.
        {"x 0.2 on a bound", 0.0, 1.0, 0.0f, 1.0f, {{0.2, 0.5}}, "(2,3)=1"},
        {"y 0.2 in 0.2～", 0.0, 1.0, 0.0f, 1.0f, {{0.5, 0.2}}, "(3,2)=1"},
        {"x 0.6 in 0.6～", 0.0, 1.0, 0.0f, 1.0f, {{0.6, 0.1}}, "(4,1)=1"},
        {"y 0.8 counted once, in 0.8～1", 0.0, 1.0, 0.0f, 1.0f, {{0.5, 0.8}}, "(3,5)=1"},
        {"y -0.2 counted once, in -0.2～0", 0.0, 1.0, -1.0f, 0.0f, {{0.5, -0.2}}, "(3,5)=1"},
        {"y on ymin 0.1 counted",
         0.0,
         1.0,
         0.1f,
         0.6f,
         {{0.5, 0.1}, {0.5, 0.6}},
         "(3,1)=1 (3,5)=1"},
        {"every bound of 0-1 by 0-1",
         0.0,
         1.0,
         0.0f,
         1.0f,
         {{0, 0}, {0.2, 0.2}, {0.4, 0.4}, {0.6, 0.6}, {0.8, 0.8}, {1, 1}},
         "(1,1)=1 (2,2)=1 (3,3)=1 (4,4)=1 (5,5)=2"},
        {"every bound of 0-1 by -1-0",
         0.0,
         1.0,
         -1.0f,
         0.0f,
         {{0, -1}, {0.2, -0.8}, {0.4, -0.6}, {0.6, -0.4}, {0.8, -0.2}, {1, 0}},
         "(1,1)=1 (2,2)=1 (3,3)=1 (4,4)=1 (5,5)=2"},
        {"every bound of 0.3-1.8 by 0.3-1.8",
         0.3,
         1.8,
         0.3f,
         1.8f,
         {{0.3, 0.3}, {0.6, 0.6}, {0.9, 0.9}, {1.2, 1.2}, {1.5, 1.5}, {1.8, 1.8}},
         "(1,1)=1 (2,2)=1 (3,3)=1 (4,4)=1 (5,5)=2"},
        {"xmax = xmin",
         5.0,
         5.0,
         0.0f,
         10.0f,
         {{5, 1}, {5, 9}, {5, 10}, {4, 1}},
         "(5,1)=1 (5,5)=2"},
        {"ymax = ymin",
         0.0,
         10.0,
         3.0f,
         3.0f,
         {{1, 3}, {1, 2}, {9, 3}, {9, 3.1}},
         "(1,5)=1 (5,5)=1"},
        {"all four ranges 0", 0.0, 0.0, 0.0f, 0.0f, {{0, 0}, {0, 1}, {1, 0}, {0, 0}}, "(5,5)=2"},
        {"x reversed", 10.0, 0.0, 0.0f, 10.0f, {{0, 0}, {5, 5}, {10, 10}, {2, 8}}, ""},
        {"y reversed", 0.0, 10.0, 10.0f, 0.0f, {{0, 0}, {5, 5}, {10, 10}, {2, 8}}, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(counted(c.xmin, c.xmax, c.ymin, c.ymax, pairsOf(c.pairs)), c.cells);
    }
}

TEST(FrequencyTable, EveryCountStartsFromZero)
{
    const XRange x{0, 100};
    const YRange y{0, 50};
    const PairSet data = pairsOf(Points{{0, 0}, {50, 25}, {100, 50}});
    FrequencyTable table;
    countFrequencies(x, y, data, table);
    const std::string first = nonZeroCells(table);
    EXPECT_EQ(first, "(1,1)=1 (3,3)=1 (5,5)=1");
    countFrequencies(x, y, data, table);
    EXPECT_EQ(nonZeroCells(table), first);
    countFrequencies(x, y, PairSet{}, table);
    EXPECT_EQ(nonZeroCells(table), "");
}

TEST(FrequencyTable, Bounds)
{
    struct Case
    {
        const char *name;
        double xmin;
        double xmax;
        float ymin;
        float ymax;
        const char *xLabels;
        const char *yLabels;
        const char *a4;
        const char *b5;
    };
    const Case cases[] = {
        // a4 and b5 with 17 digits: the bounds themselves, before their labels round them.
        {"0-100 by 0-50", 0.0, 100.0, 0.0f, 50.0f, "0 20 40 60 80 | 100", "0 10 20 30 40 | 50",
         "60", "40"},
        {"0-1 by 0-1", 0.0, 1.0, 0.0f, 1.0f, "0 0.2 0.4 0.6 0.8 | 1", "0 0.2 0.4 0.6 0.8 | 1",
         "0.60000000000000009", "0.80000001192092896"},
        // -1 + 4 h in single arithmetic, exact, where the single nearest -0.2 would be
        // -0.20000000298023224.
        {"0-1 by -1-0", 0.0, 1.0, -1.0f, 0.0f, "0 0.2 0.4 0.6 0.8 | 1",
         "-1 -0.8 -0.6 -0.4 -0.2 | 0", "0.60000000000000009", "-0.19999998807907104"},
        {"reversed", 10.0, 0.0, 10.0f, 0.0f, "10 8 6 4 2 | 0", "10 8 6 4 2 | 0", "4", "2"},
        {"all 0", 0.0, 0.0, 0.0f, 0.0f, "0 0 0 0 0 | 0", "0 0 0 0 0 | 0", "0", "0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const ClassBounds b = classBounds({c.xmin, c.xmax}, {c.ymin, c.ymax});
        EXPECT_EQ(xLabels(b), c.xLabels);
        EXPECT_EQ(yLabels(b), c.yLabels);
        EXPECT_EQ(formatSignificant(b.a[4], 17), c.a4);
        EXPECT_EQ(formatSignificant(b.b[5], 17), c.b5);
    }
}

// Random typed ranges (sometimes reversed or empty) and typed pairs, many of them on a class
// bound: a pair inside both typed ranges is counted exactly once, any other pair nowhere, and
// the table of all pairs is the sum of the tables of each pair alone.
TEST(FrequencyTable, EachPairCountedOnceOrNowhere)
{
    std::mt19937 random(20240917);
    const auto uniform = [&random](int from, int to) {
        return std::uniform_int_distribution<int>(from, to)(random);
    };
    // A decimal of up to 4 digits with 0 to 3 places, as a user types it.
    const auto typed = [&](int from, int to) {
        static const double scale[] = {1, 10, 100, 1000};
        return formatSignificant(uniform(from, to) / scale[uniform(0, 3)], kSingleDigits);
    };
    const auto dataValue = [](const std::string &text) { return parseDataValue(text).value; };

    for (int round = 0; round < 3000; ++round) {
        const std::string xminText = typed(-999, 999);
        const std::string yminText = typed(-999, 999);
        const int shape = uniform(0, 9);
        const std::string xmaxText =
            shape == 0   ? xminText
            : shape == 1 ? typed(-999, 999)
                         : formatSignificant(parseAxisValue(xminText) + uniform(1, 999) / 100.0,
                                             kSingleDigits);
        const std::string ymaxText =
            shape == 2   ? yminText
            : shape == 3 ? typed(-999, 999)
                         : formatSignificant(parseAxisValue(yminText) + uniform(1, 999) / 100.0,
                                             kSingleDigits);
        const XRange x{parseAxisValue(xminText), parseAxisValue(xmaxText)};
        const YRange y{*toSingleRange(parseAxisValue(yminText)),
                       *toSingleRange(parseAxisValue(ymaxText))};
        const ClassBounds b = classBounds(x, y);

        // Values on a bound as its label shows it, on the maximum, or anywhere near the range.
        const auto pick = [&](bool onX) {
            const int choice = uniform(0, 7);
            if (choice >= 1 && choice <= kClassCount) {
                const auto c = static_cast<std::size_t>(choice);
                return dataValue(formatSignificant(onX ? b.a[c] : b.b[c], kSingleDigits));
            }
            if (choice == kClassCount + 1)
                return dataValue(onX ? xmaxText : ymaxText);
            const double low = onX ? x.min : y.min;
            return dataValue(formatSignificant(low + uniform(-200, 1200) / 100.0, kSingleDigits));
        };

        PairSet all;
        FrequencyTable sum;
        for (int k = 1; k <= PairSet::kMaxPairs; ++k) {
            const float px = pick(true);
            const float py = pick(false);
            all.x[k] = px;
            all.y[k] = py;
            all.n = k;
            PairSet one;
            one.n = 1;
            one.x[1] = px;
            one.y[1] = py;
            FrequencyTable table;
            countFrequencies(x, y, one, table);
            const double X = widenSingle(px);
            const double Y = widenSingle(py);
            const bool inside =
                x.min <= X && X <= x.max && widenSingle(y.min) <= Y && Y <= widenSingle(y.max);
            char pair[64];
            std::snprintf(pair, sizeof pair, "pair (%.9g, %.9g)", X, Y);
            ASSERT_EQ(total(table), inside ? 1 : 0)
                << "x " << xminText << "～" << xmaxText << ", y " << yminText << "～" << ymaxText
                << ", " << pair;
            for (int i = 1; i <= kClassCount; ++i) {
                for (int j = 1; j <= kClassCount; ++j) {
                    if (table.count(i, j) != 0)
                        sum.add(i, j);
                }
            }
        }
        FrequencyTable table;
        countFrequencies(x, y, all, table);
        EXPECT_EQ(nonZeroCells(table), nonZeroCells(sum));
    }
}
