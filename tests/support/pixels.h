// Pixel probes for the surface tests: what a user sees in an area of an image.
#pragma once

#include <QColor>
#include <QImage>
#include <QRect>

#include <functional>

namespace soukan::test {

inline int countPixels(const QImage &image, const QRect &area,
                       const std::function<bool(QColor)> &wanted)
{
    int count = 0;
    const QRect clipped = area.intersected(image.rect());
    for (int y = clipped.top(); y <= clipped.bottom(); ++y) {
        for (int x = clipped.left(); x <= clipped.right(); ++x) {
            if (wanted(image.pixelColor(x, y)))
                ++count;
        }
    }
    return count;
}

inline int countColour(const QImage &image, const QRect &area, const QColor &colour)
{
    return countPixels(image, area, [&](QColor c) { return c.rgb() == colour.rgb(); });
}

// The smallest rectangle holding every wanted pixel.
inline QRect inkBounds(const QImage &image, const std::function<bool(QColor)> &wanted)
{
    QRect bounds;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (wanted(image.pixelColor(x, y)))
                bounds = bounds.united(QRect(x, y, 1, 1));
        }
    }
    return bounds;
}

// The smallest rectangle holding every pixel that differs from the background.
inline QRect inkBounds(const QImage &image, const QColor &background)
{
    return inkBounds(image, [&](QColor c) { return c.rgb() != background.rgb(); });
}

} // namespace soukan::test
