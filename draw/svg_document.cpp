// Written by hand rather than by QSvgGenerator: the generator splits a text into one element per
// font run at Qt's own positions and names the requested family, so a renderer that picks a wider
// face for that name lays runs over each other. Items that share a pen or a font run share one
// group that carries the style, as a drawing program's file does.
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

#include <charconv>
#include <optional>
#include <string_view>

namespace soukan {
namespace {

// Turns a display list into the bytes of one SVG file, in two passes. The first gives each text
// font a face number, from which the style sheet is written; the second writes the items in list
// order, so later ones cover earlier ones. The second pass has at most one group open: strokeGroup
// and textGroup keep it while the style stays the same, and closeGroup ends it before another
// style, an erase or a picture. Text is measured on the caller's device, and positions become
// pixels at 96 per inch.
double pixels(double twips)
{
    return twipsToDevice(twips, kScreenUnitsPerInch);
}

// Qt draws aliased lines of an odd width centred on a pixel's middle.
double lineOffset(int width)
{
    // A line of width 1 at y = 10 is moved to 10.5 and fills the row from 10 to 11; unmoved, it
    // would straddle two rows. A line of width 2 already covers whole rows from 9 to 11.
    return width % 2 == 1 ? 0.5 : 0.0;
}

QByteArray pngOf(const QImage &image)
{
    QBuffer bytes;
    // The PNG is encoded in memory; the buffer has to be open for writing before the image can be
    // saved to it. The returned byte array stays valid after the buffer is gone.
    bytes.open(QIODevice::WriteOnly);
    image.save(&bytes, "PNG");
    return bytes.data();
}

// The style a group gives its lines and circles.
struct Stroke
{
    Rgb colour;
    int width = 1;
    LineStyle style = LineStyle::Solid;

    // strokeGroup compares whole styles with this, so a field added here also splits groups; it
    // must then be written on the group element as well.
    bool operator==(const Stroke &) const = default;
};

// The style a group gives its texts.
struct TextRun
{
    FontSpec font;
    Rgb colour;

    bool operator==(const TextRun &) const = default;
};

// The file's bytes, written straight into one buffer.
class SvgText
{
public:
    QByteArray bytes;

    SvgText &operator<<(std::string_view text)
    {
        bytes.append(text.data(), static_cast<qsizetype>(text.size()));
        return *this;
    }
    // String literals need this exact overload, since they would convert equally well to a string
    // view or a QByteArray.
    SvgText &operator<<(const char *text) { return *this << std::string_view(text); }
    SvgText &operator<<(const QByteArray &text)
    {
        bytes.append(text);
        return *this;
    }
    // Eight significant digits, as %.8g writes them.
    void number(double value)
    {
        // The longest result, such as -1.2345678e-308, is far shorter than 32 characters, so the
        // conversion's error code is not read. to_chars ignores the locale, so the decimal sign is
        // a point, as SVG requires.
        char digits[32];
        const auto end =
            std::to_chars(digits, digits + sizeof digits, value, std::chars_format::general, 8).ptr;
        bytes.append(digits, end - digits);
    }
    void integer(long long value)
    {
        // A 64-bit number takes at most 20 characters with its sign.
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
        bytes.append(digits, end - digits);
    }
    // The name is written unescaped and must be a plain attribute name. Whole numbers such as a
    // width also come this way and are written without a decimal point: 640 gives 640.
    void attribute(std::string_view name, double value)
    {
        *this << " " << name << "=\"";
        number(value);
        *this << "\"";
    }
    void attribute(std::string_view name, std::string_view value)
    {
        *this << " " << name << "=\"";
        escaped(value, true);
        *this << "\"";
    }
    void colour(std::string_view name, Rgb colour)
    {
        static constexpr char hex[] = "0123456789abcdef";
        // Each channel gives two digits, its high four bits first: red 18, green 171, blue 0
        // becomes #12ab00. The array has no terminating zero, so its size must be passed along
        // with it.
        const char text[] = {'#',
                             hex[colour.red >> 4],
                             hex[colour.red & 15],
                             hex[colour.green >> 4],
                             hex[colour.green & 15],
                             hex[colour.blue >> 4],
                             hex[colour.blue & 15]};
        *this << " " << name << "=\"" << std::string_view(text, sizeof text) << "\"";
    }
    // As an XML writer escapes: markup always, quotes and line breaks in attributes.
    void escaped(std::string_view text, bool inAttribute)
    {
        // Going byte by byte does not break UTF-8: the bytes of a multi-byte character are all
        // above the ASCII range and reach the default case unchanged. Line breaks and tabs are
        // written as references in attributes because an XML parser would otherwise turn them into
        // spaces.
        for (const char c : text) {
            switch (c) {
            case '&':
                *this << "&amp;";
                break;
            case '<':
                *this << "&lt;";
                break;
            case '>':
                *this << "&gt;";
                break;
            case '"':
                *this << (inAttribute ? "&quot;" : "\"");
                break;
            case '\n':
                *this << (inAttribute ? "&#10;" : "\n");
                break;
            case '\r':
                *this << (inAttribute ? "&#13;" : "\r");
                break;
            case '\t':
                *this << (inAttribute ? "&#9;" : "\t");
                break;
            default:
                bytes.append(c);
            }
        }
    }
};

std::string_view utf8View(const QByteArray &bytes)
{
    // The view does not own the bytes. A temporary from toUtf8() may be passed only where the view
    // is used up within the same statement, as the callers here do.
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

} // namespace

QString svgFontFamilies(const QString &usedFamily, const QString &designedFamily)
{
    // Order is preference: a CSS renderer takes the first family it has. The family Qt used leads,
    // so a machine with the same fonts shows the same face.
    QStringList families{usedFamily};
    for (const QString &family :
         {designedFamily, QStringLiteral("IPAPGothic"), QStringLiteral("IPAPゴシック"),
          QStringLiteral("MS PGothic"), QStringLiteral("ＭＳ Ｐゴシック"),
          QStringLiteral("Hiragino Kaku Gothic ProN"), QStringLiteral("Yu Gothic"),
          QStringLiteral("Noto Sans CJK JP")}) {
        // An empty designed family is skipped, and a name already listed is not repeated: used
        // IPAPGothic with designed MS PGothic lists each of them once, ahead of the remaining
        // fallbacks.
        if (!family.isEmpty() && !families.contains(family))
            families.append(family);
    }
    QStringList quoted;
    for (const QString &family : families)
        quoted.append(QLatin1Char('\'') + family + QLatin1Char('\''));
    // Left unquoted because it is a CSS keyword; in quotes it would name a family called
    // sans-serif.
    quoted.append(QStringLiteral("sans-serif"));
    return quoted.join(QStringLiteral(", "));
}

QByteArray svgDocument(const DisplayList &items, QSize size, const QString &title,
                       const QPaintDevice &device)
{
    SvgText svg;
    // Only an estimate that saves reallocations: 100 items reserve 4096 + 7200 = 11296 bytes, and
    // the buffer grows if more are needed.
    svg.bytes.reserve(4096 + static_cast<qsizetype>(items.size()) * 72);
    svg << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" "
           "xmlns:xlink=\"http://www.w3.org/1999/xlink\" version=\"1.1\"";
    svg.attribute("width", size.width());
    svg.attribute("height", size.height());
    svg << " viewBox=\"0 0 ";
    svg.integer(size.width());
    svg << " ";
    svg.integer(size.height());
    svg << "\">\n<title>";
    svg.escaped(utf8View(title.toUtf8()), false);
    svg << "</title>\n<desc>soukan</desc>\n";

    // Each face once: the family that really draws it, as a plain attribute that every renderer
    // reads (Qt's own takes no list there), and a class whose style sheet gives renderers that
    // read CSS the fallbacks, one per face and designed family.
    const QtFonts fonts;
    struct Face
    {
        QString used;
        std::string designed;
    };
    std::vector<Face> faces;
    // Returns the face's index, which is also its class number, so faces may only be appended. Two
    // designed families that Qt draws with the same font still get two faces, because their
    // fallback lists differ.
    const auto faceOf = [&](const FontSpec &asked) {
        const QString used = QFontInfo(fonts.font(asked)).family();
        for (std::size_t i = 0; i < faces.size(); ++i) {
            if (faces[i].used == used && faces[i].designed == asked.family)
                return i;
        }
        faces.push_back({used, asked.family});
        return faces.size() - 1;
    };
    // Maps each font specification to its face, so a font is resolved once however many texts use
    // it. It must cover the texts of the whole list before the second pass, as textGroup looks
    // fonts up without checking for a miss.
    std::vector<std::pair<FontSpec, std::size_t>> faceOfSpec;
    for (const DrawnItem &item : items) {
        const auto *text = std::get_if<DrawnText>(&item);
        if (!text || std::any_of(faceOfSpec.begin(), faceOfSpec.end(),
                                 [&](const auto &known) { return known.first == text->font; }))
            continue;
        faceOfSpec.emplace_back(text->font, faceOf(text->font));
    }
    if (!faces.empty()) {
        svg << "<style type=\"text/css\">";
        for (std::size_t i = 0; i < faces.size(); ++i) {
            svg << "\n.f";
            svg.integer(static_cast<long long>(i));
            svg << " { font-family: ";
            svg.escaped(
                utf8View(svgFontFamilies(faces[i].used, QString::fromStdString(faces[i].designed))
                             .toUtf8()),
                false);
            svg << "; }";
        }
        svg << "\n</style>\n";
    }

    const double dpi = device.logicalDpiY();
    // The group open now: its style, and for texts the metrics of its font.
    std::optional<Stroke> stroke;
    std::optional<TextRun> run;
    std::optional<QFontMetricsF> metrics;
    // Resets all three together, so that no style or metrics outlive their group. With no group
    // open it writes nothing, which lets the erase and picture branches and the end of the
    // document call it freely.
    const auto closeGroup = [&] {
        if (stroke || run)
            svg << "</g>\n";
        stroke.reset();
        run.reset();
        metrics.reset();
    };
    const auto strokeGroup = [&](const Stroke &wanted) {
        // An empty optional equals no style, so the first line or circle, and the first after a
        // text, an erase or a picture, opens a new group.
        if (stroke == wanted)
            return;
        closeGroup();
        stroke = wanted;
        svg << "<g fill=\"none\"";
        svg.colour("stroke", wanted.colour);
        svg << " stroke-width=\"";
        svg.integer(wanted.width);
        svg << "\"";
        // Qt's dots: one pen width on, two off.
        if (wanted.style == LineStyle::Dot) {
            svg << " stroke-dasharray=\"";
            svg.integer(wanted.width);
            svg << " ";
            // Doubled as a 64-bit number, so that a large width cannot overflow an int. A width of
            // 2 gives the pattern 2 4.
            svg.integer(2LL * wanted.width);
            svg << "\"";
        }
        svg << ">\n";
    };
    const auto textGroup = [&](const TextRun &wanted) {
        if (run == wanted)
            return;
        closeGroup();
        run = wanted;
        const QFont &font = fonts.font(wanted.font);
        // Measured on the same device whose dpi sets the font size below, so that the ascent and
        // text lengths match the size written: 9 points at 96 dpi is 12 pixels.
        metrics.emplace(font, &device);
        const auto face = std::find_if(faceOfSpec.begin(), faceOfSpec.end(), [&](const auto &f) {
                              return f.first == wanted.font;
                          })->second;
        // Preserved space keeps leading and repeated blanks in the texts, which a renderer would
        // otherwise collapse.
        svg << "<g xml:space=\"preserve\" class=\"f";
        svg.integer(static_cast<long long>(face));
        svg << "\"";
        svg.attribute("font-family", utf8View(faces[face].used.toUtf8()));
        svg.attribute("font-size", font.pointSizeF() * dpi / 72.0);
        svg << (font.bold() ? " font-weight=\"bold\"" : " font-weight=\"normal\"");
        if (font.italic())
            svg << " font-style=\"italic\"";
        svg.colour("fill", wanted.colour);
        svg << ">\n";
    };

    for (const DrawnItem &item : items) {
        std::visit(Overloaded{
                       [&](const DrawnErase &erase) {
                           // An open group has to end first, as the rectangle belongs to no stroke
                           // or text style. Without x and y it starts at the origin and covers the
                           // whole drawing; items before it stay in the file underneath.
                           closeGroup();
                           svg << "<rect";
                           svg.attribute("width", size.width());
                           svg.attribute("height", size.height());
                           svg.colour("fill", erase.colour);
                           svg << "/>\n";
                       },
                       [&](const DrawnPicture &picture) {
                           closeGroup();
                           const QImage image = pictureImage(picture.picture);
                           svg << "<image";
                           svg.attribute("x", pixels(picture.position.x));
                           svg.attribute("y", pixels(picture.position.y));
                           // One picture pixel becomes one unit of the view box; the picture is
                           // embedded, so the file needs no other beside it.
                           svg.attribute("width", image.width());
                           svg.attribute("height", image.height());
                           svg << " xlink:href=\"data:image/png;base64," << pngOf(image).toBase64()
                               << "\"/>\n";
                       },
                       [&](const DrawnText &text) {
                           // Must come before the metrics are used: it fills them for this text's
                           // font.
                           textGroup({text.font, text.colour});
                           svg << "<text";
                           svg.attribute("x", pixels(text.position.x));
                           // SVG places text on its baseline while the position names the top
                           // left, so the ascent is added: a top at 20 with an ascent of 11 gives
                           // 31.
                           svg.attribute("y", pixels(text.position.y) + metrics->ascent());
                           if (text.font.underline)
                               svg << " text-decoration=\"underline\"";
                           const double advance =
                               metrics->horizontalAdvance(QString::fromStdString(text.text));
                           // The length makes a renderer with a wider or narrower face adjust the
                           // spacing to Qt's width, so that neighbouring texts do not run into
                           // each other. Text without width, such as an empty string, gets none.
                           if (advance > 0) {
                               svg.attribute("textLength", advance);
                               svg << " lengthAdjust=\"spacing\"";
                           }
                           svg << ">";
                           svg.escaped(text.text, false);
                           svg << "</text>\n";
                       },
                       [&](const DrawnLine &line) {
                           strokeGroup({line.colour, line.width, line.style});
                           // Both ends move by the same amount on both axes, so the line keeps its
                           // length and slope.
                           const double offset = lineOffset(line.width);
                           svg << "<line";
                           svg.attribute("x1", pixels(line.from.x) + offset);
                           svg.attribute("y1", pixels(line.from.y) + offset);
                           svg.attribute("x2", pixels(line.to.x) + offset);
                           svg.attribute("y2", pixels(line.to.y) + offset);
                           svg << "/>\n";
                       },
                       [&](const DrawnCircle &circle) {
                           strokeGroup({circle.colour, circle.width, circle.style});
                           svg << "<circle";
                           svg.attribute("cx", pixels(circle.centre.x));
                           svg.attribute("cy", pixels(circle.centre.y));
                           svg.attribute("r", pixels(circle.radius));
                           svg << "/>\n";
                       },
                   },
                   item);
    }
    // The last item may have left its group open; it has to end before the root element does.
    closeGroup();
    svg << "</svg>\n";
    return svg.bytes;
}

} // namespace soukan
