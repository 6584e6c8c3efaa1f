// The widening of a pair set's values, once per reading.
#include "data/pair_set.h"

#include "data/digits.h"

namespace soukan {

void widenPairs(PairSet &pairs)
{
    // Counts from 1 to n inclusive; with n = 0 nothing is filled and widened becomes 0.
    for (int k = 1; k <= pairs.n; ++k) {
        const auto i = static_cast<std::size_t>(k);
        pairs.wideX[i] = widenSingle(pairs.x[i]);
        pairs.wideY[i] = widenSingle(pairs.y[i]);
    }
    // The readers below trust this count, so a later change to x or y shows there only after
    // another widenPairs.
    pairs.widened = pairs.n;
}

double widenedX(const PairSet &pairs, int k)
{
    const auto i = static_cast<std::size_t>(k);
    return k <= pairs.widened ? pairs.wideX[i] : widenSingle(pairs.x[i]);
}

double widenedY(const PairSet &pairs, int k)
{
    const auto i = static_cast<std::size_t>(k);
    return k <= pairs.widened ? pairs.wideY[i] : widenSingle(pairs.y[i]);
}

PairSet withWidenedPairs(const PairSet &pairs)
{
    PairSet copy = pairs;
    // Only the counts are compared, so an empty set is returned without widening.
    if (copy.widened != copy.n)
        widenPairs(copy);
    return copy;
}

} // namespace soukan
