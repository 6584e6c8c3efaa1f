// A picture box's surface in the browser: measured by the page's canvas through a JavaScript
// object, cleared as the desktop's box clears, its settings kept from one command to the next.
#pragma once

#include "views/surface.h"

#include <emscripten/val.h>

#include <optional>
#include <string>
#include <unordered_map>

namespace soukan {

// Measures with the page's web font: `measure.width(text, font)` and `measure.height(font)` in
// CSS pixels (canvas measureText; the height is the font's ascent + descent, as Qt's is). The
// face is loaded before any box is made, so a text measures the same each time: each is asked
// of the page once.
class JsTextMeasure : public TextMeasure
{
public:
    explicit JsTextMeasure(emscripten::val measure) : m_measure(std::move(measure)) {}
    double textWidth(const std::string &utf8, const FontSpec &font) const override;
    double lineHeight(const FontSpec &font) const override;

private:
    // The font as the page's object, made again only when the font changes.
    const emscripten::val &fontOf(const FontSpec &font) const;

    emscripten::val m_measure;
    mutable std::optional<FontSpec> m_font;
    mutable emscripten::val m_fontJs = emscripten::val::undefined();
    // By the font's key and the text.
    mutable std::unordered_map<std::string, double> m_widths;
    mutable std::unordered_map<std::string, double> m_heights;
};

// What a designed picture box starts with: the face of its row (or the desktop's Japanese
// default), the window-text ink, its background and its picture.
struct BoxLook
{
    FontSpec face;
    Rgb ink;
    Rgb background{0xFF, 0xFF, 0xFF};
    std::optional<PictureId> picture;
};

// The look of the picture box `box` of window `form`, from its table.
BoxLook boxLook(const std::string &form, const std::string &box);

class BoxSurface : public Surface
{
public:
    BoxSurface(const TextMeasure &measure, const BoxLook &look);

    // Erases the drawing area (the list restarts with the erase and the picture) and moves the
    // text position to (0, 0); every other setting stays.
    void clear();
    // The picture the box shows from now, under whatever is drawn next.
    void setPicture(PictureId picture);

private:
    void restart();

    Rgb m_background;
    std::optional<PictureId> m_picture;
};

} // namespace soukan
