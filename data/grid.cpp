// The grid rules, apart from the widget that shows them.
#include "data/grid.h"

namespace soukan {

GridFill gridFromLines(const std::vector<std::string> &lines)
{
    GridFill fill;
    for (std::size_t i = 0; i < kGridBoxes && i < lines.size(); ++i)
        fill.texts[i] = lines[i];
    fill.cutOff = lines.size() > kGridBoxes;
    return fill;
}

} // namespace soukan
