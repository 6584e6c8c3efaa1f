// The r-test in plain double arithmetic, in the order that fixes every rounding.
#include "stats/pearson.h"

#include "data/pair_set.h"

#include <array>
#include <cmath>

namespace soukan {

std::optional<RTestVerdict> verdictFor(double r, double rCritical01, double rCritical05)
{
    const double a = std::fabs(r);
    if (a >= rCritical01)
        return RTestVerdict::CorrelatedAt1Percent;
    if (a >= rCritical05 && a < rCritical01)
        return RTestVerdict::CorrelatedAt5Percent;
    if (a < rCritical05)
        return RTestVerdict::NotCorrelated;
    return std::nullopt;
}

namespace {

// Equality of the widened values: their mean can still leave a remainder in the sums.
bool allEqual(const std::array<double, PairSet::kMaxPairs + 1> &values, int n)
{
    for (int k = 2; k <= n; ++k) {
        if (values[static_cast<std::size_t>(k)] != values[1])
            return false;
    }
    return true;
}

} // namespace

CorrelationTestResult computeCorrelationTest(const PairSet &pairs)
{
    // The pairs as read carry their widened values; a set built value by value gets them here.
    if (pairs.widened != pairs.n)
        return computeCorrelationTest(withWidenedPairs(pairs));
    const auto &X = pairs.wideX;
    const auto &Y = pairs.wideY;

    CorrelationTestResult result;
    const int n = pairs.n;
    result.n = n;
    result.df = n - 2;

    if (n < 2) {
        if (n == 1) {
            result.meanX = X[1];
            result.meanY = Y[1];
        }
        result.undefinedReason = UndefinedReason::TooFewPairs;
        return result;
    }

    double sumX = 0.0;
    double sumY = 0.0;
    for (int k = 1; k <= n; ++k) {
        const auto i = static_cast<std::size_t>(k);
        sumX += X[i];
        sumY += Y[i];
    }
    result.meanX = sumX / n;
    result.meanY = sumY / n;

    double sxx = 0.0;
    double syy = 0.0;
    double sxy = 0.0;
    for (int k = 1; k <= n; ++k) {
        const auto i = static_cast<std::size_t>(k);
        sxx += (X[i] - result.meanX) * (X[i] - result.meanX);
        syy += (Y[i] - result.meanY) * (Y[i] - result.meanY);
        sxy += (X[i] - result.meanX) * (Y[i] - result.meanY);
    }
    result.sxx = sxx;
    result.syy = syy;
    result.sxy = sxy;

    // The two-sided 1 % and 5 % normal points as the decimals 2.576 and 1.96, over different
    // divisors (df + 3 and df + 1): the printed critical values depend on both to the last digit.
    result.rCritical01 = 2.576 / std::sqrt(static_cast<double>(result.df + 3));
    result.rCritical05 = 1.96 / std::sqrt(static_cast<double>(result.df + 1));

    if (allEqual(X, n)) {
        result.undefinedReason = UndefinedReason::XConstant;
        return result;
    }
    if (allEqual(Y, n)) {
        result.undefinedReason = UndefinedReason::YConstant;
        return result;
    }

    result.r = sxy / std::sqrt(sxx * syy);
    result.verdict = verdictFor(result.r, result.rCritical01, result.rCritical05);
    return result;
}

} // namespace soukan
