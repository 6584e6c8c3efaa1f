// Text measured by Qt's font engine on a paint device, in twips: how every Qt medium moves its
// text position.
#pragma once

#include "draw/designed_font.h"
#include "views/surface.h"

#include <QImage>

#include <functional>

class QPaintDevice;

namespace soukan {

class QtTextMeasure : public TextMeasure
{
public:
    // `device` gives the device whose font metrics count now (a printer page measures on its
    // open document); it has `unitsPerInch` device units per inch.
    QtTextMeasure(double unitsPerInch, std::function<QPaintDevice *()> device);

    double textWidth(const std::string &utf8, const FontSpec &font) const override;
    double lineHeight(const FontSpec &font) const override;

    const QtFonts &fonts() const { return m_fonts; }

private:
    double m_unitsPerInch;
    std::function<QPaintDevice *()> m_device;
    QtFonts m_fonts;
};

// Text measured as on a picture box: a pixel of the screen's 96 dpi.
class ScreenTextMeasure : public QtTextMeasure
{
public:
    ScreenTextMeasure();

private:
    QImage m_metrics;
};

} // namespace soukan
