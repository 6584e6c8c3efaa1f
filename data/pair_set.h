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
};

} // namespace soukan
