// The range of one axis as typed into the range boxes: x in double, y in single precision.
#pragma once

#include <optional>
#include <string_view>

namespace soukan {

template <typename T> struct AxisRange
{
    T min = 0;
    T max = 0;
};
using XRange = AxisRange<double>;
using YRange = AxisRange<float>;

enum class RangeBox
{
    XMax,
    XMin,
    YMax,
    YMin
};

// xxmax and xxmin through parseAxisValue.
XRange readXRange(std::string_view maxText, std::string_view minText);

struct YRangeResult
{
    YRange range;
    std::optional<RangeBox> outOfRange; // a box whose value a single cannot hold
};

// yymax and yymin through parseAxisValue, rounded to the nearest singles.
YRangeResult readYRange(std::string_view maxText, std::string_view minText);

// A fifth of the y range, the step of the scatter diagram's y labels and the width of the
// table's y classes alike: the difference of the two widened singles in double, rounded once to
// single (a difference taken in single would be rounded twice: 0.1 to 0.7 would step 0.12000001,
// and the fourth label read 0.4599999 against the table's 0.46).
float yStep(const YRange &range);

} // namespace soukan
