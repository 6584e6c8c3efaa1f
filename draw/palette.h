// The fixed 16-colour palette from which every colour drawn at run time comes.
#pragma once

#include <QColor>

namespace soukan {

// Pattern of lines and circles; `Dot` shows dots only at a line width of 1.
enum class LineStyle
{
    Solid,
    Dot
};

// An index from 0 to 15 into the palette.
using PaletteColour = int;

inline constexpr int kPaletteSize = 16;

// The RGB colour of a palette index (0 to 15; any other index gives black).
QColor paletteColour(PaletteColour index);

} // namespace soukan
