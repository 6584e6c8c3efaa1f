// Widths and heights from QFontMetricsF on the medium's own device.
#include "draw/qt_text_measure.h"

#include <QFontMetricsF>
#include <QString>

#include <cmath>
#include <utility>

namespace soukan {

QtTextMeasure::QtTextMeasure(double unitsPerInch, std::function<QPaintDevice *()> device)
    : m_unitsPerInch(unitsPerInch), m_device(std::move(device))
{}

double QtTextMeasure::textWidth(const std::string &utf8, const FontSpec &font) const
{
    const QFontMetricsF metrics(m_fonts.font(font), m_device());
    return deviceToTwips(metrics.horizontalAdvance(QString::fromStdString(utf8)), m_unitsPerInch);
}

double QtTextMeasure::lineHeight(const FontSpec &font) const
{
    // ascent + descent: the height of the font's cell, without the extra leading between lines.
    return deviceToTwips(QFontMetricsF(m_fonts.font(font), m_device()).height(), m_unitsPerInch);
}

ScreenTextMeasure::ScreenTextMeasure()
    : QtTextMeasure(kScreenUnitsPerInch, [this] { return &m_metrics; }),
      m_metrics(1, 1, QImage::Format_RGB32)
{
    const int dotsPerMeter = static_cast<int>(std::lround(kScreenUnitsPerInch / 0.0254));
    m_metrics.setDotsPerMeterX(dotsPerMeter);
    m_metrics.setDotsPerMeterY(dotsPerMeter);
}

} // namespace soukan
