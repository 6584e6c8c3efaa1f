// The regression line of the scatter diagram: the least-squares line of the exact test, placed on
// the diagram's own scale, cut at the grid and labelled where the points leave room.
#include "views/regression_overlay.h"

#include "data/digits.h"
#include "stats/exact_inference.h"
#include "views/number_format.h"
#include "views/palette.h"
#include "views/scatter_diagram.h"
#include "views/surface.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <utility>

namespace soukan {
namespace {

// Colours the diagram never uses: not its grid, axes, points or labels.
const Rgb kLineColour = paletteColour(13);  // #FF00FF
const Rgb kLegendColour = paletteColour(5); // #800080
const Rgb kLegendBackground = paletteColour(15);

// Sizes in twips: two screen pixels of line; the legend kept clear of the axes' 3-pixel lines.
constexpr double kLineWidth = 30.0;
constexpr double kLegendInset = 45.0;
constexpr double kLegendPadding = 60.0;
// A marker's radius and half its 4-pixel stroke.
constexpr double kMarkerReach = 50.0 + 30.0;

// Four significant digits for reading, from the figure the digit rule of doubles shows, so that
// the diagram agrees with the full figure of the detailed results.
std::string readable(double value)
{
    return formatNumberForJoin(roundToSignificant(roundToSignificant(value, kDoubleDigits), 4));
}

// A rectangle in twips with the arithmetic of a floating-point rectangle: corners from the
// top left and the size, so that the edges and the centre come out as they always have.
struct Rect
{
    double x = 0.0;
    double y = 0.0;
    double w = 0.0;
    double h = 0.0;

    double left() const { return x; }
    double top() const { return y; }
    double right() const { return x + w; }
    double bottom() const { return y + h; }
    double centreY() const { return y + h / 2; }
    Rect adjusted(double x1, double y1, double x2, double y2) const
    {
        return {x + x1, y + y1, w + x2 - x1, h + y2 - y1};
    }
    // Edges included; a rectangle without width or height holds nothing.
    bool contains(TwipPoint p) const
    {
        double l = x;
        double r = x;
        if (w < 0)
            l += w;
        else
            r += w;
        if (l == r || p.x < l || p.x > r)
            return false;
        double t = y;
        double b = y;
        if (h < 0)
            t += h;
        else
            b += h;
        return t != b && p.y >= t && p.y <= b;
    }
};

using Segment = std::pair<TwipPoint, TwipPoint>;

// The part of the segment from p to q that lies inside the rectangle (Liang and Barsky), or none.
std::optional<Segment> clipSegment(TwipPoint p, TwipPoint q, const Rect &area)
{
    const double dx = q.x - p.x;
    const double dy = q.y - p.y;
    double enter = 0.0;
    double leave = 1.0;
    const std::array<std::pair<double, double>, 4> edges = {{
        {-dx, p.x - area.left()},
        {dx, area.right() - p.x},
        {-dy, p.y - area.top()},
        {dy, area.bottom() - p.y},
    }};
    for (const auto &[towards, room] : edges) {
        if (!std::isfinite(towards) || !std::isfinite(room))
            return std::nullopt;
        if (towards == 0.0) {
            if (room < 0.0)
                return std::nullopt;
            continue;
        }
        const double t = room / towards;
        if (towards < 0.0)
            enter = std::max(enter, t);
        else
            leave = std::min(leave, t);
        if (enter > leave)
            return std::nullopt;
    }
    return Segment{TwipPoint{p.x + enter * dx, p.y + enter * dy},
                   TwipPoint{p.x + leave * dx, p.y + leave * dy}};
}

// The line of the values y = a + b x across the grid's width, in twips of the diagram.
std::optional<Segment> lineOnGrid(const Diagram &diagram, double a, double b)
{
    // The grid runs on one pitch past xmax: the x values at its left and right edges.
    const double xLeft = diagram.x.min;
    const double xRight = diagram.x.min + (diagram.x.max - diagram.x.min) *
                                              ((kGridRight - kGridLeft) / kDataRangeLength);
    const DiagramPlace from = placeOnDiagram(diagram, xLeft, a + b * xLeft);
    const DiagramPlace to = placeOnDiagram(diagram, xRight, a + b * xRight);
    const Rect grid{kGridLeft, kGridTop, kGridRight - kGridLeft, kGridBottom - kGridTop};
    return clipSegment(TwipPoint{kGridLeft, from.y}, TwipPoint{kGridRight, to.y}, grid);
}

} // namespace

DisplayList regressionOverlay(const Diagram &diagram, const Surface &surface)
{
    if (diagram.problem)
        return {};
    const ExactRTestResult exact = computeExactRTest(diagram.pairs);
    if (exact.undefinedReason)
        return {};
    const double a = exact.intercept;
    const double b = exact.slope;

    DisplayList items;
    const std::optional<Segment> line = lineOnGrid(diagram, a, b);
    if (line) {
        const int width = std::max(
            1, static_cast<int>(std::lround(twipsToDevice(kLineWidth, surface.unitsPerInch()))));
        items.push_back(DrawnLine{line->first, line->second, kLineColour, width, LineStyle::Solid});
    }

    const FontSpec font{kDesignedFontFamily, 10.0, true};
    const std::string equation =
        "ｙ = " + readable(a) + (b < 0 ? " - " : " + ") + readable(std::fabs(b)) + "χ";
    const std::string coefficient = "ｒ = " + readable(exact.r);
    const double lineHeight = surface.lineHeight(font);
    const double width =
        std::max(surface.textWidth(equation, font), surface.textWidth(coefficient, font)) +
        2 * kLegendPadding;
    const double height = 2 * lineHeight + 2 * kLegendPadding;

    // Top left, top right, bottom right, bottom left: the first with the fewest points, then the
    // first that the line does not cross.
    const double left = kGridLeft + kLegendInset;
    const double right = kGridRight - kLegendInset - width;
    const double top = kGridTop + kLegendInset;
    const double bottom = kGridBottom - kLegendInset - height;
    const std::array<Rect, 4> corners = {{{left, top, width, height},
                                          {right, top, width, height},
                                          {right, bottom, width, height},
                                          {left, bottom, width, height}}};
    Rect legend = corners[0];
    int fewestPoints = -1;
    bool crossed = true;
    for (const Rect &corner : corners) {
        const Rect reach =
            corner.adjusted(-kMarkerReach, -kMarkerReach, kMarkerReach, kMarkerReach);
        int points = 0;
        for (int k = 1; k <= diagram.pairs.n; ++k) {
            const DiagramPlace place =
                placeOnDiagram(diagram, widenedX(diagram.pairs, k), widenedY(diagram.pairs, k));
            if (reach.contains(TwipPoint{place.x, place.y}))
                ++points;
        }
        const bool crosses = line && clipSegment(line->first, line->second, corner).has_value();
        if (fewestPoints < 0 || points < fewestPoints ||
            (points == fewestPoints && crossed && !crosses)) {
            legend = corner;
            fewestPoints = points;
            crossed = crosses;
        }
    }

    // A white band under the legend, where no point would be hidden by it; the display list has
    // no filled rectangle, and a line as wide as the legend is high, with flat ends, is one.
    if (fewestPoints == 0) {
        const int band = std::max(
            1, static_cast<int>(std::lround(twipsToDevice(legend.h, surface.unitsPerInch()))));
        const double middle = legend.centreY();
        items.push_back(DrawnLine{TwipPoint{legend.left(), middle},
                                  TwipPoint{legend.right(), middle}, kLegendBackground, band,
                                  LineStyle::Solid});
    }
    const TwipPoint first{legend.left() + kLegendPadding, legend.top() + kLegendPadding};
    items.push_back(DrawnText{first, equation, kLegendColour, font});
    items.push_back(
        DrawnText{TwipPoint{first.x, first.y + lineHeight}, coefficient, kLegendColour, font});
    return items;
}

} // namespace soukan
