// The palette's colours, in the order of the classic 16-colour desktop palette.
#include "draw/palette.h"

#include <array>

namespace soukan {

QColor paletteColour(PaletteColour index)
{
    static constexpr std::array<QRgb, kPaletteSize> colours = {
        0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0xC0C0C0,
        0x808080, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF,
    };
    if (index < 0 || index >= kPaletteSize)
        return QColor(Qt::black);
    return QColor::fromRgb(colours[static_cast<std::size_t>(index)]);
}

} // namespace soukan
