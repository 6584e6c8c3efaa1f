// Range boxes to axis ranges.
#include "data/axis_range.h"

#include "data/conversions.h"
#include "data/digits.h"

namespace soukan {

XRange readXRange(std::string_view maxText, std::string_view minText)
{
    return {parseAxisValue(minText), parseAxisValue(maxText)};
}

YRangeResult readYRange(std::string_view maxText, std::string_view minText)
{
    YRangeResult result;
    const std::optional<float> max = toSingleRange(parseAxisValue(maxText));
    const std::optional<float> min = toSingleRange(parseAxisValue(minText));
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

} // namespace soukan
