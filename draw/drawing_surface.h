// The target of all drawing: the operations and settings shared by a picture box and the
// printer page, over one QPainter code path.
#pragma once

#include "draw/drawn_item.h"
#include "draw/number_format.h"
#include "draw/palette.h"

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QRectF>

#include <optional>
#include <vector>

class QPainter;
class QPaintDevice;

namespace soukan {

inline constexpr double kTwipsPerInch = 1440.0;

class DrawingSurface
{
public:
    virtual ~DrawingSurface() = default;
    DrawingSurface(const DrawingSurface &) = delete;
    DrawingSurface &operator=(const DrawingSurface &) = delete;

    void setLineStyle(LineStyle style) { m_lineStyle = style; }
    // Width in device pixels (screen pixels on a window, printer dots on paper), at least 1.
    void setLineWidth(int width) { m_lineWidth = width < 1 ? 1 : width; }
    void setInkColour(const QColor &colour) { m_inkColour = colour; }
    void setFontSize(float points) { m_fontSize = points; }
    void setFontBold(bool bold) { m_fontBold = bold; }
    // The top left corner of the next text, in twips.
    void setPosition(float x, float y);

    // Writes the item at the text position and moves the position just after it.
    void writeText(const Item &item);
    // Moves the text position to the left edge, one line of the current font lower.
    void writeLine();
    // Writes the item, then moves to the start of the next line.
    void writeLine(const Item &item);
    // A line in the ink colour, or in its own colour; the text position does not move.
    void drawLine(float x1, float y1, float x2, float y2);
    void drawLine(float x1, float y1, float x2, float y2, const QColor &colour);
    // A circle outline in the ink colour; the text position does not move.
    void drawCircle(float x, float y, float radius);
    // Finished items, each in its own colour, width and font, painted and recorded as they are:
    // an addition drawn over a view (a regression line on paper) leaves every setting and the
    // text position to the view's next drawing.
    void drawItems(const DisplayList &items);

    QPointF position() const { return {m_x, m_y}; }
    LineStyle lineStyle() const { return m_lineStyle; }
    int lineWidth() const { return m_lineWidth; }
    QColor inkColour() const { return m_inkColour; }
    float fontSize() const { return m_fontSize; }
    bool fontBold() const { return m_fontBold; }
    // The font that text is written in now: the surface's fixed face at the current size and
    // weight.
    QFont font() const;
    // Height of one line of the current font in twips: what writeLine moves down.
    float lineHeight() const;
    // Width of a text in the current font in twips: what writeText moves right.
    float textWidth(const QString &text) const;
    // The same measures in another font, on this surface's medium.
    float lineHeight(const QFont &font) const;
    float textWidth(const QString &text, const QFont &font) const;

    // The display list: every operation since the last clear (window) or since the document
    // began (printer), the window's erase and picture first.
    const DisplayList &displayList() const { return m_drawn; }
    // The list without the erase and the picture: what was drawn and written.
    std::vector<DrawnItem> drawnItems() const;
    std::vector<DrawnText> drawnTexts() const;
    std::vector<DrawnLine> drawnLines() const;
    std::vector<DrawnCircle> drawnCircles() const;

    // The one twip mapping of this surface: a point in twips to device units of its painter
    // (logical pixels on screen, printer dots on paper), from the top left of the drawing area.
    QPointF twipsToDevice(QPointF twips) const;
    double twipsToDevice(double twips) const;
    double deviceToTwips(double units) const;

protected:
    // `face` is the surface's fixed font face; its size and weight are the initial settings.
    DrawingSurface(const QFont &face, const QColor &inkColour);

    // Device units per inch of the medium: 96 on screen (15 twips per pixel), the printer's
    // resolution on paper.
    virtual double unitsPerInch() const = 0;
    // A painter at the top left of the drawing area, clipped to it, or null when the medium
    // cannot draw (a printer page that failed to start); each operation calls it once.
    virtual QPainter *beginOperation() = 0;
    virtual void endOperation() = 0;
    // The device whose font metrics decide line heights and text widths.
    virtual QPaintDevice *metricsDevice() const = 0;

    // The fixed face, with the designed size and weight as new settings (a picture box's
    // designed font is given after the box is made).
    void setFace(const QFont &face);
    void resetPosition() { m_x = m_y = 0.0f; }
    void clearRecord() { m_drawn.clear(); }
    // Paints the operation on the medium and adds it to the display list.
    void perform(DrawnItem item);

private:
    void write(const Item &item, bool newLine);
    // Dots only while the width is 1: any wider `Dot` line is drawn solid.
    LineStyle effectiveStyle() const;

    QFont m_face;
    // font() as last built: a QFont keeps the font engine Qt looked up for it, and a view writes
    // dozens of texts in one font.
    mutable std::optional<QFont> m_font;
    float m_x = 0.0f;
    float m_y = 0.0f;
    LineStyle m_lineStyle = LineStyle::Solid;
    int m_lineWidth = 1;
    QColor m_inkColour = Qt::black;
    float m_fontSize = 9.0f;
    bool m_fontBold = false;
    DisplayList m_drawn;
};

} // namespace soukan
