// One drawing path for every medium: each operation is recorded in the display list with the
// settings it used and handed to the medium to paint.
#include "views/surface.h"

#include <utility>

namespace soukan {

// Turns each text, line and circle call into an item that carries its own position, colour and
// width or font, so the display list can be replayed without the settings that made it. Drawing
// goes through perform, which paints between the medium's two hooks and then records. Text calls
// read and move the stored position; lines, circles and finished items leave it alone.
Surface::Surface(const TextMeasure &measure, double unitsPerInch, const FontSpec &face,
                 Rgb inkColour)
    : m_measure(measure), m_unitsPerInch(unitsPerInch)
{
    m_settings.inkColour = inkColour;
    setFace(face);
}

void Surface::setFace(const FontSpec &face)
{
    m_face = face;
    m_settings.fontSize = static_cast<float>(face.points);
    m_settings.fontBold = face.bold;
}

void Surface::setPosition(float x, float y)
{
    m_x = x;
    m_y = y;
}

FontSpec Surface::font() const
{
    // Size and weight come from the settings, so setFontSize and setFontBold take effect while
    // m_face supplies the rest.
    FontSpec font = m_face;
    font.points = m_settings.fontSize;
    font.bold = m_settings.fontBold;
    return font;
}

float Surface::lineHeight() const
{
    return lineHeight(font());
}

float Surface::textWidth(const std::string &text) const
{
    return textWidth(text, font());
}

float Surface::lineHeight(const FontSpec &font) const
{
    return static_cast<float>(m_measure.lineHeight(font));
}

float Surface::textWidth(const std::string &text, const FontSpec &font) const
{
    return static_cast<float>(m_measure.textWidth(text, font));
}

void Surface::writeText(const Item &item)
{
    write(item, false);
}

void Surface::writeLine(const Item &item)
{
    write(item, true);
}

// Nothing is recorded for the blank line; only the position changes.
void Surface::writeLine()
{
    // Still a writing operation: on the printer page it may start the document.
    beginOperation();
    endOperation();
    m_x = 0.0f;
    m_y += lineHeight();
}

void Surface::perform(DrawnItem item)
{
    beginOperation();
    paint(item);
    endOperation();
    // The move comes last because paint still reads the item.
    m_drawn.push_back(std::move(item));
}

void Surface::write(const Item &item, bool newLine)
{
    std::string text = item.text();
    const FontSpec written = font();
    perform(DrawnText{TwipPoint{m_x, m_y}, text, m_settings.inkColour, written});
    if (newLine) {
        m_x = 0.0f;
        m_y += lineHeight();
    } else {
        // The text was copied into the item, so it can still be measured here.
        m_x += textWidth(text);
    }
}

LineStyle Surface::effectiveStyle() const
{
    // Dot at width 2 gives Solid, but the stored style stays Dot and returns at width 1.
    return m_settings.lineWidth == 1 ? m_settings.lineStyle : LineStyle::Solid;
}

void Surface::drawLine(float x1, float y1, float x2, float y2)
{
    drawLine(x1, y1, x2, y2, m_settings.inkColour);
}

void Surface::drawLine(float x1, float y1, float x2, float y2, Rgb colour)
{
    perform(DrawnLine{TwipPoint{x1, y1}, TwipPoint{x2, y2}, colour, m_settings.lineWidth,
                      effectiveStyle()});
}

void Surface::drawCircle(float x, float y, float radius)
{
    perform(DrawnCircle{TwipPoint{x, y}, radius, m_settings.inkColour, m_settings.lineWidth,
                        effectiveStyle()});
}

void Surface::drawItems(const DisplayList &items)
{
    for (const DrawnItem &item : items)
        perform(item);
}

} // namespace soukan
