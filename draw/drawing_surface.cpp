// One drawing path for screen and paper: every operation paints through the medium's QPainter
// in device units, with twips converted in twipsToDevice alone.
#include "draw/drawing_surface.h"

#include "draw/bold_text.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QLineF>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>

namespace soukan {

DrawingSurface::DrawingSurface(const QFont &face, const QColor &inkColour) : m_inkColour(inkColour)
{
    setFace(face);
}

void DrawingSurface::setFace(const QFont &face)
{
    m_face = face;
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
    // ascent + descent: the height of the font's cell, without the extra leading between lines.
    return static_cast<float>(deviceToTwips(QFontMetricsF(font(), metricsDevice()).height()));
}

float DrawingSurface::textWidth(const QString &text) const
{
    return static_cast<float>(
        deviceToTwips(QFontMetricsF(font(), metricsDevice()).horizontalAdvance(text)));
}

QPointF DrawingSurface::twipsToDevice(QPointF twips) const
{
    return {twipsToDevice(twips.x()), twipsToDevice(twips.y())};
}

double DrawingSurface::twipsToDevice(double twips) const
{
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

void DrawingSurface::writeLine()
{
    // Still a writing operation: on the printer page it may start the document.
    beginOperation();
    endOperation();
    m_x = 0.0f;
    m_y += lineHeight();
}

void DrawingSurface::write(const Item &item, bool newLine)
{
    const QString text = item.text();
    const QFont currentFont = font();
    if (QPainter *painter = beginOperation()) {
        const QFontMetricsF metrics(currentFont, painter->device());
        // QPainter places text on its baseline; the position names the top left corner.
        const QPointF topLeft = twipsToDevice(QPointF(m_x, m_y));
        drawText(*painter, QPointF(topLeft.x(), topLeft.y() + metrics.ascent()), currentFont, text,
                 m_inkColour);
    }
    endOperation();
    m_drawn.push_back(DrawnText{QPointF(m_x, m_y), text, m_inkColour, m_fontSize, m_fontBold});
    if (newLine) {
        m_x = 0.0f;
        m_y += lineHeight();
    } else {
        m_x += textWidth(text);
    }
}

LineStyle DrawingSurface::effectiveStyle() const
{
    return m_lineWidth == 1 ? m_lineStyle : LineStyle::Solid;
}

namespace {

QPen penFor(const QColor &colour, int width, LineStyle style)
{
    // A flat cap: lines end exactly where they are told, as the grid and the table rules need.
    return QPen(colour, width, style == LineStyle::Dot ? Qt::DotLine : Qt::SolidLine, Qt::FlatCap,
                Qt::MiterJoin);
}

} // namespace

void DrawingSurface::drawLine(float x1, float y1, float x2, float y2)
{
    drawLineIn(x1, y1, x2, y2, m_inkColour);
}

void DrawingSurface::drawLine(float x1, float y1, float x2, float y2, const QColor &colour)
{
    drawLineIn(x1, y1, x2, y2, colour);
}

void DrawingSurface::drawLineIn(float x1, float y1, float x2, float y2, const QColor &colour)
{
    const LineStyle style = effectiveStyle();
    if (QPainter *painter = beginOperation()) {
        painter->setRenderHint(QPainter::Antialiasing, false);
        painter->setPen(penFor(colour, m_lineWidth, style));
        painter->drawLine(QLineF(twipsToDevice(QPointF(x1, y1)), twipsToDevice(QPointF(x2, y2))));
    }
    endOperation();
    m_drawn.push_back(DrawnLine{QPointF(x1, y1), QPointF(x2, y2), colour, m_lineWidth, style});
}

void DrawingSurface::drawCircle(float x, float y, float radius)
{
    const LineStyle style = effectiveStyle();
    if (QPainter *painter = beginOperation()) {
        painter->setRenderHint(QPainter::Antialiasing, false);
        painter->setPen(penFor(m_inkColour, m_lineWidth, style));
        painter->setBrush(Qt::NoBrush);
        const double r = twipsToDevice(static_cast<double>(radius));
        painter->drawEllipse(twipsToDevice(QPointF(x, y)), r, r);
    }
    endOperation();
    m_drawn.push_back(DrawnCircle{QPointF(x, y), radius, m_inkColour, m_lineWidth, style});
}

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
