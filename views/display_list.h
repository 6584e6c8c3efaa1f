// The display list as plain data: every operation a surface performed, in order, with the
// settings it used; the desktop's painters and the browser's canvas replay the same items.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace soukan {

// A colour as the layouts give it: red, green and blue from 0 to 255.
struct Rgb
{
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;

    bool operator==(const Rgb &) const = default;
};

// A place on a surface in twips from its top left corner, y downwards.
struct TwipPoint
{
    double x = 0.0;
    double y = 0.0;

    bool operator==(const TwipPoint &) const = default;
};

// The designed Japanese family of the picture boxes and the printer page.
inline constexpr const char *kDesignedFontFamily = "ＭＳ Ｐゴシック";

// A font as a surface is asked for it; each medium maps the family to a face it has (the
// designed "ＭＳ Ｐゴシック" to IPAPGothic) and measures with its own font engine.
struct FontSpec
{
    std::string family;
    double points = 9.0;
    bool bold = false;
    bool italic = false;
    bool underline = false;

    bool operator==(const FontSpec &) const = default;
};

// Pattern of lines and circles; `Dot` shows dots only at a line width of 1.
enum class LineStyle
{
    Solid,
    Dot
};

// The bitmaps a surface can show, by name: the four verdict pictures.
enum class PictureId
{
    Start,
    OnePercent,
    FivePercent,
    NoCorrelation
};

// The whole drawing area filled with the background colour (a picture box's clear).
struct DrawnErase
{
    Rgb colour;

    bool operator==(const DrawnErase &) const = default;
};

// A bitmap at its own pixel size, its top left corner in twips.
struct DrawnPicture
{
    TwipPoint position;
    PictureId picture = PictureId::Start;

    bool operator==(const DrawnPicture &) const = default;
};

// A text as written: its top left corner, the UTF-8 text (numbers already formatted), its colour
// and the exact font it was written in.
struct DrawnText
{
    TwipPoint position;
    std::string text;
    Rgb colour;
    FontSpec font;

    bool operator==(const DrawnText &) const = default;
};

// A line as drawn; width in device pixels; `style` is the effective one (a `Dot` line wider
// than 1 pixel is `Solid`).
struct DrawnLine
{
    TwipPoint from;
    TwipPoint to;
    Rgb colour;
    int width = 1;
    LineStyle style = LineStyle::Solid;

    bool operator==(const DrawnLine &) const = default;
};

// A circle outline as drawn, its radius in twips; `style` is the effective one, as for lines.
struct DrawnCircle
{
    TwipPoint centre;
    double radius = 0.0;
    Rgb colour;
    int width = 1;
    LineStyle style = LineStyle::Solid;

    bool operator==(const DrawnCircle &) const = default;
};

using DrawnItem = std::variant<DrawnErase, DrawnPicture, DrawnText, DrawnLine, DrawnCircle>;
using DisplayList = std::vector<DrawnItem>;

// The items of one kind, in order (tests and summaries read them this way).
template <class Kind> std::vector<Kind> itemsOf(const DisplayList &list)
{
    std::vector<Kind> items;
    for (const DrawnItem &item : list) {
        if (const auto *kind = std::get_if<Kind>(&item))
            items.push_back(*kind);
    }
    return items;
}

} // namespace soukan
