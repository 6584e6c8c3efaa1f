// What the two views read when a command runs: the four range boxes as typed, the ranges they
// give, and the work file's pairs, or the fault that stops the pairs.
#pragma once

#include "data/axis_range.h"
#include "data/pair_set.h"
#include "data/work_file.h"

#include <optional>
#include <string>
#include <variant>

namespace soukan {

struct RangeTexts
{
    std::string xmax;
    std::string xmin;
    std::string ymax;
    std::string ymin;
};

// A y range value that a single cannot hold, with the text of its box.
struct YRangeTooLarge
{
    RangeBox box = RangeBox::YMax;
    std::string text;
};

// Ranges whose labels or step cannot be computed finitely, by axis: nothing is drawn from them.
struct RangeLabelFaults
{
    std::optional<AxisFault> x;
    std::optional<AxisFault> y;
};

struct ViewInput
{
    XRange x;
    YRangeResult y;
    PairSet pairs;
    // The pairs are empty when there is one.
    std::optional<std::variant<YRangeTooLarge, PairReadError>> problem;
};

// Reads the work file once, unless the y range already stops the pairs.
ViewInput readViewInput(const RangeTexts &ranges);

// The input's fault as the problem of a view, whose variant holds both kinds of it.
template <class Problem> std::optional<Problem> viewProblem(const ViewInput &input)
{
    if (!input.problem)
        return std::nullopt;
    return std::visit([](const auto &fault) { return std::optional<Problem>(fault); },
                      *input.problem);
}

} // namespace soukan
