// The scatter diagram: read from the range boxes and the work file, then drawn on any surface.
#pragma once

#include "data/axis_range.h"
#include "data/pair_set.h"
#include "data/work_file.h"
#include "views/view_input.h"

#include <optional>
#include <variant>

namespace soukan {

class Surface;

// Both ranges have their maximum equal to their minimum on the axes marked.
struct SameRange
{
    bool x = false;
    bool y = false;
};

// Why no point can be drawn.
using DiagramProblem = std::variant<YRangeTooLarge, PairReadError, SameRange, RangeLabelFaults>;

// What one drawing or print is made from; the pairs are empty when there is a problem.
struct Diagram
{
    XRange x;
    YRangeResult y;
    PairSet pairs;
    std::optional<DiagramProblem> problem;
    // False for an axis whose range gives labels that are not all finite, or no y range at all.
    bool xLabels = true;
    bool yLabels = true;
};

// The grid's outer lines in twips: the y axis, the last vertical line, the top horizontal line
// and the x axis.
inline constexpr double kGridLeft = 960.0;
inline constexpr double kGridRight = 8760.0;
inline constexpr double kGridTop = 420.0;
inline constexpr double kGridBottom = 7920.0;
// From the minimum to the maximum of each axis.
inline constexpr double kDataRangeLength = 7500.0;

// A place on the drawing surface in twips, in doubles.
struct DiagramPlace
{
    double x = 0.0;
    double y = 0.0;
};

// Where the values (a, b) land on the scale of the diagram's ranges: the centre of the marker of
// a pair (a, b), before it is handed over as singles. The ranges must differ.
DiagramPlace placeOnDiagram(const Diagram &diagram, double a, double b);

// Reads the work file once, unless the y range already stops the points.
Diagram readDiagram(const RangeTexts &ranges);

// Grid, labels and points; an axis without labels (a y range a single cannot hold, a range
// whose labels are not all finite) gets none. Nothing is cleared first.
void drawDiagram(Surface &surface, const Diagram &diagram);

// The two axes as the paper has them, over the points (the window shows them as lines inside
// its picture box instead).
void drawDiagramAxes(Surface &surface);

} // namespace soukan
