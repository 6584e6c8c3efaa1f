// The data set as the views and the test read it: up to 60 pairs of singles, from index 1.
#pragma once

#include <array>

namespace soukan {

struct PairSet
{
    static constexpr int kMaxPairs = 60;
    // Index 0 is never used: the pairs are (x[k], y[k]) for k = 1 … n, in file order.
    std::array<float, kMaxPairs + 1> x{};
    std::array<float, kMaxPairs + 1> y{};
    int n = 0;

    // x[k] and y[k] as the arithmetic takes them (widenSingle), for k = 1 … widened: filled once
    // when the pairs are read, so that the commands do not widen a value again. A set built
    // value by value has none until widenPairs is called on it.
    std::array<double, kMaxPairs + 1> wideX{};
    std::array<double, kMaxPairs + 1> wideY{};
    int widened = 0;
};

// Fills wideX and wideY for all n pairs.
void widenPairs(PairSet &pairs);

// X(k) and Y(k) of the arithmetic: the set's widened values, or widenSingle where it has none.
double widenedX(const PairSet &pairs, int k);
double widenedY(const PairSet &pairs, int k);

// The set itself when its widened values are there, else a copy with them.
PairSet withWidenedPairs(const PairSet &pairs);

} // namespace soukan
