// Written by hand rather than by QSvgGenerator: the generator splits a text into one element per
// font run at Qt's own positions and names the requested family, so a renderer that picks a wider
// face for that name lays runs over each other.
#include "draw/svg_document.h"

#include "draw/designed_font.h"
#include "draw/pictures.h"
#include "views/overloaded.h"
#include "views/surface.h"

#include <QBuffer>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPaintDevice>
#include <QStringList>
#include <QXmlStreamWriter>

namespace soukan {
namespace {

QString number(double value)
{
    return QString::number(value, 'g', 8);
}

QString colourOf(Rgb colour)
{
    return QStringLiteral("#%1%2%3")
        .arg(colour.red, 2, 16, QLatin1Char('0'))
        .arg(colour.green, 2, 16, QLatin1Char('0'))
        .arg(colour.blue, 2, 16, QLatin1Char('0'));
}

double pixels(double twips)
{
    return twipsToDevice(twips, kScreenUnitsPerInch);
}

// Qt draws aliased lines of an odd width centred on a pixel's middle.
double lineOffset(int width)
{
    return width % 2 == 1 ? 0.5 : 0.0;
}

void writeStroke(QXmlStreamWriter &svg, Rgb colour, int width, LineStyle style)
{
    svg.writeAttribute(QStringLiteral("fill"), QStringLiteral("none"));
    svg.writeAttribute(QStringLiteral("stroke"), colourOf(colour));
    svg.writeAttribute(QStringLiteral("stroke-width"), QString::number(width));
    // Qt's dots: one pen width on, two off.
    if (style == LineStyle::Dot)
        svg.writeAttribute(QStringLiteral("stroke-dasharray"),
                           QStringLiteral("%1 %2").arg(width).arg(2 * width));
}

QByteArray pngOf(const QImage &image)
{
    QBuffer bytes;
    bytes.open(QIODevice::WriteOnly);
    image.save(&bytes, "PNG");
    return bytes.data();
}

} // namespace

QString svgFontFamilies(const QString &usedFamily, const QString &designedFamily)
{
    QStringList families{usedFamily};
    for (const QString &family :
         {designedFamily, QStringLiteral("IPAPGothic"), QStringLiteral("IPAPゴシック"),
          QStringLiteral("MS PGothic"), QStringLiteral("ＭＳ Ｐゴシック"),
          QStringLiteral("Hiragino Kaku Gothic ProN"), QStringLiteral("Yu Gothic"),
          QStringLiteral("Noto Sans CJK JP")}) {
        if (!family.isEmpty() && !families.contains(family))
            families.append(family);
    }
    QStringList quoted;
    for (const QString &family : families)
        quoted.append(QLatin1Char('\'') + family + QLatin1Char('\''));
    quoted.append(QStringLiteral("sans-serif"));
    return quoted.join(QStringLiteral(", "));
}

QByteArray svgDocument(const DisplayList &items, QSize size, const QString &title,
                       const QPaintDevice &device)
{
    QByteArray bytes;
    QXmlStreamWriter svg(&bytes);
    svg.setAutoFormatting(true);
    svg.writeStartDocument();
    svg.writeStartElement(QStringLiteral("svg"));
    svg.writeDefaultNamespace(QStringLiteral("http://www.w3.org/2000/svg"));
    svg.writeNamespace(QStringLiteral("http://www.w3.org/1999/xlink"), QStringLiteral("xlink"));
    svg.writeAttribute(QStringLiteral("version"), QStringLiteral("1.1"));
    svg.writeAttribute(QStringLiteral("width"), QString::number(size.width()));
    svg.writeAttribute(QStringLiteral("height"), QString::number(size.height()));
    svg.writeAttribute(QStringLiteral("viewBox"),
                       QStringLiteral("0 0 %1 %2").arg(size.width()).arg(size.height()));
    svg.writeTextElement(QStringLiteral("title"), title);
    svg.writeTextElement(QStringLiteral("desc"), QStringLiteral("soukan"));

    const QtFonts fonts;
    const double dpi = device.logicalDpiY();
    // Each text names its face as a plain attribute, which every renderer reads (Qt's own takes
    // no list there); the style sheet gives renderers that read CSS the fallbacks, one class per
    // face and designed family.
    QStringList faces;
    QString styles;
    const auto faceKey = [&fonts](const DrawnText &text) {
        return QFontInfo(fonts.font(text.font)).family() + QLatin1Char('\n') +
               QString::fromStdString(text.font.family);
    };
    for (const DrawnText &text : itemsOf<DrawnText>(items)) {
        const QString key = faceKey(text);
        if (faces.contains(key))
            continue;
        styles += QStringLiteral("text.f%1 { font-family: %2; }\n")
                      .arg(faces.size())
                      .arg(svgFontFamilies(QFontInfo(fonts.font(text.font)).family(),
                                           QString::fromStdString(text.font.family)));
        faces.append(key);
    }
    if (!styles.isEmpty()) {
        svg.writeStartElement(QStringLiteral("style"));
        svg.writeAttribute(QStringLiteral("type"), QStringLiteral("text/css"));
        svg.writeCharacters(styles);
        svg.writeEndElement();
    }
    for (const DrawnItem &item : items) {
        std::visit(
            Overloaded{
                [&](const DrawnErase &erase) {
                    svg.writeEmptyElement(QStringLiteral("rect"));
                    svg.writeAttribute(QStringLiteral("width"), QString::number(size.width()));
                    svg.writeAttribute(QStringLiteral("height"), QString::number(size.height()));
                    svg.writeAttribute(QStringLiteral("fill"), colourOf(erase.colour));
                },
                [&](const DrawnPicture &picture) {
                    const QImage image = pictureImage(picture.picture);
                    const QString data = QStringLiteral("data:image/png;base64,") +
                                         QString::fromLatin1(pngOf(image).toBase64());
                    svg.writeEmptyElement(QStringLiteral("image"));
                    svg.writeAttribute(QStringLiteral("x"), number(pixels(picture.position.x)));
                    svg.writeAttribute(QStringLiteral("y"), number(pixels(picture.position.y)));
                    svg.writeAttribute(QStringLiteral("width"), QString::number(image.width()));
                    svg.writeAttribute(QStringLiteral("height"), QString::number(image.height()));
                    svg.writeAttribute(QStringLiteral("xlink:href"), data);
                },
                [&](const DrawnText &text) {
                    const QFont &font = fonts.font(text.font);
                    const QFontMetricsF metrics(font, &device);
                    const QString shown = QString::fromStdString(text.text);
                    svg.writeStartElement(QStringLiteral("text"));
                    svg.writeAttribute(QStringLiteral("xml:space"), QStringLiteral("preserve"));
                    svg.writeAttribute(QStringLiteral("x"), number(pixels(text.position.x)));
                    svg.writeAttribute(QStringLiteral("y"),
                                       number(pixels(text.position.y) + metrics.ascent()));
                    svg.writeAttribute(QStringLiteral("class"),
                                       QStringLiteral("f%1").arg(faces.indexOf(faceKey(text))));
                    svg.writeAttribute(QStringLiteral("font-family"), QFontInfo(font).family());
                    svg.writeAttribute(QStringLiteral("font-size"),
                                       number(font.pointSizeF() * dpi / 72.0));
                    svg.writeAttribute(QStringLiteral("font-weight"),
                                       font.bold() ? QStringLiteral("bold")
                                                   : QStringLiteral("normal"));
                    if (font.italic())
                        svg.writeAttribute(QStringLiteral("font-style"), QStringLiteral("italic"));
                    if (font.underline())
                        svg.writeAttribute(QStringLiteral("text-decoration"),
                                           QStringLiteral("underline"));
                    svg.writeAttribute(QStringLiteral("fill"), colourOf(text.colour));
                    const double advance = metrics.horizontalAdvance(shown);
                    if (advance > 0) {
                        svg.writeAttribute(QStringLiteral("textLength"), number(advance));
                        svg.writeAttribute(QStringLiteral("lengthAdjust"),
                                           QStringLiteral("spacing"));
                    }
                    svg.writeCharacters(shown);
                    svg.writeEndElement();
                },
                [&](const DrawnLine &line) {
                    const double offset = lineOffset(line.width);
                    svg.writeEmptyElement(QStringLiteral("line"));
                    svg.writeAttribute(QStringLiteral("x1"), number(pixels(line.from.x) + offset));
                    svg.writeAttribute(QStringLiteral("y1"), number(pixels(line.from.y) + offset));
                    svg.writeAttribute(QStringLiteral("x2"), number(pixels(line.to.x) + offset));
                    svg.writeAttribute(QStringLiteral("y2"), number(pixels(line.to.y) + offset));
                    writeStroke(svg, line.colour, line.width, line.style);
                },
                [&](const DrawnCircle &circle) {
                    svg.writeEmptyElement(QStringLiteral("circle"));
                    svg.writeAttribute(QStringLiteral("cx"), number(pixels(circle.centre.x)));
                    svg.writeAttribute(QStringLiteral("cy"), number(pixels(circle.centre.y)));
                    svg.writeAttribute(QStringLiteral("r"), number(pixels(circle.radius)));
                    writeStroke(svg, circle.colour, circle.width, circle.style);
                },
            },
            item);
    }
    svg.writeEndElement();
    svg.writeEndDocument();
    return bytes;
}

} // namespace soukan
