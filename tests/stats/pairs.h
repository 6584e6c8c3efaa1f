// Small data sets for the statistics tests, written as the values a user types.
#pragma once

#include "data/pair_set.h"

#include <QList>
#include <QPointF>

// Each value is stored as the single nearest to it, as a data line is.
inline soukan::PairSet pairsOf(const QList<float> &x, const QList<float> &y)
{
    soukan::PairSet pairs;
    pairs.n = static_cast<int>(x.size());
    for (int k = 1; k <= pairs.n; ++k) {
        pairs.x[static_cast<std::size_t>(k)] = x[k - 1];
        pairs.y[static_cast<std::size_t>(k)] = y[k - 1];
    }
    return pairs;
}

inline soukan::PairSet pairsOf(const QList<QPointF> &points)
{
    QList<float> x;
    QList<float> y;
    for (const QPointF &p : points) {
        x.append(static_cast<float>(p.x()));
        y.append(static_cast<float>(p.y()));
    }
    return pairsOf(x, y);
}
