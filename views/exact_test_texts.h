// What the window 「詳しい検定結果」 shows, in Japanese UTF-8: the rows of the exact test and the
// sentences beside the designed report.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace soukan {

struct CorrelationTestResult;
struct ExactRTestResult;

// One label and one figure per row, then the sentences that a teacher wants read beside the
// designed report.
struct ExactTestTexts
{
    std::vector<std::pair<std::string, std::string>> rows;
    std::vector<std::string> notes;
};

// `designed` is the report's result for the same pairs; doubles in full (the digit rule of
// doubles), the ranges with "～".
ExactTestTexts exactTestTexts(const ExactRTestResult &exact, const CorrelationTestResult &designed);

} // namespace soukan
