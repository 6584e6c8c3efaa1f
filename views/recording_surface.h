// A surface that paints nowhere: it builds a display list measured by the given medium's font
// engine, for drawings made without a window (tests, the browser, copies made from a list).
#pragma once

#include "views/surface.h"

namespace soukan {

class RecordingSurface : public Surface
{
public:
    // Measured on a screen of 96 dpi unless told otherwise; `measure` must outlive the surface.
    explicit RecordingSurface(const TextMeasure &measure, const FontSpec &face = {},
                              Rgb inkColour = {}, double unitsPerInch = kScreenUnitsPerInch)
        : Surface(measure, unitsPerInch, face, inkColour)
    {}
};

} // namespace soukan
