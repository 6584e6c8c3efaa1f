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

} // namespace soukan
