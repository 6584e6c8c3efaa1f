// The scatter diagram in twips of the drawing surface: the data range of each axis is 7500 long
// from the origin, with a grid line every 300 and a label every 1500.
#include "views/scatter_diagram.h"

#include "data/conversions.h"
#include "data/digits.h"
#include "views/palette.h"
#include "views/surface.h"

#include <array>

namespace soukan {
namespace {

constexpr float kOriginX = 960.0f;
constexpr float kOriginY = 7920.0f;
constexpr float kPitch = 300.0f;
constexpr float kLabelInterval = 1500.0f;
constexpr float kMarkerRadius = 50.0f;

void drawGrid(Surface &surface)
{
    // Only the style is set: width and ink are whatever the surface holds, so after a drawing
    // with points every grid line comes out 4 pixels wide and continuous.
    for (int i = 1; i <= 25; ++i) {
        const bool major = i % 5 == 0;
        surface.setLineStyle(major ? LineStyle::Solid : LineStyle::Dot);
        const float y = kOriginY - kPitch * static_cast<float>(i);
        surface.drawLine(kOriginX, y, 8800.0f, y, paletteColour(major ? 1 : 8));
    }
    for (int j = 1; j <= 26; ++j) {
        const bool major = j % 5 == 0;
        surface.setLineStyle(major ? LineStyle::Solid : LineStyle::Dot);
        const float x = kOriginX + kPitch * static_cast<float>(j);
        surface.drawLine(x, 240.0f, x, kOriginY, paletteColour(major ? 1 : 8));
    }
}

// Singles throughout, from the step the table's y classes have: the labels show the y range with
// 7 significant digits.
void drawYLabels(Surface &surface, const YRange &range)
{
    const std::array<float, 6> labels = yLabelValues(range);
    for (int i = 1; i <= 6; ++i) {
        surface.setPosition(150.0f, 7850.0f - kLabelInterval * static_cast<float>(i - 1));
        surface.writeLine(labels[static_cast<std::size_t>(i - 1)]);
    }
}

// Doubles throughout: the labels show the x range with 15 significant digits.
void drawXLabels(Surface &surface, const XRange &range)
{
    const std::array<double, 6> labels = xLabelValues(range);
    for (int i = 1; i <= 6; ++i) {
        surface.setPosition(800.0f + kLabelInterval * static_cast<float>(i - 1), 8000.0f);
        surface.writeLine(labels[static_cast<std::size_t>(i - 1)]);
    }
}

} // namespace

DiagramPlace placeOnDiagram(const Diagram &diagram, double a, double b)
{
    const double xmin = diagram.x.min;
    const double xmax = diagram.x.max;
    // The range enters double arithmetic as the pairs do, so that a pair typed as ymax lands
    // exactly on the top line.
    const double ymin = widenSingle(diagram.y.range.min);
    const double ymax = widenSingle(diagram.y.range.max);
    return {kOriginX + kDataRangeLength / (xmax - xmin) * (a - xmin),
            kOriginY - kDataRangeLength / (ymax - ymin) * (b - ymin)};
}

Diagram readDiagram(const RangeTexts &ranges)
{
    ViewInput input = readViewInput(ranges);
    Diagram diagram{input.x, input.y, {}, {}, true, !input.y.outOfRange};
    // A range whose labels are not all finite labels nothing and places no point.
    RangeLabelFaults faults;
    faults.x = xRangeFault(diagram.x, xLabelValues(diagram.x));
    if (diagram.yLabels)
        faults.y = yRangeFault(yLabelValues(diagram.y.range));
    diagram.xLabels = !faults.x;
    diagram.yLabels = diagram.yLabels && !faults.y;
    if ((faults.x || faults.y) && !input.y.outOfRange) {
        diagram.problem = faults;
        return diagram;
    }
    diagram.problem = viewProblem<DiagramProblem>(input);
    if (diagram.problem)
        return diagram;
    // The places divide by the ranges as doubles: two singles equal in 7 digits are equal too.
    const bool xSame = diagram.x.max == diagram.x.min;
    const bool ySame = widenSingle(diagram.y.range.max) == widenSingle(diagram.y.range.min);
    if (input.pairs.n > 0 && (xSame || ySame)) {
        diagram.problem = SameRange{xSame, ySame};
        return diagram;
    }
    diagram.pairs = input.pairs;
    return diagram;
}

void drawDiagram(Surface &surface, const Diagram &diagram)
{
    drawGrid(surface);
    if (diagram.yLabels)
        drawYLabels(surface, diagram.y.range);
    if (diagram.xLabels)
        drawXLabels(surface, diagram.x);

    const PairSet &pairs = diagram.pairs;
    for (int k = 1; k <= pairs.n; ++k) {
        // Left on the surface afterwards: the next drawing's grid and labels take them over.
        surface.setLineStyle(LineStyle::Solid);
        surface.setLineWidth(4);
        surface.setInkColour(paletteColour(12));
        const double a = widenedX(pairs, k);
        const double b = widenedY(pairs, k);
        const DiagramPlace place = placeOnDiagram(diagram, a, b);
        // A place beyond the single range lies far outside the box, where nothing would show.
        const std::optional<float> cx = toSingleRange(place.x);
        const std::optional<float> cy = toSingleRange(place.y);
        if (cx && cy)
            surface.drawCircle(*cx, *cy, kMarkerRadius);
    }
}

void drawDiagramAxes(Surface &surface)
{
    surface.setLineStyle(LineStyle::Solid);
    surface.setLineWidth(3);
    surface.setInkColour(paletteColour(1));
    surface.drawLine(kOriginX, kOriginY, 8800.0f, kOriginY);
    surface.drawLine(kOriginX, 240.0f, kOriginX, kOriginY);
}

} // namespace soukan
