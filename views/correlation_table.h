// The correlation table: read from the range boxes and the work file and counted, then drawn on
// any surface.
#pragma once

#include "data/axis_range.h"
#include "data/work_file.h"
#include "stats/frequency_table.h"
#include "views/view_input.h"

#include <optional>
#include <string>
#include <variant>

namespace soukan {

class Surface;

// Why the table has no counts.
using TableProblem = std::variant<YRangeTooLarge, PairReadError, RangeLabelFaults>;

struct CorrelationTable
{
    XRange x;
    YRange y;
    FrequencyTable counts;
    std::optional<TableProblem> problem;
};

// The label of x class i and of y class j (1 … 5): "20～", the fifth "80～100".
std::string xClassLabel(const ClassBounds &bounds, int i);
std::string yClassLabel(const ClassBounds &bounds, int j);

// Reads the work file once, unless the y range already stops the counts, and counts its pairs.
CorrelationTable readCorrelationTable(const RangeTexts &ranges);

// The class labels as the table writes them: "20～" for classes 1 to 4, "80～100" for the fifth.
std::string xClassLabel(const ClassBounds &bounds, int i);
std::string yClassLabel(const ClassBounds &bounds, int j);

// The rules and the diagonal; then, unless there is a problem, the counts and the class labels.
// Nothing is cleared first.
void drawCorrelationTable(Surface &surface, const CorrelationTable &table);

} // namespace soukan
