// The exact r-test on Boost.Math's distributions, from the designed test's sums.
#include "stats/exact_inference.h"

// The same bits in both editions. Boost.Math works in plain doubles: by default it would
// promote them to long double, which is 80 bits on the desktop and 128 in WebAssembly.
#define BOOST_MATH_PROMOTE_DOUBLE_POLICY false
// And it sums the Lanczos series of the gamma function in the same order everywhere: on x86 it
// would take its SSE2 form, whose other order of additions differs in the last bit. This is the
// program's only file that includes Boost.Math, so no other sees that form. The elementary
// functions it calls are the core's own (third_party/musl-math).
#pragma push_macro("__SSE2__")
#undef __SSE2__
#include <boost/math/special_functions/lanczos.hpp>
#pragma pop_macro("__SSE2__")
#include <boost/math/distributions/normal.hpp>
#include <boost/math/distributions/students_t.hpp>

#include <cmath>
#include <limits>

namespace soukan {
namespace {

using StudentsT = boost::math::students_t_distribution<double>;
using Normal = boost::math::normal_distribution<double>;

} // namespace

double twoSidedP(double t, int df)
{
    if (std::isinf(t))
        return 0.0;
    const StudentsT distribution(df);
    return 2.0 * boost::math::cdf(boost::math::complement(distribution, std::fabs(t)));
}

double criticalR(int df, double level)
{
    const StudentsT distribution(df);
    const double tc = boost::math::quantile(boost::math::complement(distribution, level / 2.0));
    return tc / std::sqrt(df + tc * tc);
}

RhoInterval fisherInterval(double r, int n)
{
    if (std::fabs(r) >= 1.0)
        return {r, r};
    const double z975 = boost::math::quantile(boost::math::complement(Normal(), 0.025));
    const double z = std::atanh(r);
    const double half = z975 / std::sqrt(static_cast<double>(n - 3));
    return {std::tanh(z - half), std::tanh(z + half)};
}

ExactRTestResult computeExactRTest(const PairSet &pairs)
{
    const CorrelationTestResult designed = computeCorrelationTest(pairs);
    ExactRTestResult result;
    result.n = designed.n;
    result.df = designed.df;
    result.undefinedReason = designed.undefinedReason;
    if (designed.undefinedReason)
        return result;

    result.r = designed.r;
    result.rSquared = designed.r * designed.r;
    result.slope = designed.sxy / designed.sxx;
    result.intercept = designed.meanY - result.slope * designed.meanX;
    if (result.df < 1)
        return result;

    // Rounding can carry |r| a step past 1 for a perfect line; 1 - r^2 would then be negative.
    const bool perfect = std::fabs(designed.r) >= 1.0;
    result.hasTTest = true;
    result.t = perfect ? std::copysign(std::numeric_limits<double>::infinity(), designed.r)
                       : designed.r * std::sqrt(static_cast<double>(result.df)) /
                             std::sqrt(1.0 - result.rSquared);
    result.p = twoSidedP(result.t, result.df);
    result.rCritical01 = criticalR(result.df, 0.01);
    result.rCritical05 = criticalR(result.df, 0.05);
    if (result.p < 0.01)
        result.verdict = RTestVerdict::CorrelatedAt1Percent;
    else if (result.p < 0.05)
        result.verdict = RTestVerdict::CorrelatedAt5Percent;
    else
        result.verdict = RTestVerdict::NotCorrelated;
    if (result.n >= 4)
        result.interval = fisherInterval(designed.r, result.n);
    return result;
}

} // namespace soukan
