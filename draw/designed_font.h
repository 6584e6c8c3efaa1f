// The designed Japanese font "ＭＳ Ｐゴシック", with a substitute where it is not installed.
#pragma once

#include <QFont>

namespace soukan {

inline constexpr const char *kDesignedFontFamily = "ＭＳ Ｐゴシック";

// Maps the designed family to an installed proportional Gothic (IPAPGothic on Debian).
void installFontSubstitutes();

// The designed font at a size in points; asks for the designed family name.
QFont designedFont(qreal pointSize, bool bold = false, bool italic = false);

// What a Japanese desktop gives a picture box or a printer page without a font of its own: the
// designed face at the desktop's default size, not bold.
QFont defaultJapaneseFont();

} // namespace soukan
