// The display list's colours as Qt's and back.
#pragma once

#include "views/display_list.h"

#include <QColor>

namespace soukan {

inline QColor qtColour(Rgb colour)
{
    return QColor(colour.red, colour.green, colour.blue);
}

inline Rgb rgbOf(const QColor &colour)
{
    return {static_cast<std::uint8_t>(colour.red()), static_cast<std::uint8_t>(colour.green()),
            static_cast<std::uint8_t>(colour.blue())};
}

} // namespace soukan
