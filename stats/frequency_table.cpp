// The correlation table counts, with bounds taken as their labels show them.
#include "stats/frequency_table.h"

#include "data/digits.h"

namespace soukan {

ClassBounds classBounds(const XRange &x, const YRange &y)
{
    ClassBounds bounds;
    const double w = (x.max - x.min) / kClassCount;
    const float h = yStep(y);
    for (int i = 1; i <= kClassCount; ++i) {
        const auto k = static_cast<std::size_t>(i);
        bounds.a[k] = x.min + (i - 1) * w;
        const float step = static_cast<float>(i - 1) * h;
        bounds.b[k] = y.min + step;
    }
    bounds.xmax = x.max;
    bounds.ymax = y.max;
    return bounds;
}

namespace {

struct AxisClasses
{
    std::array<double, kClassCount + 1> lower{};
    double max = 0.0;
};

// The class of v from 1 to 5, or 0 outside the range. The classes of one axis never overlap
// (the bounds rise with i, or the classes are empty), so the first that holds v is the only one.
int classOf(double v, const AxisClasses &axis)
{
    for (int i = 1; i < kClassCount; ++i) {
        const auto k = static_cast<std::size_t>(i);
        if (axis.lower[k] <= v && v < axis.lower[k + 1])
            return i;
    }
    if (axis.lower[kClassCount] <= v && v <= axis.max)
        return kClassCount;
    return 0;
}

} // namespace

void countFrequencies(const XRange &x, const YRange &y, const PairSet &pairs, FrequencyTable &table)
{
    // The pairs as read carry their widened values; a set built value by value gets them here.
    if (pairs.widened != pairs.n) {
        countFrequencies(x, y, withWidenedPairs(pairs), table);
        return;
    }
    table.clear();
    const ClassBounds bounds = classBounds(x, y);
    AxisClasses xs;
    AxisClasses ys;
    for (std::size_t k = 1; k <= kClassCount; ++k) {
        xs.lower[k] = roundToSignificant(bounds.a[k], kDoubleDigits);
        ys.lower[k] = widenSingle(bounds.b[k]);
    }
    xs.max = roundToSignificant(bounds.xmax, kDoubleDigits);
    ys.max = widenSingle(bounds.ymax);

    for (int k = 1; k <= pairs.n; ++k) {
        const auto p = static_cast<std::size_t>(k);
        const int i = classOf(pairs.wideX[p], xs);
        const int j = classOf(pairs.wideY[p], ys);
        if (i != 0 && j != 0)
            table.add(i, j);
    }
}

} // namespace soukan
