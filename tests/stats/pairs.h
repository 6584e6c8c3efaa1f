// Small data sets for the statistics tests, written as the values a user types.
#pragma once

#include "data/pair_set.h"

#include <utility>
#include <vector>

using Values = std::vector<float>;
using Points = std::vector<std::pair<double, double>>;

// Each value is stored as the single nearest to it, as a data line is.
inline soukan::PairSet pairsOf(const Values &x, const Values &y)
{
    soukan::PairSet pairs;
    pairs.n = static_cast<int>(x.size());
    for (std::size_t k = 1; k <= x.size(); ++k) {
        pairs.x[k] = x[k - 1];
        pairs.y[k] = y[k - 1];
    }
    return pairs;
}

inline soukan::PairSet pairsOf(const Points &points)
{
    Values x;
    Values y;
    for (const auto &[px, py] : points) {
        x.push_back(static_cast<float>(px));
        y.push_back(static_cast<float>(py));
    }
    return pairsOf(x, y);
}

// The integers from `from` to `to`, rising or falling.
inline Values range(int from, int to)
{
    Values values;
    for (int v = from; from <= to ? v <= to : v >= to; v += from <= to ? 1 : -1)
        values.push_back(static_cast<float>(v));
    return values;
}
