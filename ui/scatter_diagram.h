// The scatter diagram: read from the range boxes and the work file, then drawn on any surface.
#pragma once

#include "data/axis_range.h"
#include "data/pair_set.h"
#include "data/work_file.h"
#include "ui/view_input.h"

#include <optional>
#include <variant>

namespace soukan {

class DrawingSurface;

// Both ranges have their maximum equal to their minimum on the axes marked.
struct SameRange
{
    bool x = false;
    bool y = false;
};

// Why no point can be drawn.
using DiagramProblem = std::variant<YRangeTooLarge, PairReadError, SameRange>;

// What one drawing or print is made from; the pairs are empty when there is a problem.
struct Diagram
{
    XRange x;
    YRangeResult y;
    PairSet pairs;
    std::optional<DiagramProblem> problem;
};

// Reads the work file once, unless the y range already stops the points.
Diagram readDiagram(const RangeTexts &ranges);

// Grid, labels and points; a y range a single cannot hold gives no y labels. Nothing is
// cleared first.
void drawDiagram(DrawingSurface &surface, const Diagram &diagram);

// The two axes as the paper has them, over the points (the window shows them as lines inside
// its picture box instead).
void drawDiagramAxes(DrawingSurface &surface);

} // namespace soukan
