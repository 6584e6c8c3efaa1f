// The correlation table: 5 x 5 class counts of the pairs, with class bounds from the typed ranges.
#pragma once

#include "data/axis_range.h"
#include "data/pair_set.h"

#include <array>
#include <cstdint>

namespace soukan {

inline constexpr int kClassCount = 5;

// Counts by x class i and y class j, each from 1 to 5; indices 0 and 6 exist but stay 0.
class FrequencyTable
{
public:
    std::int16_t count(int i, int j) const { return m_counts[index(i)][index(j)]; }
    void clear() { m_counts = {}; }
    void add(int i, int j) { ++m_counts[index(i)][index(j)]; }

private:
    static std::size_t index(int i) { return static_cast<std::size_t>(i); }
    std::array<std::array<std::int16_t, kClassCount + 2>, kClassCount + 2> m_counts{};
};

// The class bounds as the table's labels are built from them: x in double, y in single
// precision. A(i) = xmin + (i - 1) w with w = (xmax - xmin) / 5 in double; h = (ymax - ymin) / 5
// in double from the two widened singles, rounded once to single; B(j) = ymin + (j - 1) h with the
// product and then the sum rounded to single. The fifth x label is "A(5)～xmax", the fifth y
// label "B(5)～ymax".
struct ClassBounds
{
    std::array<double, kClassCount + 1> a{}; // A(1) … A(5); index 0 unused
    std::array<float, kClassCount + 1> b{};  // B(1) … B(5); index 0 unused
    double xmax = 0.0;
    float ymax = 0.0f;
};

ClassBounds classBounds(const XRange &x, const YRange &y);

// Resets all counts to 0, then counts every pair in the cell of its x class and its y class.
//
// A class bound is the number its label shows: each A(i) and xmax read back from its 15-digit
// text, each B(j) and ymax from its 7-digit text (widenSingle), all as doubles. The
// widened pair values X, Y are compared with them in double precision: class i (1 to 4)
// holds lower(i) <= X < lower(i + 1), class 5 holds lower(5) <= X <= max, on both axes alike.
// So a value typed on a bound lands in the class whose label starts with it, a pair inside
// both ranges is counted exactly once, and a pair outside either range nowhere. A reversed
// range has empty classes; a range with max = min has only class 5, holding the value min.
void countFrequencies(const XRange &x, const YRange &y, const PairSet &pairs,
                      FrequencyTable &table);

} // namespace soukan
