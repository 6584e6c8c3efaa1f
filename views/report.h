// The r-test report: read from the work file and computed, then written on any surface.
#pragma once

#include "data/pair_set.h"
#include "data/work_file.h"
#include "stats/pearson.h"

#include <optional>
#include <variant>

namespace soukan {

class Surface;

// Why there is no report: the work file gives no data set, or r is undefined for it.
using ReportProblem = std::variant<PairReadError, UndefinedReason>;

struct TestReport
{
    CorrelationTestResult result;
    // What the result was computed from; empty when the work file gave no data set.
    PairSet pairs;
    std::optional<ReportProblem> problem;
};

// Reads the work file once and tests its pairs.
TestReport readTestReport();

// Writes the report below whatever the surface holds, with the settings an earlier report left.
void drawTestReport(Surface &surface, const CorrelationTestResult &result);

} // namespace soukan
