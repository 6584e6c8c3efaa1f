// The least-squares line over the scatter diagram and its legend, as finished display items.
#pragma once

#include "views/display_list.h"

namespace soukan {

class Surface;
struct Diagram;

// The line y = a + b x of the diagram's pairs in twips, cut at the grid's edges, and its legend
// ("ｙ = a + bχ", "ｒ = …") in the corner of the grid with the fewest points, measured and sized
// for `surface`'s medium. Empty when the pairs give no line (a problem, fewer than 2 pairs, x or
// y constant).
DisplayList regressionOverlay(const Diagram &diagram, const Surface &surface);

} // namespace soukan
