// Shorthands the window tables are written with: one call per designed control.
#pragma once

#include "views/window_table.h"

#include <string>

namespace soukan::rows {

// Builds the rows of the window tables by value, each helper filling in the fields its kind of
// control needs and leaving the others at the defaults of ControlRow. Buttons also get their
// access key, worked out from the caption. Strings are taken by value and moved into the row.
inline FontSpec designed(double points, bool bold = false, bool italic = false)
{
    return FontSpec{"ＭＳ Ｐゴシック", points, bold, italic, false};
}

// The letter after "&", upper case; 0 when the caption has none.
inline char accessKeyOf(const std::string &caption)
{
    // A byte search is enough: in UTF-8 the byte of "&" never occurs inside a longer character.
    const std::size_t at = caption.find('&');
    // An "&" at the very end has no letter after it and counts as none.
    if (at == std::string::npos || at + 1 >= caption.size())
        return 0;
    const char key = caption[at + 1];
    // Only a to z are shifted, so "&s" gives 'S'; a digit or capital is returned as it stands.
    return key >= 'a' && key <= 'z' ? static_cast<char>(key - 'a' + 'A') : key;
}

struct LabelStyle
{
    std::optional<FontSpec> font;
    std::optional<Rgb> foreground;
    Rgb background;
    HorizontalAlignment alignment = HorizontalAlignment::Left;
    bool bordered = false;
    bool wraps = false;
};

inline ControlRow label(std::string name, TwipRect place, std::string caption,
                        const LabelStyle &style)
{
    ControlRow row;
    row.name = std::move(name);
    row.kind = ControlKind::Label;
    row.place = place;
    row.caption = std::move(caption);
    row.font = style.font;
    row.foreground = style.foreground;
    // Unlike font and foreground, the background is not optional here, so a label's row always has
    // one set.
    row.background = style.background;
    row.alignment = style.alignment;
    row.bordered = style.bordered;
    row.wraps = style.wraps;
    return row;
}

inline ControlRow button(std::string name, TwipRect place, std::string caption, int tabIndex,
                         std::string toolTip = {})
{
    ControlRow row;
    row.name = std::move(name);
    row.kind = ControlKind::CommandButton;
    row.place = place;
    // Must run before the next line, which moves the caption away.
    row.accessKey = accessKeyOf(caption);
    row.caption = std::move(caption);
    row.tabIndex = tabIndex;
    row.toolTip = std::move(toolTip);
    return row;
}

inline ControlRow control(ControlKind kind, std::string name, TwipRect place, int tabIndex,
                          std::string accessibleName = {}, std::string toolTip = {})
{
    // The caption stays empty, so accessibleName is what names the control to a screen reader.
    ControlRow row;
    row.name = std::move(name);
    row.kind = kind;
    row.place = place;
    row.tabIndex = tabIndex;
    row.accessibleName = std::move(accessibleName);
    row.toolTip = std::move(toolTip);
    return row;
}

inline ControlRow shape(std::string name, TwipRect place, ShapeLook look)
{
    ControlRow row;
    row.name = std::move(name);
    row.kind = ControlKind::Shape;
    row.place = place;
    row.shape = look;
    return row;
}

} // namespace soukan::rows
