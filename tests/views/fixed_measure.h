// A text measure on a fixed grid, so that the core's drawings are tested without a font engine:
// every code point is 10 twips per point wide, a line 20 twips per point high.
#pragma once

#include "views/surface.h"

#include <string>

namespace soukan::test {

class FixedMeasure : public TextMeasure
{
public:
    double textWidth(const std::string &utf8, const FontSpec &font) const override
    {
        int codePoints = 0;
        for (const char c : utf8)
            codePoints += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        return codePoints * font.points * 10.0;
    }
    double lineHeight(const FontSpec &font) const override { return font.points * 20.0; }
};

} // namespace soukan::test
