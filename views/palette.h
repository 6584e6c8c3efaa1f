// The fixed 16-colour palette from which every colour drawn at run time comes.
#pragma once

#include "views/display_list.h"

namespace soukan {

// An index from 0 to 15 into the palette.
using PaletteColour = int;

inline constexpr int kPaletteSize = 16;

// The RGB colour of a palette index (0 to 15; any other index gives black).
Rgb paletteColour(PaletteColour index);

} // namespace soukan
