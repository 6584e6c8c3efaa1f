// A y range a single cannot hold is told before the work file is read: no pair could be placed.
#include "views/view_input.h"

namespace soukan {

ViewInput readViewInput(const RangeTexts &ranges)
{
    ViewInput input{
        readXRange(ranges.xmax, ranges.xmin), readYRange(ranges.ymax, ranges.ymin), {}, {}};
    if (input.y.outOfRange) {
        const RangeBox box = *input.y.outOfRange;
        input.problem = YRangeTooLarge{box, box == RangeBox::YMax ? ranges.ymax : ranges.ymin};
        return input;
    }
    PairReadResult read = readPairs();
    if (read.error)
        input.problem = *read.error;
    else
        input.pairs = read.pairs;
    return input;
}

} // namespace soukan
