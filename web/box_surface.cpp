// The browser's picture box surface over the page's text measure.
#include "web/box_surface.h"

#include "views/window_table.h"
#include "views/window_tables.h"
#include "web/js_values.h"

namespace soukan {

namespace {

// Every field of the font, the size's exact bits among them.
std::string fontKey(const FontSpec &font)
{
    std::string key = font.family;
    key += '\0';
    key.append(reinterpret_cast<const char *>(&font.points), sizeof font.points);
    key +=
        static_cast<char>((font.bold ? 1 : 0) | (font.italic ? 2 : 0) | (font.underline ? 4 : 0));
    return key;
}

} // namespace

const emscripten::val &JsTextMeasure::fontOf(const FontSpec &font) const
{
    if (m_font != font) {
        m_fontJs = js::toJs(font);
        m_font = font;
    }
    return m_fontJs;
}

double JsTextMeasure::textWidth(const std::string &utf8, const FontSpec &font) const
{
    auto [at, added] = m_widths.try_emplace(fontKey(font) + utf8, 0.0);
    if (added)
        at->second = m_measure.call<double>("width", utf8, fontOf(font));
    return deviceToTwips(at->second, kScreenUnitsPerInch);
}

double JsTextMeasure::lineHeight(const FontSpec &font) const
{
    auto [at, added] = m_heights.try_emplace(fontKey(font), 0.0);
    if (added)
        at->second = m_measure.call<double>("height", fontOf(font));
    return deviceToTwips(at->second, kScreenUnitsPerInch);
}

BoxLook boxLook(const std::string &form, const std::string &box)
{
    // The desktop's default face on a Japanese desktop: the designed Gothic at 9 points.
    BoxLook look{FontSpec{kDesignedFontFamily, 9.0}, Rgb{}, Rgb{0xFF, 0xFF, 0xFF}, std::nullopt};
    const WindowTable *table = windowTable(form);
    const ControlRow *row = table ? controlRow(*table, box) : nullptr;
    if (!row)
        return look;
    if (row->font)
        look.face = *row->font;
    if (row->background)
        look.background = *row->background;
    // A box without a designed colour shows the platform's button face.
    else
        look.background = Rgb{0xEF, 0xEF, 0xEF};
    look.picture = row->picture;
    return look;
}

BoxSurface::BoxSurface(const TextMeasure &measure, const BoxLook &look)
    : Surface(measure, kScreenUnitsPerInch, look.face, look.ink), m_background(look.background),
      m_picture(look.picture)
{
    restart();
}

void BoxSurface::clear()
{
    restart();
    resetPosition();
}

void BoxSurface::setPicture(PictureId picture)
{
    m_picture = picture;
    restart();
}

void BoxSurface::restart()
{
    clearRecord();
    perform(DrawnErase{m_background});
    if (m_picture)
        perform(DrawnPicture{TwipPoint{0, 0}, *m_picture});
}

} // namespace soukan
