// The designed Japanese font "ＭＳ Ｐゴシック", with a substitute where it is not installed, and
// the display list's fonts as Qt fonts.
#pragma once

#include "views/display_list.h"

#include <QFont>

#include <vector>

namespace soukan {

// Maps the designed family to an installed proportional Gothic (IPAPGothic on Debian).
void installFontSubstitutes();

// The designed font at a size in points; asks for the designed family name.
QFont designedFont(qreal pointSize, bool bold = false, bool italic = false);

// What a Japanese desktop gives a picture box or a printer page without a font of its own: the
// designed face at the desktop's default size, not bold.
QFont defaultJapaneseFont();

// The Qt font of a font asked for: the designed family through its substitutes, any other
// family as Qt finds it (an empty one: the application's default face).
QFont qtFont(const FontSpec &font);
// The font a Qt font asks for; a size given in pixels as points on this screen.
FontSpec fontSpecOf(const QFont &font);

// Qt fonts as last built for a medium: a QFont keeps the font engine Qt looked up for it, and a
// view writes dozens of texts in a few fonts.
class QtFonts
{
public:
    const QFont &font(const FontSpec &asked) const;

private:
    struct Entry
    {
        FontSpec asked;
        QFont font;
    };
    mutable std::vector<Entry> m_entries;
};

} // namespace soukan
