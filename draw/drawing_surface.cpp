// One drawing path for screen and paper: every operation is recorded in the display list and
// painted from that record through the medium's QPainter.
#include "draw/drawing_surface.h"

#include "draw/replay.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>

namespace soukan {

DrawingSurface::DrawingSurface(const QFont &face, const QColor &inkColour) : m_inkColour(inkColour)
{
    // Goes through setFace so that the initial size and weight come from the face, replacing the
    // member defaults.
    setFace(face);
}

void DrawingSurface::setFace(const QFont &face)
{
    m_face = face;
    // font() compares only size and weight, so without this reset a new face of the same size and
    // weight would still give the old one.
    m_font.reset();
    // A face given in pixels still has a size in points on this screen.
    const double points = face.pointSizeF() > 0 ? face.pointSizeF() : QFontInfo(face).pointSizeF();
    m_fontSize = static_cast<float>(points);
    m_fontBold = face.bold();
}

void DrawingSurface::setPosition(float x, float y)
{
    m_x = x;
    m_y = y;
}

QFont DrawingSurface::font() const
{
    // The setters for size and weight only store their values; the change is noticed here, at the
    // next use, and the font rebuilt from the fixed face.
    if (!m_font || m_font->pointSizeF() != m_fontSize || m_font->bold() != m_fontBold) {
        QFont font = m_face;
        font.setPointSizeF(m_fontSize);
        font.setBold(m_fontBold);
        m_font = font;
    }
    return *m_font;
}

float DrawingSurface::lineHeight() const
{
    return lineHeight(font());
}

float DrawingSurface::textWidth(const QString &text) const
{
    return textWidth(text, font());
}

float DrawingSurface::lineHeight(const QFont &font) const
{
    // ascent + descent: the height of the font's cell, without the extra leading between lines.
    return static_cast<float>(deviceToTwips(QFontMetricsF(font, metricsDevice()).height()));
}

float DrawingSurface::textWidth(const QString &text, const QFont &font) const
{
    return static_cast<float>(
        deviceToTwips(QFontMetricsF(font, metricsDevice()).horizontalAdvance(text)));
}

QPointF DrawingSurface::twipsToDevice(QPointF twips) const
{
    return {twipsToDevice(twips.x()), twipsToDevice(twips.y())};
}

double DrawingSurface::twipsToDevice(double twips) const
{
    // At 96 units per inch, 300 twips become 300 * 96 / 1440 = 20 units; deviceToTwips turns the
    // 20 back into 300.
    return twips * unitsPerInch() / kTwipsPerInch;
}

double DrawingSurface::deviceToTwips(double units) const
{
    return units * kTwipsPerInch / unitsPerInch();
}

void DrawingSurface::writeText(const Item &item)
{
    write(item, false);
}

void DrawingSurface::writeLine(const Item &item)
{
    write(item, true);
}

// Adds nothing to the display list; only the text position changes.
void DrawingSurface::writeLine()
{
    // Still a writing operation: on the printer page it may start the document.
    beginOperation();
    endOperation();
    m_x = 0.0f;
    m_y += lineHeight();
}

// Texts, lines, circles and finished items all pass through here, so the record keeps the order of
// painting.
void DrawingSurface::perform(DrawnItem item)
{
    // With a null painter only the painting is skipped: endOperation is still called and the item
    // still recorded.
    if (QPainter *painter = beginOperation())
        paintDrawnItem(*painter, item, unitsPerInch());
    endOperation();
    // Moved last, because the painting above still reads the item.
    m_drawn.push_back(std::move(item));
}

void DrawingSurface::write(const Item &item, bool newLine)
{
    const QString text = item.text();
    // Position, colour and font are copied into the item before the position moves, so later
    // changes of setting do not alter what is recorded.
    perform(DrawnText{QPointF(m_x, m_y), text, m_inkColour, m_fontSize, m_fontBold, font()});
    if (newLine) {
        m_x = 0.0f;
        m_y += lineHeight();
    } else {
        // Measured in the same current font the text was written in, so the next text follows
        // directly. With x at 100 and a text 450 twips wide, the next one starts at 550.
        m_x += textWidth(text);
    }
}

LineStyle DrawingSurface::effectiveStyle() const
{
    // A Dot line of width 1 stays Dot; at width 2 it becomes Solid. m_lineStyle itself is
    // untouched, so dots return when the width goes back to 1.
    return m_lineWidth == 1 ? m_lineStyle : LineStyle::Solid;
}

void DrawingSurface::drawLine(float x1, float y1, float x2, float y2)
{
    drawLine(x1, y1, x2, y2, m_inkColour);
}

void DrawingSurface::drawLine(float x1, float y1, float x2, float y2, const QColor &colour)
{
    // Records the effective style, not the one that was set, so a replay of the item needs no
    // knowledge of the width rule.
    perform(DrawnLine{QPointF(x1, y1), QPointF(x2, y2), colour, m_lineWidth, effectiveStyle()});
}

void DrawingSurface::drawCircle(float x, float y, float radius)
{
    perform(DrawnCircle{QPointF(x, y), radius, m_inkColour, m_lineWidth, effectiveStyle()});
}

// Hands each item straight to perform, past write and the current settings, which is why position,
// ink and font stay as they were.
void DrawingSurface::drawItems(const DisplayList &items)
{
    for (const DrawnItem &item : items)
        perform(item);
}

std::vector<DrawnItem> DrawingSurface::drawnItems() const
{
    std::vector<DrawnItem> items;
    for (const DrawnItem &item : m_drawn) {
        // Filters by exclusion: a new kind of item added to the variant would be included here
        // without a change.
        if (!std::holds_alternative<DrawnErase>(item) &&
            !std::holds_alternative<DrawnPicture>(item))
            items.push_back(item);
    }
    return items;
}

// Returns copies in drawing order, which stay valid after the record is cleared; drawnLines and
// drawnCircles work the same way.
std::vector<DrawnText> DrawingSurface::drawnTexts() const
{
    std::vector<DrawnText> texts;
    for (const DrawnItem &item : m_drawn) {
        if (const auto *text = std::get_if<DrawnText>(&item))
            texts.push_back(*text);
    }
    return texts;
}

std::vector<DrawnLine> DrawingSurface::drawnLines() const
{
    std::vector<DrawnLine> lines;
    for (const DrawnItem &item : m_drawn) {
        if (const auto *line = std::get_if<DrawnLine>(&item))
            lines.push_back(*line);
    }
    return lines;
}

std::vector<DrawnCircle> DrawingSurface::drawnCircles() const
{
    std::vector<DrawnCircle> circles;
    for (const DrawnItem &item : m_drawn) {
        if (const auto *circle = std::get_if<DrawnCircle>(&item))
            circles.push_back(*circle);
    }
    return circles;
}

} // namespace soukan
