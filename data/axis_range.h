// The range of one axis as typed into the range boxes: x in double, y in single precision.
#pragma once

#include <array>
#include <optional>
#include <span>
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
// single (a difference taken in single is rounded twice: from 0.1 to 0.7 the fourth label read
// 0.4599999 against the table's 0.46).
float yStep(const YRange &range);

// The scatter diagram's six labels of each axis, min + k × step for k = 0 … 5: the x labels in
// double with a fifth of the range as step, the y labels in single with yStep, the product and
// the sum each rounded to single.
std::array<double, 6> xLabelValues(const XRange &range);
std::array<float, 6> yLabelValues(const YRange &range);

// Why the numbers an axis is labelled with are not all finite.
enum class RangeFault
{
    ValueTooLarge, // a typed value beyond the double range (the x axis only; y is checked first)
    SpanTooLarge,  // both values finite, but the step or a label overflows
};

struct AxisFault
{
    RangeFault fault = RangeFault::SpanTooLarge;
    RangeBox box = RangeBox::XMax; // the box at fault for ValueTooLarge
};

// The fault of an x range whose values or labels (those of either view) are not all finite.
std::optional<AxisFault> xRangeFault(const XRange &range, std::span<const double> labels);
// The fault of a y range whose labels (those of either view) are not all finite.
std::optional<AxisFault> yRangeFault(std::span<const float> labels);

} // namespace soukan
