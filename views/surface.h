// The target of all drawing: the operations and settings of a picture box or a printer page,
// without a toolkit; each medium measures text with its own font engine and paints the items.
#pragma once

#include "views/display_list.h"
#include "views/number_format.h"

#include <string>

namespace soukan {

inline constexpr double kTwipsPerInch = 1440.0;
// Device units per inch of a screen: one logical pixel is 15 twips.
inline constexpr double kScreenUnitsPerInch = 96.0;

// The one twip mapping of every medium: twips to device units of a medium with `unitsPerInch`
// units per inch (96 on screen, the printer's resolution on paper).
inline double twipsToDevice(double twips, double unitsPerInch)
{
    return twips * unitsPerInch / kTwipsPerInch;
}
inline TwipPoint twipsToDevice(TwipPoint twips, double unitsPerInch)
{
    return {twipsToDevice(twips.x, unitsPerInch), twipsToDevice(twips.y, unitsPerInch)};
}
inline double deviceToTwips(double units, double unitsPerInch)
{
    return units * kTwipsPerInch / unitsPerInch;
}

// How a medium measures text, in twips, with its own font engine.
class TextMeasure
{
public:
    virtual ~TextMeasure() = default;
    // What writeText moves right.
    virtual double textWidth(const std::string &utf8, const FontSpec &font) const = 0;
    // Height of one line (ascent + descent, no leading): what writeLine moves down.
    virtual double lineHeight(const FontSpec &font) const = 0;
};

// What a surface carries from one operation to the next, the text position aside.
struct SurfaceSettings
{
    LineStyle lineStyle = LineStyle::Solid;
    int lineWidth = 1;
    Rgb inkColour;
    float fontSize = 9.0f;
    bool fontBold = false;

    bool operator==(const SurfaceSettings &) const = default;
};

class Surface
{
public:
    virtual ~Surface() = default;
    Surface(const Surface &) = delete;
    Surface &operator=(const Surface &) = delete;

    void setLineStyle(LineStyle style) { m_settings.lineStyle = style; }
    // Width in device pixels (screen pixels on a window, printer dots on paper), at least 1.
    void setLineWidth(int width) { m_settings.lineWidth = width < 1 ? 1 : width; }
    void setInkColour(Rgb colour) { m_settings.inkColour = colour; }
    void setFontSize(float points) { m_settings.fontSize = points; }
    void setFontBold(bool bold) { m_settings.fontBold = bold; }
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
    void drawLine(float x1, float y1, float x2, float y2, Rgb colour);
    // A circle outline in the ink colour; the text position does not move.
    void drawCircle(float x, float y, float radius);
    // Finished items, each in its own colour, width and font, painted and recorded as they are:
    // an addition drawn over a view (a regression line on paper) leaves every setting and the
    // text position to the view's next drawing.
    void drawItems(const DisplayList &items);

    TwipPoint position() const { return {m_x, m_y}; }
    LineStyle lineStyle() const { return m_settings.lineStyle; }
    int lineWidth() const { return m_settings.lineWidth; }
    Rgb inkColour() const { return m_settings.inkColour; }
    float fontSize() const { return m_settings.fontSize; }
    bool fontBold() const { return m_settings.fontBold; }
    const SurfaceSettings &settings() const { return m_settings; }
    // The font that text is written in now: the surface's fixed face at the current size and
    // weight.
    FontSpec font() const;
    // Height of one line of the current font in twips: what writeLine moves down.
    float lineHeight() const;
    // Width of a text in the current font in twips: what writeText moves right.
    float textWidth(const std::string &text) const;
    // The same measures in another font, on this surface's medium.
    float lineHeight(const FontSpec &font) const;
    float textWidth(const std::string &text, const FontSpec &font) const;
    // Device units per inch: line widths count device pixels (96 on screen, printer dots).
    double unitsPerInch() const { return m_unitsPerInch; }
    const TextMeasure &measure() const { return m_measure; }

    // The display list: every operation since the last clear (window) or since the document
    // began (printer), the window's erase and picture first.
    const DisplayList &displayList() const { return m_drawn; }

protected:
    // `face` is the surface's fixed font face; its size and weight are the initial settings.
    Surface(const TextMeasure &measure, double unitsPerInch, const FontSpec &face, Rgb inkColour);

    // The medium's hooks around each operation: a printer page starts its document at the
    // first one, also at a writeLine that paints nothing.
    virtual void beginOperation() {}
    virtual void paint(const DrawnItem &) {}
    virtual void endOperation() {}

    // The fixed face, with its size and weight as new settings (a picture box's designed font
    // is given after the box is made).
    void setFace(const FontSpec &face);
    // Every setting at once, as an earlier surface left them (the next printed page).
    void setSettings(const SurfaceSettings &settings) { m_settings = settings; }
    void resetPosition() { m_x = m_y = 0.0f; }
    void clearRecord() { m_drawn.clear(); }
    // Paints the operation on the medium and adds it to the display list.
    void perform(DrawnItem item);

private:
    void write(const Item &item, bool newLine);
    // Dots only while the width is 1: any wider `Dot` line is drawn solid.
    LineStyle effectiveStyle() const;

    const TextMeasure &m_measure;
    double m_unitsPerInch = kScreenUnitsPerInch;
    FontSpec m_face;
    float m_x = 0.0f;
    float m_y = 0.0f;
    SurfaceSettings m_settings;
    DisplayList m_drawn;
};

} // namespace soukan
