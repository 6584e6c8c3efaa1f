// Range boxes to axis ranges.
#include "data/axis_range.h"

#include "data/conversions.h"
#include "data/digits.h"

#include <cmath>

namespace soukan {

XRange readXRange(std::string_view maxText, std::string_view minText)
{
    // The boxes come maximum first, but the range holds its minimum first, so the order is turned
    // here.
    return {parseAxisValue(minText), parseAxisValue(maxText)};
}

YRangeResult readYRange(std::string_view maxText, std::string_view minText)
{
    YRangeResult result;
    const std::optional<float> max = toSingleRange(parseAxisValue(maxText));
    const std::optional<float> min = toSingleRange(parseAxisValue(minText));
    // When both values are out of range, the maximum is the one reported. The range then keeps its
    // zeros and must not be used.
    if (!max)
        result.outOfRange = RangeBox::YMax;
    else if (!min)
        result.outOfRange = RangeBox::YMin;
    else
        result.range = {*min, *max};
    return result;
}

float yStep(const YRange &range)
{
    return static_cast<float>((widenSingle(range.max) - widenSingle(range.min)) / 5.0);
}

std::array<double, 6> xLabelValues(const XRange &range)
{
    // The difference can overflow although both ends are finite: from -1e308 to 1e308 the step is
    // infinite, and xRangeFault finds it through the labels.
    const double step = (range.max - range.min) / 5.0;
    std::array<double, 6> labels{};
    for (std::size_t k = 0; k < labels.size(); ++k)
        labels[k] = range.min + step * static_cast<double>(k);
    return labels;
}

std::array<float, 6> yLabelValues(const YRange &range)
{
    const float step = yStep(range);
    std::array<float, 6> labels{};
    for (std::size_t k = 0; k < labels.size(); ++k)
        labels[k] = range.min + static_cast<float>(k) * step;
    return labels;
}

namespace {

template <typename T> bool allFinite(std::span<const T> values)
{
    // NaN counts as not finite too, and an empty span passes.
    for (const T value : values) {
        if (!std::isfinite(value))
            return false;
    }
    return true;
}

} // namespace

std::optional<AxisFault> xRangeFault(const XRange &range, std::span<const double> labels)
{
    // The typed values are tested before the labels, because an infinite end makes labels infinite
    // or NaN as well and would be reported as too large a span.
    if (!std::isfinite(range.max))
        return AxisFault{RangeFault::ValueTooLarge, RangeBox::XMax};
    if (!std::isfinite(range.min))
        return AxisFault{RangeFault::ValueTooLarge, RangeBox::XMin};
    if (!allFinite(labels))
        return AxisFault{RangeFault::SpanTooLarge, RangeBox::XMax};
    return std::nullopt;
}

std::optional<AxisFault> yRangeFault(std::span<const float> labels)
{
    // No typed value is tested here, since readYRange has already turned away those a single
    // cannot hold.
    if (!allFinite(labels))
        return AxisFault{RangeFault::SpanTooLarge, RangeBox::YMax};
    return std::nullopt;
}

} // namespace soukan
