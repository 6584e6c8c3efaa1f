// The r-test: Pearson's r of the pairs, the approximate 1 % and 5 % critical values and the
// verdict.
#pragma once

#include "data/pair_set.h"

#include <optional>

namespace soukan {

// In the order in which the tests are made.
enum class RTestVerdict
{
    CorrelatedAt1Percent, // |r| reaches rCritical01
    CorrelatedAt5Percent, // |r| reaches rCritical05 but not rCritical01
    NotCorrelated,        // |r| stays below rCritical05
};

// Why r does not exist for a data set.
enum class UndefinedReason
{
    TooFewPairs, // n is 0 or 1
    XConstant,   // all x values are equal (checked before y)
    YConstant,   // all y values are equal
};

// A report must not be written from a result whose undefinedReason is set: the window shows a
// message instead. Such a result has no verdict and r = 0, and every field stays finite:
// below 2 pairs the sums are 0, the means are those of the one pair (0 without pairs) and both
// critical values are 0, since their divisors vanish; with a constant axis the sums and the
// critical values are computed as usual, but r is never the quotient of the rounding
// remainders that the sums can hold (three x of 0.1 leave a remainder in sxx).
struct CorrelationTestResult
{
    int n = 0;
    int df = 0; // n - 2, negative below 2 pairs
    double meanX = 0.0;
    double meanY = 0.0;
    double sxx = 0.0;
    double syy = 0.0;
    double sxy = 0.0;
    double r = 0.0; // with its sign
    double rCritical01 = 0.0;
    double rCritical05 = 0.0;
    std::optional<RTestVerdict> verdict;
    std::optional<UndefinedReason> undefinedReason;
};

// Every value takes part through widenSingle, so a typed 0.1 counts as the double nearest 0.1.
// The sums run in ascending pair order, x before y, and r uses one square root of sxx * syy:
// the figures a report shows depend on that order to the last digit.
CorrelationTestResult computeCorrelationTest(const PairSet &pairs);

// The three tests in order, each with >=, on |r|: reaching a critical value exactly counts as
// reaching it. No verdict when r is not a number.
std::optional<RTestVerdict> verdictFor(double r, double rCritical01, double rCritical05);

} // namespace soukan
