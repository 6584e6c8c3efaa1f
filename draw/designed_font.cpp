// The designed font asks for its designed name; the substitution table finds it on Linux.
#include "draw/designed_font.h"

#include <QFontInfo>
#include <QGuiApplication>
#include <QStringList>

namespace soukan {

void installFontSubstitutes()
{
    static const bool installed = [] {
        QFont::insertSubstitutions(QString::fromUtf8(kDesignedFontFamily),
                                   {QStringLiteral("IPAPGothic"), QStringLiteral("IPA Pゴシック"),
                                    QStringLiteral("Noto Sans CJK JP"),
                                    QStringLiteral("VL PGothic")});
        return true;
    }();
    (void)installed;
}

QFont designedFont(qreal pointSize, bool bold, bool italic)
{
    installFontSubstitutes();
    QFont font(QString::fromUtf8(kDesignedFontFamily));
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    font.setItalic(italic);
    font.setStyleStrategy(QFont::PreferDefault);
    return font;
}

QFont defaultJapaneseFont()
{
    const QFont desktop = QGuiApplication::font();
    const qreal points =
        desktop.pointSizeF() > 0 ? desktop.pointSizeF() : QFontInfo(desktop).pointSizeF();
    return designedFont(points);
}

} // namespace soukan
