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

QFont qtFont(const FontSpec &asked)
{
    QFont font;
    if (asked.family == kDesignedFontFamily) {
        font = designedFont(asked.points, asked.bold, asked.italic);
    } else {
        font = asked.family.empty() ? QGuiApplication::font()
                                    : QFont(QString::fromStdString(asked.family));
        font.setPointSizeF(asked.points);
        font.setBold(asked.bold);
        font.setItalic(asked.italic);
    }
    font.setUnderline(asked.underline);
    return font;
}

FontSpec fontSpecOf(const QFont &font)
{
    // A face given in pixels still has a size in points on this screen.
    const double points = font.pointSizeF() > 0 ? font.pointSizeF() : QFontInfo(font).pointSizeF();
    return {font.family().toStdString(), points, font.bold(), font.italic(), font.underline()};
}

const QFont &QtFonts::font(const FontSpec &asked) const
{
    for (const Entry &entry : m_entries) {
        if (entry.asked == asked)
            return entry.font;
    }
    // A medium meets a handful of fonts; the oldest goes first should there be more.
    constexpr std::size_t kKept = 8;
    if (m_entries.size() == kKept)
        m_entries.erase(m_entries.begin());
    m_entries.push_back({asked, qtFont(asked)});
    return m_entries.back().font;
}

} // namespace soukan
