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

} // namespace soukan
