// The exact r-test beside the designed one: t, the p-value from Student's t, exact critical r,
// Fisher's interval for rho and the least-squares line.
#pragma once

#include "data/pair_set.h"
#include "stats/pearson.h"

#include <optional>

namespace soukan {

// A 95 % confidence interval for the population correlation rho, in units of r (-1 to 1).
struct RhoInterval
{
    double lower = 0.0;
    double upper = 0.0;
};

// All figures are plain doubles with no rounding for display.
//
// Whether a field means anything:
//  - undefinedReason set (n < 2, all x equal or all y equal, as the designed test): nothing but
//    n and df does; r, the line and the test are left at 0 and unset.
//  - otherwise r, rSquared, intercept and slope are defined; with n = 2 (df = 0) hasTTest is
//    false: a line through two points always fits, so there is no t, p, critical value or
//    verdict, and those fields stay 0 and unset.
//  - interval exists from n = 4 (Fisher's z needs n - 3 > 0).
//  - |r| = 1: t is +-infinity, p = 0, the verdict is at 1 % and the interval is the point r.
struct ExactRTestResult
{
    int n = 0;
    int df = 0;     // n - 2, negative below 2 pairs
    double r = 0.0; // the same bits as computeCorrelationTest's r
    double rSquared = 0.0;
    bool hasTTest = false;
    double t = 0.0;                      // r sqrt(df) / sqrt(1 - r^2), with the sign of r
    double p = 0.0;                      // two-sided, a probability from 0 to 1 (not a percentage)
    double rCritical01 = 0.0;            // |r| at which p reaches 0.01 for this df, exact
    double rCritical05 = 0.0;            // |r| at which p reaches 0.05
    std::optional<RTestVerdict> verdict; // by p: below 0.01, below 0.05, else NotCorrelated
    std::optional<RhoInterval> interval; // 95 % by Fisher's z
    double intercept = 0.0;              // a of y = a + b x, in the unit of y
    double slope = 0.0;                  // b = sxy / sxx, in units of y per unit of x
    std::optional<UndefinedReason> undefinedReason;
};

// Runs computeCorrelationTest on the same pairs and derives every figure from its sums, so that
// r here and r in the designed report are one number.
ExactRTestResult computeExactRTest(const PairSet &pairs);

// The two-sided p-value of a t statistic with df >= 1 degrees of freedom; 0 for infinite t.
double twoSidedP(double t, int df);

// The smallest |r| that is significant at the two-sided level (0.01 or 0.05) for df >= 1:
// t_c / sqrt(df + t_c^2), with t_c the 1 - level / 2 quantile of Student's t.
double criticalR(int df, double level);

// The 95 % interval tanh(atanh r -+ z_0.975 / sqrt(n - 3)) for n >= 4; the point r for |r| = 1.
RhoInterval fisherInterval(double r, int n);

} // namespace soukan
