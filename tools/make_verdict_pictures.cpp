// Draws the four verdict pictures of the test window and writes them as 256-colour BMP files.
#include "draw/designed_font.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTextStream>
#include <QtMath>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <functional>
#include <tuple>
#include <vector>

namespace {

// Shapes shared by the portraits

QPainterPath heartPath(QPointF centre, qreal width)
{
    QPainterPath path;
    // Coordinates are fractions of the width around the centre, with y growing downwards, so the
    // tip lies at 0.42 below and the notch at 0.24 above. The sides touch -0.5 and 0.5 exactly,
    // which makes width the full breadth: at x 170 with width 54 the heart spans 143 to 197.
    const auto at = [&](qreal x, qreal y) { return centre + QPointF(x * width, y * width); };
    path.moveTo(at(0, 0.42));
    path.cubicTo(at(-0.16, 0.28), at(-0.5, 0.08), at(-0.5, -0.14));
    path.cubicTo(at(-0.5, -0.40), at(-0.16, -0.48), at(0, -0.24));
    path.cubicTo(at(0.16, -0.48), at(0.5, -0.40), at(0.5, -0.14));
    path.cubicTo(at(0.5, 0.08), at(0.16, 0.28), at(0, 0.42));
    path.closeSubpath();
    return path;
}

// The ellipse is built around the origin and then mapped, because turning it in place would swing
// it about the picture's corner. QTransform applies the call made last first, so the shape is
// rotated and only then moved to its centre. With y pointing down, a negative angle such as -22
// lifts the right-hand side.
QPainterPath ellipsePath(QPointF centre, qreal rx, qreal ry, qreal angleDegrees = 0)
{
    QPainterPath path;
    path.addEllipse(QPointF(0, 0), rx, ry);
    QTransform transform;
    transform.translate(centre.x(), centre.y());
    transform.rotate(angleDegrees);
    return transform.map(path);
}

// A four-pointed star: each side is a curve whose control point is the centre itself, which pulls
// the side inwards between two tips. The painter is left without a pen and with the star's brush,
// so callers set both again before drawing outlines.
void sparkle(QPainter &p, QPointF c, qreal r, const QColor &colour)
{
    QPainterPath star;
    star.moveTo(c + QPointF(0, -r));
    star.quadTo(c, c + QPointF(r, 0));
    star.quadTo(c, c + QPointF(0, r));
    star.quadTo(c, c + QPointF(-r, 0));
    star.quadTo(c, c + QPointF(0, -r));
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPath(star);
}

// Changes the painter's pen and brush just as sparkle does. Code that draws an eye with dots
// therefore has to choose its pen and brush again before the next line or open path.
void dot(QPainter &p, QPointF c, qreal r, const QColor &colour)
{
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawEllipse(c, r, r);
}

// Round caps and joins matter for the thick strokes: an arm drawn as one wide line gets rounded
// ends, and the short facial lines do not end in square corners.
QPen outlinePen(const QColor &colour, qreal width)
{
    return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// A curl of a wig: a lit ball with the start of a spiral on it.
void curl(QPainter &p, QPointF c, qreal r, qreal shade)
{
    // The gradient's centre sits up and to the left of the ball's centre, so the light seems to
    // come from there. The shade goes to darker() as a percentage: 1.0 gives 100, which leaves a
    // colour unchanged, and larger values darken fill, rim and spiral together.
    QRadialGradient g(c + QPointF(-r * 0.35, -r * 0.4), r * 1.35);
    g.setColorAt(0.0, QColor(255, 250, 190).darker(int(100 * shade)));
    g.setColorAt(0.45, QColor(255, 216, 64).darker(int(100 * shade)));
    g.setColorAt(1.0, QColor(196, 140, 16).darker(int(100 * shade)));
    p.setPen(outlinePen(QColor(150, 100, 10).darker(int(100 * shade)), 0.9));
    p.setBrush(g);
    p.drawEllipse(c, r, r);
    p.setPen(outlinePen(QColor(170, 112, 8).darker(int(100 * shade)), 1.1));
    p.setBrush(Qt::NoBrush);
    // Qt measures arcs in sixteenths of a degree, counter-clockwise from three o'clock, hence the
    // factor 16 throughout. This arc starts at 40 degrees and sweeps 250, leaving the gap that
    // makes it look like a spiral.
    p.drawArc(QRectF(c.x() - r * 0.55, c.y() - r * 0.55, r * 1.1, r * 1.1), 40 * 16, 250 * 16);
}

// An eighth note: head, stem and flag; the flag path is returned for lettering.
struct Note
{
    // The three parts are closed outlines that overlap each other. Callers add them up and
    // simplify the sum, so that the note is filled and outlined as one shape.
    QPainterPath head;
    QPainterPath stem;
    QPainterPath flag;
};

// Everything is derived from the head. For centre (26, 108), radius 15, stem 96 and reach 42, the
// head is 10.8 high in radius, the stem is 3 wide with its right edge at 38.9 and runs from y
// 104.76 up to 8.76, and the flag's tip hangs down to about y 75.
Note eighthNote(QPointF headCentre, qreal headRx, qreal stemHeight, qreal flagReach)
{
    Note note;
    const qreal headRy = headRx * 0.72;
    note.head = ellipsePath(headCentre, headRx, headRy, -22);
    const qreal stemX = headCentre.x() + headRx * 0.86;
    // Small notes would get a hairline stem, so it never becomes thinner than 1.6 pixels.
    const qreal stemWidth = std::max(1.6, headRx * 0.2);
    // The stem's foot ends inside the tilted head, slightly above its centre, so no gap shows
    // where the two meet.
    const qreal bottom = headCentre.y() - headRy * 0.3;
    const qreal top = bottom - stemHeight;
    note.stem.addRect(QRectF(stemX - stemWidth, top, stemWidth, bottom - top));
    // The flag starts on the middle line of the stem rather than on its edge, so the two overlap
    // and merge without a seam.
    const qreal x = stemX - stemWidth / 2;
    note.flag.moveTo(x, top);
    // The first curve runs outwards and down along the upper edge, the second rounds off to the
    // tip, and the third returns underneath to the stem, 0.7 of the reach below its top.
    note.flag.cubicTo(x + flagReach * 0.15, top + flagReach * 0.35, x + flagReach * 1.05,
                      top + flagReach * 0.45, x + flagReach * 0.92, top + flagReach * 1.25);
    note.flag.cubicTo(x + flagReach * 0.88, top + flagReach * 1.4, x + flagReach * 0.8,
                      top + flagReach * 1.5, x + flagReach * 0.72, top + flagReach * 1.58);
    note.flag.cubicTo(x + flagReach * 0.82, top + flagReach * 1.05, x + flagReach * 0.45,
                      top + flagReach * 0.8, x, top + flagReach * 0.7);
    note.flag.closeSubpath();
    return note;
}

// Texts

QFont textFont(qreal pixelSize, bool bold)
{
    QFont font = soukan::designedFont(9, bold);
    // The pixel size replaces the size the font was requested with, so the lettering takes up the
    // same number of pixels whatever the screen resolution. setPixelSize takes whole numbers,
    // hence the rounding.
    font.setPixelSize(qRound(pixelSize));
    // Full hinting asks for letter shapes fitted to the pixel grid, which keeps strokes legible at
    // sizes of 8 to 12 pixels.
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

// The caption names the person drawn; it shrinks until it fits.
void drawCaption(QPainter &p, const QRectF &box, const QString &text, const QColor &colour)
{
    int pixels = 11;
    QFont font = textFont(pixels, false);
    // The font is built anew at each step, so the width measured belongs to the font that will be
    // drawn. The search stops at 8 pixels even if the text is still wider than the box.
    while (pixels > 8 && QFontMetricsF(font).horizontalAdvance(text) > box.width()) {
        font = textFont(--pixels, false);
    }
    p.setFont(font);
    p.setPen(colour);
    p.drawText(box, Qt::AlignCenter, text);
}

// The large verdict text: bold, with a dark drop shadow, as large as the width allows.
void drawBanner(QPainter &p, const QRectF &box, const QString &text, const QColor &colour,
                int maxPixels)
{
    int pixels = maxPixels;
    QFont font = textFont(pixels, true);
    // The two pixels taken off the width leave room for the shadow, which lies one pixel further
    // right. The size falls from maxPixels in steps of one and is not reduced below 10.
    while (pixels > 10 && QFontMetricsF(font).horizontalAdvance(text) > box.width() - 2) {
        font = textFont(--pixels, true);
    }
    p.setFont(font);
    // Dividing the brightness by 3.2 gives the shadow a dark tone of the text's own hue instead of
    // plain black, which would vanish on the black canvas.
    p.setPen(colour.darker(320));
    // The shadow must come first: the coloured text then covers all but its lower right edges.
    p.drawText(box.translated(1, 1), Qt::AlignCenter, text);
    p.setPen(colour);
    p.drawText(box, Qt::AlignCenter, text);
}

// start: Leibniz in his curled wig, eyes closed, thinking it over

void drawStart(QPainter &p, QSize size)
{
    // The portrait is placed relative to this middle line, 111.5 for a width of 223, while the
    // stars and the formula use fixed positions. A different width would shift one against the
    // other. Heights are fixed as well.
    const qreal cx = size.width() / 2.0;

    // The calculus he named, floating in the night around him.
    p.setFont(textFont(30, false));
    p.setPen(QColor(96, 110, 200));
    p.drawText(QPointF(14, 62), QStringLiteral("∫"));
    p.setFont(textFont(12, false));
    p.setPen(QColor(120, 130, 210));
    p.drawText(QPointF(168, 40), QStringLiteral("dy"));
    // The bar of the fraction uses the pen still set for the letters, so it matches their colour;
    // it has to be drawn before sparkle removes the pen.
    p.drawLine(QPointF(167, 43), QPointF(182, 43));
    p.drawText(QPointF(168, 55), QStringLiteral("dx"));
    sparkle(p, QPointF(36, 18), 5, QColor(255, 240, 160));
    sparkle(p, QPointF(194, 82), 4, QColor(255, 200, 230));
    sparkle(p, QPointF(182, 14), 3, QColor(200, 220, 255));
    dot(p, QPointF(26, 96), 1.2, QColor(200, 200, 255));
    dot(p, QPointF(200, 104), 1.2, QColor(255, 255, 200));
    dot(p, QPointF(58, 12), 1.0, QColor(255, 255, 255));

    // The shadowed back of the wig, behind head and shoulders.
    QPainterPath mass;
    // Ellipse and rectangle overlap, and a path is filled by the odd-even rule unless told
    // otherwise, which would leave the overlap empty. simplified() merges them into one outline
    // first.
    mass.addEllipse(QPointF(cx, 52), 40, 38);
    mass.addRect(QRectF(cx - 44, 52, 88, 50));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(150, 100, 12));
    p.drawPath(mass.simplified());

    // Coat and shoulders.
    QPainterPath coat;
    // The coat ends at y 122, just above the caption's box, which starts at 123. The gradient runs
    // over the same heights, 96 to 122, so its two colours fall on the collar and the hem.
    coat.moveTo(cx - 46, 122);
    coat.cubicTo(cx - 44, 104, cx - 30, 96, cx, 96);
    coat.cubicTo(cx + 30, 96, cx + 44, 104, cx + 46, 122);
    coat.closeSubpath();
    QLinearGradient coatShade(0, 96, 0, 122);
    coatShade.setColorAt(0, QColor(150, 40, 70));
    coatShade.setColorAt(1, QColor(80, 16, 40));
    p.setPen(outlinePen(QColor(60, 10, 30), 1));
    p.setBrush(coatShade);
    p.drawPath(coat);

    // Curls down both shoulders and round the crown.
    for (int side = -1; side <= 1; side += 2) {
        // The outer column comes first and darker, with shade 1.18, so that the brighter inner
        // column overlaps it and appears nearer. Side is -1 or 1 and mirrors each position about
        // the middle line.
        for (int i = 0; i < 5; ++i) {
            curl(p, QPointF(cx + side * (50 - i * 0.6), 54 + i * 14.5), 9.5, 1.18);
        }
        for (int i = 0; i < 5; ++i) {
            curl(p, QPointF(cx + side * 36, 46 + i * 15), 10.5, 1.0);
        }
    }
    for (int i = 0; i <= 6; ++i) {
        // Seven curls at angles from 200 to 340 degrees. As y points down, these angles lie on the
        // upper half: the middle one, i = 3, is at 270 degrees and lands at y 50 - 34 = 16, the
        // top of the head.
        const qreal angle = qDegreesToRadians(200.0 + i * (140.0 / 6));
        curl(p, QPointF(cx + 36 * std::cos(angle), 50 + 34 * std::sin(angle)), 11, 1.0);
    }

    // Neck, face and the lace cravat.
    p.setPen(Qt::NoPen);
    // The neck reaches from 80 to 98 and the face, drawn later, down to 88, so the chin hides the
    // neck's upper end and the cravat its lower one.
    p.setBrush(QColor(226, 160, 118));
    p.drawRect(QRectF(cx - 9, 80, 18, 18));
    QRadialGradient skin(QPointF(cx - 6, 52), 34);
    skin.setColorAt(0, QColor(255, 232, 206));
    skin.setColorAt(0.7, QColor(250, 204, 164));
    skin.setColorAt(1, QColor(230, 168, 124));
    p.setPen(outlinePen(QColor(160, 96, 60), 1));
    p.setBrush(skin);
    p.drawEllipse(QPointF(cx, 61), 22, 27);

    QPainterPath cravat;
    // The outline starts at y 95, above the end of the neck, so that no bare edge shows between
    // lace and coat.
    cravat.moveTo(cx - 12, 95);
    cravat.quadTo(cx, 100, cx + 12, 95);
    cravat.quadTo(cx + 11, 108, cx + 4, 120);
    cravat.quadTo(cx, 116, cx - 4, 120);
    cravat.quadTo(cx - 11, 108, cx - 12, 95);
    p.setPen(outlinePen(QColor(170, 170, 190), 0.8));
    p.setBrush(QColor(250, 250, 255));
    p.drawPath(cravat);
    p.setPen(outlinePen(QColor(190, 190, 210), 0.8));
    for (int i = 0; i < 3; ++i) {
        const qreal y = 102 + i * 5.5;
        // Starting at 180 degrees and sweeping another 180 gives the lower half of each ellipse, a
        // hanging fold. Each fold is two pixels narrower than the one above, 16, 14 and 12,
        // following the taper of the cloth.
        p.drawArc(QRectF(cx - 8 + i, y - 2, 16 - 2 * i, 5), 180 * 16, 180 * 16);
    }

    // A fringe of small curls over the brow.
    for (int i = 0; i < 5; ++i) {
        // The distance from the middle curl lowers the outer ones: the heights are 36.2, 34.6, 33,
        // 34.6 and 36.2. The fringe must follow the face, since it lies over the forehead.
        curl(p, QPointF(cx - 18 + i * 9, 33 + std::abs(i - 2) * 1.6), 6.5, 1.0);
    }

    // Closed eyes with lashes, brows, nose, smile, cheeks.
    const QColor line(90, 50, 16);
    p.setBrush(Qt::NoBrush);
    for (int side = -1; side <= 1; side += 2) {
        const QPointF eye(cx + side * 9.5, 60);
        p.setPen(outlinePen(line, 1.6));
        // The sweep from 200 to 340 degrees is the bottom of the ellipse, so the lid curves
        // downwards and reads as closed. The brow further on uses 20 to 160 degrees, the top.
        p.drawArc(QRectF(eye.x() - 6, eye.y() - 4, 12, 7), 200 * 16, 140 * 16);
        p.setPen(outlinePen(line, 1.0));
        for (int k = -1; k <= 1; ++k) {
            // The lashes at either end start 0.6 higher than the middle one to stay on the curve
            // of the lid, and the k in the offset makes them fan out.
            const QPointF from(eye.x() + k * 3.4, eye.y() + 2.8 - std::abs(k) * 0.6);
            p.drawLine(from, from + QPointF(k * 1.0, 2.2));
        }
        p.setPen(outlinePen(QColor(196, 140, 30), 1.8));
        p.drawArc(QRectF(eye.x() - 7, eye.y() - 12, 14, 8), 20 * 16, 140 * 16);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 120, 140, 90));
        p.drawEllipse(QPointF(cx + side * 14, 71), 5, 3);
        // The cheek's brush has to go: the nose below is an open path, and drawPath would fill it
        // with pink.
        p.setBrush(Qt::NoBrush);
    }
    QPainterPath nose;
    nose.moveTo(cx + 1, 62);
    nose.quadTo(cx - 3, 69, cx - 1, 71);
    nose.quadTo(cx + 2, 72, cx + 4, 70);
    p.setPen(outlinePen(QColor(190, 110, 70), 1.2));
    p.drawPath(nose);
    p.setPen(outlinePen(QColor(170, 60, 60), 1.5));
    p.drawArc(QRectF(cx - 6, 73, 12, 6), 200 * 16, 140 * 16);

    drawCaption(p, QRectF(0, 123, size.width(), 14),
                QStringLiteral("ライプニッツ（ドイツ 1646～1716）"), QColor(255, 150, 205));
    drawBanner(p, QRectF(0, 140, size.width(), 30), QStringLiteral("数学者が判断します！"),
               QColor(255, 255, 176), 21);
}

// 1 %: Cardano, the gambler who first reckoned chances, winking under his feathered cap

void drawOnePercent(QPainter &p, QSize size)
{
    // Eyes, mouth, ears and hair are offsets from this point, but cap, feather, jacket and arm
    // have fixed coordinates. Moving the face alone would pull it out from under the cap.
    const QPointF face(78, 64);

    sparkle(p, QPointF(130, 44), 4, QColor(255, 255, 200));
    sparkle(p, QPointF(206, 118), 4, QColor(255, 200, 230));
    sparkle(p, QPointF(14, 92), 3, QColor(200, 230, 255));
    dot(p, QPointF(200, 46), 1.2, QColor(255, 255, 255));
    dot(p, QPointF(140, 112), 1.2, QColor(255, 220, 255));

    // The big red heart beside him.
    const QPointF heartCentre(170, 80);
    // As with the curls, the light comes from the upper left; the two white, half transparent
    // spots drawn over the heart repeat that direction as a gloss.
    QRadialGradient heartShade(heartCentre + QPointF(-10, -12), 36);
    heartShade.setColorAt(0, QColor(255, 120, 120));
    heartShade.setColorAt(0.5, QColor(240, 30, 40));
    heartShade.setColorAt(1, QColor(170, 0, 20));
    p.setPen(outlinePen(QColor(120, 0, 16), 1.2));
    p.setBrush(heartShade);
    p.drawPath(heartPath(heartCentre, 54));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 170));
    p.drawPath(ellipsePath(heartCentre + QPointF(-13, -12), 6, 3.2, -35));
    p.setBrush(QColor(255, 255, 255, 200));
    p.drawEllipse(heartCentre + QPointF(-20, -4), 1.6, 1.6);

    // Colourful jacket in harlequin diamonds, with a white ruff.
    QPainterPath jacket;
    jacket.moveTo(34, 124);
    jacket.cubicTo(36, 104, 48, 94, 66, 92);
    jacket.lineTo(90, 92);
    jacket.cubicTo(108, 94, 120, 104, 122, 124);
    jacket.closeSubpath();
    const QColor diamonds[] = {QColor(240, 50, 60),  QColor(255, 210, 40), QColor(40, 190, 90),
                               QColor(50, 130, 255), QColor(180, 80, 230), QColor(255, 140, 30)};
    // The clip cuts the pattern off at the jacket's edge. It would go on hiding everything drawn
    // outside the jacket, so it is held between save and restore.
    p.save();
    p.setClipPath(jacket);
    p.setPen(outlinePen(QColor(30, 20, 40), 0.8));
    const qreal step = 11;
    for (int row = 0; row < 5; ++row) {
        for (int col = 0; col < 10; ++col) {
            // Odd rows are shifted by half a diamond, 5.5 pixels. Rows lie 11 / 2 * 1.3 = 7.15
            // apart, exactly the half height 11 * 0.65 of a diamond, so that each row fits into
            // the gaps of the one before.
            const qreal x = 30 + col * step + (row % 2) * step / 2;
            const qreal y = 90 + row * step / 2 * 1.3;
            QPainterPath d;
            d.moveTo(x, y - step * 0.65);
            d.lineTo(x + step / 2, y);
            d.lineTo(x, y + step * 0.65);
            d.lineTo(x - step / 2, y);
            d.closeSubpath();
            // Moving on by two colours per row keeps neighbours different: the diamond with index
            // c + 2 in row 1 touches those with c and c + 1 in row 0. The remainder keeps the
            // index within the six colours.
            p.setBrush(diamonds[(col + row * 2) % 6]);
            p.drawPath(d);
        }
    }
    p.restore();
    p.setPen(outlinePen(QColor(30, 20, 40), 1));
    p.setBrush(Qt::NoBrush);
    // The outline comes after the clip is lifted, at full width, and covers the cut edges of the
    // diamonds.
    p.drawPath(jacket);

    p.setPen(Qt::NoPen);
    p.setBrush(QColor(230, 160, 120));
    p.drawRect(QRectF(face.x() - 7, 80, 14, 12));
    p.setPen(outlinePen(QColor(150, 150, 170), 0.8));
    p.setBrush(QColor(255, 255, 255));
    for (int i = 0; i < 9; ++i) {
        // t runs from -1 to 1 across nine overlapping ovals. The term 1 - t * t is 0 at the ends
        // and 1 in the middle, so the ruff sags from y 92 to 94.5 below the chin.
        const qreal t = (i - 4) / 4.0;
        p.drawEllipse(QPointF(face.x() + t * 22, 92 + (1 - t * t) * 2.5), 4, 3.4);
    }

    // A thumbs-up for the verdict.
    QPainterPath arm;
    arm.moveTo(108, 104);
    arm.quadTo(122, 100, 126, 86);
    p.setBrush(Qt::NoBrush);
    // The same line is drawn twice: 8.4 wide in a dark colour, then 6.4 wide in blue. What remains
    // visible of the first is a border one pixel wide on both sides.
    p.setPen(outlinePen(QColor(30, 20, 40), 8.4));
    p.drawPath(arm);
    p.setPen(outlinePen(QColor(50, 130, 255), 6.4));
    p.drawPath(arm);
    p.setPen(outlinePen(QColor(255, 210, 40), 2));
    p.drawLine(QPointF(122.5, 89), QPointF(128.5, 91));
    const QColor handLine(160, 90, 56);
    p.setPen(outlinePen(handLine, 0.9));
    p.setBrush(QColor(250, 204, 166));
    // The thumb goes before the fist, whose top at y 77 then covers the thumb's lower end at 81.
    p.drawRoundedRect(QRectF(124.5, 70, 4.6, 11), 2.3, 2.3);
    p.drawRoundedRect(QRectF(120, 77, 12, 10), 3.5, 3.5);
    p.drawLine(QPointF(121, 80.5), QPointF(127, 80.5));
    p.drawLine(QPointF(121, 83.5), QPointF(127, 83.5));

    // Ears, hair and face.
    const QColor skinLine(160, 90, 56);
    QRadialGradient skin(face + QPointF(-6, -8), 30);
    skin.setColorAt(0, QColor(255, 230, 204));
    skin.setColorAt(0.7, QColor(250, 200, 160));
    skin.setColorAt(1, QColor(228, 160, 118));
    p.setPen(outlinePen(skinLine, 1));
    p.setBrush(skin);
    // Ears, then hair, then face: each covers the inner part of the one before. The skin brush is
    // set a second time below because the hair replaced it.
    p.drawEllipse(face + QPointF(-21, 3), 4, 5.5);
    p.drawEllipse(face + QPointF(21, 3), 4, 5.5);
    p.setBrush(QColor(110, 60, 24));
    p.setPen(Qt::NoPen);
    p.drawEllipse(face + QPointF(-18, -6), 6, 9);
    p.drawEllipse(face + QPointF(18, -6), 6, 9);
    p.setPen(outlinePen(skinLine, 1));
    p.setBrush(skin);
    p.drawEllipse(face, 19.5, 22);

    // The wink, the open eye, brows, a grin and rosy cheeks.
    const QColor line(60, 30, 10);
    p.setPen(outlinePen(QColor(40, 40, 60), 1));
    p.setBrush(Qt::white);
    p.drawEllipse(face + QPointF(-7.5, -2), 5, 6);
    // The pupil sits to the right of the eye's centre and the glint above it. Both dots clear the
    // pen, so the wink chooses its own again, and an empty brush, since it is an open curve.
    dot(p, face + QPointF(-6.5, -1), 3.2, QColor(30, 20, 20));
    dot(p, face + QPointF(-5.2, -2.6), 1.3, Qt::white);
    p.setBrush(Qt::NoBrush);
    p.setPen(outlinePen(line, 2));
    QPainterPath wink;
    wink.moveTo(face + QPointF(3, -1));
    wink.quadTo(face + QPointF(8, -6), face + QPointF(13, -1));
    p.drawPath(wink);
    p.setPen(outlinePen(line, 1.2));
    p.drawLine(face + QPointF(13, -1), face + QPointF(15, 0));
    p.setPen(outlinePen(QColor(100, 56, 20), 1.8));
    p.drawArc(QRectF(face.x() - 13, face.y() - 14, 11, 6), 30 * 16, 120 * 16);
    // The brow over the winking eye starts two pixels higher than the other, which gives the
    // raised look.
    p.drawArc(QRectF(face.x() + 2, face.y() - 16, 12, 6), 30 * 16, 120 * 16);
    p.setPen(outlinePen(QColor(200, 120, 80), 1.2));
    p.drawArc(QRectF(face.x() - 2.5, face.y() + 1, 5, 5), 200 * 16, 160 * 16);

    QPainterPath grin;
    grin.moveTo(face + QPointF(-9, 8));
    grin.quadTo(face + QPointF(0, 10), face + QPointF(10, 7.5));
    grin.quadTo(face + QPointF(7, 18), face + QPointF(0, 18));
    grin.quadTo(face + QPointF(-7, 18), face + QPointF(-9, 8));
    p.setPen(outlinePen(QColor(110, 20, 20), 1.1));
    p.setBrush(QColor(170, 30, 40));
    p.drawPath(grin);
    // Teeth and tongue are a plain rectangle and ellipse, larger than the mouth in places; the
    // clip trims them to the grin. Restoring removes it before the cheeks, which lie outside.
    p.save();
    p.setClipPath(grin);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(face.x() - 10, face.y() + 7, 20, 3.5));
    p.setBrush(QColor(255, 120, 130));
    p.drawEllipse(face + QPointF(0, 18), 5, 4);
    p.restore();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 110, 130, 100));
    p.drawEllipse(face + QPointF(-13, 8), 4.5, 3);
    p.drawEllipse(face + QPointF(13, 8), 4.5, 3);

    // The feather, sweeping up behind the cap.
    QPainterPath vane;
    vane.moveTo(58, 40);
    vane.cubicTo(40, 36, 22, 24, 14, 6);
    vane.cubicTo(30, 10, 48, 20, 62, 34);
    vane.closeSubpath();
    QLinearGradient featherShade(58, 40, 14, 6);
    featherShade.setColorAt(0, QColor(255, 255, 255));
    featherShade.setColorAt(0.6, QColor(140, 255, 190));
    featherShade.setColorAt(1, QColor(30, 180, 210));
    p.setPen(outlinePen(QColor(20, 110, 120), 0.8));
    p.setBrush(featherShade);
    p.drawPath(vane);
    p.setPen(outlinePen(QColor(30, 130, 140), 0.7));
    for (int i = 1; i < 9; ++i) {
        const qreal t = i / 9.0;
        // Eight points along the shaft from near (62, 38) towards (15, 7), with a slight sag from
        // t * (1 - t). For i = 3, t is 1/3 and the point is about (46.3, 28.3). Neither end gets a
        // barb, as i runs from 1 to 8, and the strokes shorten towards the tip.
        const QPointF on(62 - 47 * t, 38 - 31 * t + 3 * t * (1 - t));
        p.drawLine(on, on + QPointF(-3.5 + t * 2, 3.2 - t));
        p.drawLine(on, on + QPointF(1.5 - t, -3.2 + t));
    }
    p.setPen(outlinePen(QColor(240, 240, 220), 1));
    QPainterPath quill;
    quill.moveTo(62, 38);
    quill.cubicTo(44, 28, 26, 18, 15, 7);
    p.drawPath(quill);

    // The red cap, tilted, with little hearts.
    QPainterPath cap;
    // The cap is drawn after face and feather so that it hides the top of the head and the foot of
    // the quill.
    cap.moveTo(52, 50);
    cap.cubicTo(46, 36, 62, 24, 84, 26);
    cap.cubicTo(104, 28, 112, 38, 106, 50);
    cap.quadTo(80, 42, 52, 50);
    cap.closeSubpath();
    QLinearGradient capShade(60, 26, 90, 50);
    capShade.setColorAt(0, QColor(255, 90, 80));
    capShade.setColorAt(1, QColor(190, 0, 10));
    p.setPen(outlinePen(QColor(100, 0, 0), 1));
    p.setBrush(capShade);
    p.drawPath(cap);
    QPainterPath band;
    band.moveTo(52, 50);
    // The same curve as the lower edge of the cap, through the control point (80, 42), so the band
    // joins it without a gap; its own lower edge is that curve about four pixels further down.
    band.quadTo(80, 42, 106, 50);
    band.lineTo(105, 54);
    band.quadTo(80, 46, 53, 54);
    band.closeSubpath();
    p.setBrush(QColor(150, 0, 20));
    p.drawPath(band);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 200, 220));
    p.drawPath(heartPath(QPointF(68, 38), 8));
    p.drawPath(heartPath(QPointF(95, 39), 8));
    p.setBrush(QColor(255, 255, 255));
    p.drawPath(heartPath(QPointF(82, 33), 7));
    dot(p, QPointF(56, 44), 2.6, QColor(255, 214, 60));

    p.setFont(textFont(18, true));
    p.setPen(QColor(110, 0, 110));
    // The dark copy is the shadow. Its right edge is at 1 + (width - 4) = 221 for a width of 224,
    // that of the bright copy at 219, and it sits one pixel lower, so the shadow shows two pixels
    // to the right and one below.
    p.drawText(QRectF(1, 4, size.width() - 4, 22), Qt::AlignRight | Qt::AlignVCenter,
               QStringLiteral("危険率１％"));
    p.setPen(QColor(255, 60, 255));
    p.drawText(QRectF(0, 3, size.width() - 5, 22), Qt::AlignRight | Qt::AlignVCenter,
               QStringLiteral("危険率１％"));

    drawCaption(p, QRectF(0, 125, size.width(), 14),
                QStringLiteral("カルダーノ（イタリア 1501～1576）"), QColor(140, 255, 255));
    drawBanner(p, QRectF(0, 141, size.width(), 30), QStringLiteral("相関関係あります！！"),
               QColor(255, 255, 40), 21);
}

// 5 %: Galileo in profile, watching the moons of Jupiter

void drawFivePercent(QPainter &p, QSize size)
{
    // Jupiter and the four moons he found, and a few stars.
    const QPointF jupiter(178, 30);
    QRadialGradient planet(jupiter + QPointF(-4, -4), 14);
    planet.setColorAt(0, QColor(255, 236, 200));
    planet.setColorAt(1, QColor(200, 130, 70));
    p.setPen(Qt::NoPen);
    p.setBrush(planet);
    p.drawEllipse(jupiter, 10, 10);
    p.save();
    // Clipping to the disc lets the cloud bands be simple rectangles that still end on the
    // planet's round edge.
    QPainterPath disc;
    disc.addEllipse(jupiter, 10, 10);
    p.setClipPath(disc);
    p.setBrush(QColor(170, 90, 50, 170));
    p.drawRect(QRectF(jupiter.x() - 10, jupiter.y() - 4, 20, 2.2));
    p.drawRect(QRectF(jupiter.x() - 10, jupiter.y() + 2, 20, 2.6));
    p.setBrush(QColor(200, 70, 40));
    p.drawEllipse(jupiter + QPointF(3, 4.5), 2, 1.2);
    p.restore();
    for (const qreal x : {150.0, 161.0, 197.0, 208.0}) {
        // The factor 0.04 tilts the row of moons a little: the one at 150 lies at y 28.88 and the
        // one at 208 at 31.2. The planet covers 168 to 188, so none of the four positions falls on
        // it.
        dot(p, QPointF(x, jupiter.y() + (x - jupiter.x()) * 0.04), 1.4, QColor(240, 240, 255));
    }
    sparkle(p, QPointF(150, 70), 4, QColor(255, 255, 210));
    sparkle(p, QPointF(22, 20), 3.5, QColor(210, 230, 255));
    sparkle(p, QPointF(198, 92), 3, QColor(255, 230, 200));
    dot(p, QPointF(40, 60), 1.0, Qt::white);
    dot(p, QPointF(170, 104), 1.1, QColor(220, 220, 255));
    dot(p, QPointF(130, 14), 1.0, Qt::white);
    dot(p, QPointF(14, 98), 1.1, QColor(255, 255, 220));

    // Dark gown with a white collar.
    QPainterPath gown;
    // This figure has to end at y 111, higher than in the other pictures, because two lines of
    // verdict text stand below the caption here.
    gown.moveTo(40, 111);
    gown.cubicTo(42, 98, 58, 90, 84, 89);
    gown.lineTo(110, 89);
    gown.cubicTo(132, 92, 144, 100, 148, 111);
    gown.closeSubpath();
    QLinearGradient gownShade(0, 89, 0, 111);
    gownShade.setColorAt(0, QColor(76, 62, 110));
    gownShade.setColorAt(1, QColor(36, 30, 56));
    p.setPen(outlinePen(QColor(20, 16, 36), 1));
    p.setBrush(gownShade);
    p.drawPath(gown);
    QPainterPath collar;
    collar.moveTo(86, 92);
    collar.lineTo(128, 93);
    collar.lineTo(138, 104);
    collar.quadTo(110, 106, 88, 100);
    collar.closeSubpath();
    p.setPen(outlinePen(QColor(150, 150, 160), 0.8));
    p.setBrush(QColor(244, 244, 238));
    p.drawPath(collar);

    // His telescope, aimed at Jupiter.
    p.save();
    p.translate(128, 106);
    // After the shift to the eyepiece, the x axis is turned towards the planet, so the tube can be
    // drawn lying flat. From (128, 106) to (178, 30) this is atan2(-76, 50), about -56.7 degrees,
    // which points up and right. The angle follows if the planet is moved, but the eyepiece stays
    // where it is.
    p.rotate(qRadiansToDegrees(std::atan2(jupiter.y() - 106, jupiter.x() - 128)));
    QPainterPath tube;
    tube.moveTo(0, -2.6);
    // The tube widens from 5.2 to 7.6 pixels towards the far end, and each brass ring is slightly
    // wider than the tube where it sits.
    tube.lineTo(44, -3.8);
    tube.lineTo(44, 3.8);
    tube.lineTo(0, 2.6);
    tube.closeSubpath();
    QLinearGradient leather(0, -4, 0, 4);
    leather.setColorAt(0, QColor(190, 120, 70));
    leather.setColorAt(1, QColor(100, 50, 20));
    p.setPen(outlinePen(QColor(60, 30, 10), 0.8));
    p.setBrush(leather);
    p.drawPath(tube);
    QLinearGradient brass(0, -5, 0, 5);
    brass.setColorAt(0, QColor(255, 236, 140));
    brass.setColorAt(1, QColor(170, 120, 20));
    p.setBrush(brass);
    p.drawRect(QRectF(-1, -3.2, 4, 6.4));
    p.drawRect(QRectF(20, -3.6, 3, 7.2));
    p.drawRect(QRectF(41, -4.6, 5, 9.2));
    p.setPen(outlinePen(QColor(150, 90, 56), 0.9));
    p.setBrush(QColor(246, 196, 156));
    // The hand is drawn in the tube's turned coordinates, so it keeps its grip whatever the angle;
    // the two lines across it separate the fingers.
    p.drawEllipse(QPointF(11, 0.5), 4.5, 4.2);
    p.drawLine(QPointF(9.5, -3.5), QPointF(9.5, 3.5));
    p.drawLine(QPointF(12.5, -3.6), QPointF(12.5, 3.6));
    p.restore();

    // Neck and the face in profile, looking up to the right.
    QPainterPath head;
    // The outline goes clockwise from the top of the head: forehead, nose with its tip at x 131,
    // mouth, chin, neck and back up the skull. Skull and jaw may be rough, because hair and beard
    // are laid over them afterwards.
    head.moveTo(96, 20);
    head.cubicTo(108, 16, 120, 24, 123, 36);
    head.cubicTo(124, 40, 123, 44, 122, 47);
    head.cubicTo(125, 51, 130, 55, 131, 58);
    head.cubicTo(130, 61, 126, 61, 123, 61);
    head.lineTo(124, 68);
    head.cubicTo(122, 78, 114, 84, 106, 86);
    head.lineTo(104, 96);
    head.lineTo(92, 96);
    head.cubicTo(90, 76, 84, 44, 96, 20);
    head.closeSubpath();
    QLinearGradient skin(92, 40, 128, 52);
    skin.setColorAt(0, QColor(222, 160, 118));
    skin.setColorAt(1, QColor(255, 220, 188));
    p.setPen(outlinePen(QColor(150, 90, 56), 1));
    p.setBrush(skin);
    p.drawPath(head);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 120, 120, 70));
    p.drawEllipse(QPointF(114, 57), 5, 3.5);

    // Long olive-brown hair, from the crown down over his shoulders in waves.
    QPainterPath hair;
    hair.moveTo(119, 27);
    hair.cubicTo(112, 12, 86, 8, 72, 20);
    hair.cubicTo(62, 28, 60, 40, 62, 48);
    // Each short curve bulges to one side between two points, which gives the outer edge and the
    // lower hem their waves. The last curves climb along the neck and the temple back to the
    // starting point.
    hair.quadTo(54, 56, 58, 66);
    hair.quadTo(50, 76, 54, 86);
    hair.quadTo(46, 94, 54, 100);
    hair.quadTo(58, 104, 62, 100);
    hair.quadTo(66, 106, 72, 101);
    hair.quadTo(77, 106, 82, 100);
    hair.quadTo(88, 102, 92, 96);
    hair.cubicTo(94, 86, 93, 74, 95, 64);
    hair.cubicTo(97, 50, 100, 38, 108, 31);
    hair.cubicTo(112, 28, 116, 28, 119, 27);
    hair.closeSubpath();
    QLinearGradient hairShade(80, 12, 70, 102);
    hairShade.setColorAt(0, QColor(156, 140, 64));
    hairShade.setColorAt(0.5, QColor(124, 108, 44));
    hairShade.setColorAt(1, QColor(86, 72, 26));
    p.setPen(outlinePen(QColor(56, 46, 14), 1));
    p.setBrush(hairShade);
    p.drawPath(hair);
    p.setPen(outlinePen(QColor(196, 182, 110), 1.4));
    // The strands below are open paths. Without an empty brush each would be filled with the hair
    // colour between its ends.
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(74, 16, 36, 26), 70 * 16, 70 * 16);
    p.setPen(outlinePen(QColor(70, 58, 18), 0.8));
    for (int i = 0; i < 4; ++i) {
        QPainterPath strand;
        // Each strand starts 9 pixels further left and 3 lower than the last but ends only 4.5
        // further left, so the strands draw together towards the shoulder.
        strand.moveTo(104 - i * 9, 24 + i * 3);
        strand.cubicTo(86 - i * 6, 40, 84 - i * 5, 64, 76 - i * 4, 80);
        strand.quadTo(72 - i * 4, 90, 76 - i * 4.5, 99);
        p.drawPath(strand);
    }

    // Full grey beard with a pointed tip, and the moustache.
    QPainterPath beard;
    // The beard covers the chin and the front of the neck, so it has to come after the head; the
    // moustache then hides its upper edge below the nose.
    beard.moveTo(103, 59);
    beard.cubicTo(107, 63, 111, 65, 116, 65);
    beard.cubicTo(120, 66, 124, 66, 126, 68);
    beard.quadTo(130, 72, 126, 77);
    beard.quadTo(127, 83, 122, 87);
    beard.quadTo(122, 94, 117, 98);
    beard.quadTo(116, 105, 111, 110);
    beard.quadTo(109, 103, 106, 100);
    beard.quadTo(101, 96, 101, 90);
    beard.quadTo(96, 84, 97, 76);
    beard.cubicTo(98, 70, 100, 64, 103, 59);
    beard.closeSubpath();
    QLinearGradient beardShade(100, 56, 122, 106);
    beardShade.setColorAt(0, QColor(214, 214, 220));
    beardShade.setColorAt(1, QColor(128, 128, 138));
    p.setPen(outlinePen(QColor(86, 86, 98), 1));
    p.setBrush(beardShade);
    p.drawPath(beard);
    p.setPen(outlinePen(QColor(244, 244, 250), 0.8));
    for (int i = 0; i < 4; ++i) {
        QPainterPath strand;
        strand.moveTo(104 + i * 4.5, 71 + i * 0.5);
        strand.cubicTo(101 + i * 4.5, 80, 109 + i * 3.5, 88, 108 + i * 1.5, 101 - i * 3);
        p.drawPath(strand);
    }
    QPainterPath moustache;
    moustache.moveTo(122, 62);
    moustache.cubicTo(128, 62, 130, 67, 128, 70);
    moustache.cubicTo(124, 67, 118, 67, 113, 69);
    moustache.cubicTo(114, 64, 118, 62, 122, 62);
    p.setPen(outlinePen(QColor(96, 96, 108), 0.8));
    p.setBrush(QColor(200, 200, 206));
    p.drawPath(moustache);

    // Ear in front of the hair and the sideburn.
    p.setPen(outlinePen(QColor(150, 90, 56), 1));
    p.setBrush(QColor(238, 180, 138));
    p.drawEllipse(QPointF(101, 55), 4.2, 6.2);
    p.setBrush(Qt::NoBrush);
    // From 90 degrees on through 180: the left half of a narrow ellipse, as the fold within the
    // ear.
    p.drawArc(QRectF(99.5, 51.5, 3.6, 7), 90 * 16, 180 * 16);

    // Eye turned up to the planet, a bushy brow, the nostril.
    p.setPen(outlinePen(QColor(60, 40, 30), 1));
    p.setBrush(Qt::white);
    QPainterPath eye;
    eye.moveTo(113, 46);
    eye.quadTo(117, 40.5, 122, 43.5);
    eye.quadTo(118, 48, 113, 46);
    p.drawPath(eye);
    // The pupil is pushed towards the upper right of the white, the direction of the planet and
    // the telescope.
    dot(p, QPointF(119, 43.6), 1.9, QColor(60, 40, 20));
    dot(p, QPointF(119.6, 43), 0.6, Qt::white);
    p.setPen(outlinePen(QColor(150, 146, 130), 2.2));
    p.drawLine(QPointF(111, 39.5), QPointF(121, 36.5));
    p.setPen(outlinePen(QColor(170, 100, 70), 1));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(123, 55, 4, 3), 180 * 16, 180 * 16);
    p.setPen(outlinePen(QColor(200, 140, 100), 0.8));
    p.drawArc(QRectF(104, 26, 12, 6), 20 * 16, 120 * 16);

    drawCaption(p, QRectF(0, 111, size.width(), 13),
                QStringLiteral("ガリレオ・ガリレイ（イタリア 1564～1642）"), QColor(255, 255, 60));
    // The two verdict boxes are 23 pixels high and meet at y 148, filling the space from 125 to
    // 171 of a picture 172 high.
    drawBanner(p, QRectF(0, 125, size.width(), 23), QStringLiteral("相関関係があります！"),
               QColor(140, 255, 255), 20);
    drawBanner(p, QRectF(0, 148, size.width(), 23), QStringLiteral("（危険率５％）"),
               QColor(140, 255, 255), 19);
}

// No correlation: Euler, who also wrote on the theory of music, with his notes

void drawNoCorrelation(QPainter &p, QSize size)
{
    // The large note with "music" on its flag.
    const Note big = eighthNote(QPointF(26, 108), 15, 96, 42);
    QLinearGradient bigShade(0, 10, 60, 120);
    bigShade.setColorAt(0, QColor(120, 200, 255));
    bigShade.setColorAt(1, QColor(30, 90, 220));
    p.setPen(outlinePen(QColor(10, 40, 120), 1));
    p.setBrush(bigShade);
    // Adding paths only collects them: overlaps would be left as holes and the pen would trace
    // each part's edge inside the note. simplified() turns the sum into one outer outline.
    p.drawPath((big.head + big.stem + big.flag).simplified());
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 150));
    p.drawPath(ellipsePath(QPointF(20, 104), 5, 2.4, -22));
    p.save();
    // The origin moves onto the flag and the axes turn by 40 degrees, so the word can be centred
    // on (0, 0) and still runs down along the slope. restore brings back upright coordinates for
    // the rest.
    p.translate(62, 33);
    p.rotate(40);
    QFont word = textFont(12, true);
    word.setItalic(true);
    p.setFont(word);
    p.setPen(Qt::white);
    p.drawText(QRectF(-24, -8, 48, 16), Qt::AlignCenter, QStringLiteral("music"));
    p.restore();

    sparkle(p, QPointF(96, 16), 4, QColor(255, 255, 200));
    sparkle(p, QPointF(210, 30), 4, QColor(200, 230, 255));
    sparkle(p, QPointF(204, 118), 3, QColor(255, 220, 240));
    dot(p, QPointF(160, 12), 1.2, Qt::white);
    dot(p, QPointF(88, 112), 1.1, QColor(255, 255, 220));

    // The arms, hands, bow and features hang on this point, but the notes have fixed places. The
    // left hand comes to (76, 86), on the stem of the red note, and the right to (175, 82), on the
    // first stem of the pair; moving the face would break both grips.
    const QPointF face(126, 58);

    // Arms to the two hands.
    const QColor armColour(230, 120, 20);
    p.setPen(outlinePen(armColour, 3.2));
    p.setBrush(Qt::NoBrush);
    QPainterPath leftArm;
    leftArm.moveTo(face + QPointF(-26, 18));
    leftArm.quadTo(face + QPointF(-34, 34), face + QPointF(-48, 28));
    p.drawPath(leftArm);
    QPainterPath rightArm;
    rightArm.moveTo(face + QPointF(26, 18));
    rightArm.quadTo(face + QPointF(36, 32), face + QPointF(50, 24));
    p.drawPath(rightArm);

    // The red note-shaped friend in the left hand.
    const Note red = eighthNote(QPointF(70, 104), 8, 30, 13);
    QLinearGradient redShade(60, 70, 84, 110);
    redShade.setColorAt(0, QColor(255, 110, 100));
    redShade.setColorAt(1, QColor(210, 0, 20));
    p.setPen(outlinePen(QColor(110, 0, 10), 0.9));
    p.setBrush(redShade);
    p.drawPath((red.head + red.stem + red.flag).simplified());
    // Two eyes on the head of the note: a white dot each, then a smaller black one 0.3 pixels
    // further right and down.
    dot(p, QPointF(67, 102.5), 1.5, Qt::white);
    dot(p, QPointF(72, 101), 1.5, Qt::white);
    dot(p, QPointF(67.3, 102.8), 0.7, Qt::black);
    dot(p, QPointF(72.3, 101.3), 0.7, Qt::black);

    // The magenta pair of notes in the right hand.
    QPainterPath pair;
    // The second head is 26 pixels to the right and 6 higher, and its stem is moved by the same
    // amount. The beam, 7 thick, rises by the same 6 from the left edge of one stem at 173 to the
    // right edge of the other at 201.4.
    pair.addPath(ellipsePath(QPointF(168, 106), 7.5, 5.4, -22));
    pair.addPath(ellipsePath(QPointF(194, 100), 7.5, 5.4, -22));
    pair.addRect(QRectF(173, 70, 2.4, 35));
    pair.addRect(QRectF(199, 64, 2.4, 35));
    QPainterPath beam;
    beam.moveTo(173, 70);
    beam.lineTo(201.4, 64);
    beam.lineTo(201.4, 71);
    beam.lineTo(173, 77);
    beam.closeSubpath();
    pair.addPath(beam);
    QLinearGradient pairShade(160, 64, 200, 110);
    pairShade.setColorAt(0, QColor(255, 130, 255));
    pairShade.setColorAt(1, QColor(200, 0, 200));
    p.setPen(outlinePen(QColor(100, 0, 100), 0.9));
    p.setBrush(pairShade);
    p.drawPath(pair.simplified());

    // White-gloved hands holding them.
    p.setPen(outlinePen(QColor(120, 120, 140), 0.9));
    p.setBrush(QColor(250, 250, 255));
    // The hands are drawn after arms and notes, so they cover the ends of the arms and a piece of
    // each stem and seem to close around it.
    p.drawEllipse(face + QPointF(-50, 28), 6, 5.5);
    p.drawEllipse(face + QPointF(49, 24), 6, 5.5);

    // The round orange face.
    QRadialGradient orange(face + QPointF(-10, -12), 44);
    orange.setColorAt(0, QColor(255, 220, 120));
    orange.setColorAt(0.55, QColor(255, 160, 30));
    orange.setColorAt(1, QColor(220, 100, 0));
    p.setPen(outlinePen(QColor(140, 60, 0), 1.2));
    p.setBrush(orange);
    p.drawEllipse(face, 30, 30);

    // Red bow under the chin.
    const QPointF bow = face + QPointF(0, 34);
    QPainterPath wings;
    // Both loops start and end at the knot: the first two curves go round the left one, the other
    // two mirror them on the right. The small ellipse drawn last hides the point where they meet.
    wings.moveTo(bow);
    wings.cubicTo(bow + QPointF(-6, -8), bow + QPointF(-15, -9), bow + QPointF(-15, 0));
    wings.cubicTo(bow + QPointF(-15, 9), bow + QPointF(-6, 8), bow);
    wings.cubicTo(bow + QPointF(6, -8), bow + QPointF(15, -9), bow + QPointF(15, 0));
    wings.cubicTo(bow + QPointF(15, 9), bow + QPointF(6, 8), bow);
    QLinearGradient bowShade(bow + QPointF(0, -8), bow + QPointF(0, 8));
    bowShade.setColorAt(0, QColor(255, 80, 80));
    bowShade.setColorAt(1, QColor(190, 0, 20));
    p.setPen(outlinePen(QColor(110, 0, 10), 1));
    p.setBrush(bowShade);
    p.drawPath(wings);
    p.drawEllipse(bow, 4, 4.5);

    // Large eyes, brows, nose, smile and cheeks.
    for (int side = -1; side <= 1; side += 2) {
        const QPointF eye = face + QPointF(side * 11, -5);
        p.setPen(outlinePen(QColor(60, 30, 0), 1.2));
        p.setBrush(Qt::white);
        p.drawEllipse(eye, 8.5, 11);
        // The offsets of pupil and glints do not use side, so both eyes look the same way;
        // mirroring them would make the face squint. The cheeks do use it, as they belong on
        // opposite sides.
        dot(p, eye + QPointF(1.5, 2.5), 5.6, QColor(30, 20, 40));
        dot(p, eye + QPointF(3.2, 0.2), 2.1, Qt::white);
        dot(p, eye + QPointF(-0.5, 5), 1.0, Qt::white);
        p.setPen(outlinePen(QColor(120, 50, 0), 1.8));
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(eye.x() - 7, eye.y() - 18, 14, 8), 30 * 16, 120 * 16);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 90, 110, 110));
        p.drawEllipse(face + QPointF(side * 20, 10), 5, 3.2);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 90, 0));
    p.drawEllipse(face + QPointF(0, 9), 3, 2.2);
    QPainterPath mouth;
    mouth.moveTo(face + QPointF(-9, 14));
    mouth.quadTo(face + QPointF(0, 17), face + QPointF(9, 14));
    mouth.quadTo(face + QPointF(7, 23), face + QPointF(0, 23));
    mouth.quadTo(face + QPointF(-7, 23), face + QPointF(-9, 14));
    p.setPen(outlinePen(QColor(110, 30, 0), 1.1));
    p.setBrush(QColor(170, 30, 30));
    p.drawPath(mouth);
    // Only the upper part of the tongue falls within the mouth; the clip removes what would hang
    // over the lower lip.
    p.save();
    p.setClipPath(mouth);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 120, 130));
    p.drawEllipse(face + QPointF(0, 23), 5, 4);
    p.restore();

    drawCaption(p, QRectF(0, 124, size.width(), 14),
                QStringLiteral("オイラー（スイス 1707～1783）"), QColor(255, 255, 176));
    drawBanner(p, QRectF(0, 140, size.width(), 30), QStringLiteral("相関関係はありませんゾ"),
               QColor(64, 255, 64), 21);
}

// 256 colours: a median cut over the picture's own colours, refined, then the nearest entry

struct Bin
{
    // One distinct colour of the picture with channels from 0 to 255, and the number of pixels
    // that have it. Counts serve as weights, so large areas pull the palette towards them.
    int r, g, b;
    qint64 count;
};

int distance(int r1, int g1, int b1, int r2, int g2, int b2)
{
    // A weighted square distance, green counting most and red least. No root is taken because
    // results are only compared. From (10, 20, 30) to (13, 22, 29) it is 18 + 16 + 3 = 37; the
    // largest possible value, 9 * 255 * 255 = 585225, fits an int easily.
    const int dr = r1 - r2, dg = g1 - g2, db = b1 - b2;
    return 2 * dr * dr + 4 * dg * dg + 3 * db * db;
}

// Expects an image with 32 bits per pixel, as its lines are read as QRgb values; toIndexed
// converts beforehand. The result has at most 256 entries, so an index into it fits one byte.
QList<QRgb> buildPalette(const QImage &image)
{
    QHash<QRgb, qint64> counts;
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // The top byte is set to opaque so that pixels of the same colour share one key
            // whatever that byte held. A colour seen for the first time starts at zero.
            ++counts[line[x] | 0xff000000u];
        }
    }
    std::vector<Bin> bins;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        bins.push_back({qRed(it.key()), qGreen(it.key()), qBlue(it.key()), it.value()});
    }
    // The hash is seeded per run: order the colours so that every run writes the same files.
    std::sort(bins.begin(), bins.end(), [](const Bin &a, const Bin &b) {
        return std::tie(a.r, a.g, a.b) < std::tie(b.r, b.g, b.b);
    });
    QList<QRgb> palette;
    // With few enough colours each gets its own entry and the picture is kept exactly. The code
    // below can therefore count on more than 256 distinct colours.
    if (bins.size() <= 256) {
        for (const Bin &bin : bins) {
            palette.append(qRgb(bin.r, bin.g, bin.b));
        }
        return palette;
    }

    struct Box
    {
        // A half-open range of positions in bins. The boxes together cover bins without gaps or
        // overlaps and none is ever empty, which the averages further down depend on.
        std::size_t begin, end;
    };
    const auto channel = [](const Bin &bin, int c) {
        return c == 0 ? bin.r : c == 1 ? bin.g : bin.b;
    };
    // Scores how much a box would gain from a cut: its widest channel range times the square root
    // of its pixels. A range of 40 over 900 pixels gives 1200 and wins against a range of 100 over
    // 100 pixels, which gives 1000. The channel with that range is handed back in axis; on a tie
    // the earlier one stays.
    const auto spread = [&](const Box &box, int &axis) {
        int best = -1;
        for (int c = 0; c < 3; ++c) {
            int lo = 255, hi = 0;
            for (std::size_t i = box.begin; i < box.end; ++i) {
                lo = std::min(lo, channel(bins[i], c));
                hi = std::max(hi, channel(bins[i], c));
            }
            if (hi - lo > best) {
                best = hi - lo;
                axis = c;
            }
        }
        qint64 weight = 0;
        for (std::size_t i = box.begin; i < box.end; ++i) {
            weight += bins[i].count;
        }
        return best * std::sqrt(double(weight));
    };
    std::vector<Box> boxes{{0, bins.size()}};
    while (boxes.size() < 256) {
        int chosen = -1, axis = 0;
        double bestScore = 0;
        for (std::size_t b = 0; b < boxes.size(); ++b) {
            int a = 0;
            // A box with a single colour cannot be divided and scores 0, which never beats
            // bestScore. Boxes with two or more always score above 0, as their colours differ in
            // at least one channel.
            const double score = boxes[b].end - boxes[b].begin > 1 ? spread(boxes[b], a) : 0;
            if (score > bestScore) {
                bestScore = score;
                chosen = int(b);
                axis = a;
            }
        }
        // chosen is still -1 when no box can be split, and using it as an index would read outside
        // the vector.
        if (chosen < 0) {
            break;
        }
        // A copy is needed: the entry is overwritten with the first half before the end of the old
        // range is used for the second.
        Box box = boxes[chosen];
        // Only the range of this box is reordered, so the positions held by the other boxes remain
        // valid.
        std::sort(bins.begin() + box.begin, bins.begin() + box.end,
                  [&](const Bin &a, const Bin &b) { return channel(a, axis) < channel(b, axis); });
        qint64 total = 0;
        for (std::size_t i = box.begin; i < box.end; ++i) {
            total += bins[i].count;
        }
        qint64 running = 0;
        std::size_t split = box.begin + 1;
        // Finds the weighted median: the first half grows until it holds at least half the pixels.
        // Counts 5, 1, 1, 1 split after the first colour, as 5 * 2 >= 8. Counts 1, 1, 1, 5 never
        // get there before the loop ends one short of the last colour, which then stands alone.
        // Both halves thus keep at least one colour.
        for (std::size_t i = box.begin; i < box.end - 1; ++i) {
            running += bins[i].count;
            split = i + 1;
            if (running * 2 >= total) {
                break;
            }
        }
        boxes[chosen] = {box.begin, split};
        boxes.push_back({split, box.end});
    }

    // Lloyd refinement: each entry moves to the mean of the colours it stands for.
    std::vector<double> centres;
    for (const Box &box : boxes) {
        double r = 0, g = 0, b = 0, w = 0;
        for (std::size_t i = box.begin; i < box.end; ++i) {
            r += bins[i].r * double(bins[i].count);
            g += bins[i].g * double(bins[i].count);
            b += bins[i].b * double(bins[i].count);
            w += double(bins[i].count);
        }
        // Centres are stored flat, three numbers each, and as fractions, so that small moves are
        // not lost between rounds. The weight w cannot be 0, since a box holds at least one colour
        // and each colour at least one pixel.
        centres.insert(centres.end(), {r / w, g / w, b / w});
    }
    const std::size_t k = centres.size() / 3;
    for (int round = 0; round < 8; ++round) {
        // Four numbers for each centre: the weighted sums of red, green and blue, and the total
        // weight. They start from zero in every round.
        std::vector<double> sums(k * 4, 0.0);
        for (const Bin &bin : bins) {
            std::size_t best = 0;
            int bestDistance = INT_MAX;
            for (std::size_t c = 0; c < k; ++c) {
                // Distances are taken to the rounded centres, the values that end up in the
                // palette. The strict comparison gives a tie to the lower index, so the outcome
                // does not vary.
                const int d = distance(bin.r, bin.g, bin.b, qRound(centres[3 * c]),
                                       qRound(centres[3 * c + 1]), qRound(centres[3 * c + 2]));
                if (d < bestDistance) {
                    bestDistance = d;
                    best = c;
                }
            }
            const double w = double(bin.count);
            sums[4 * best] += bin.r * w;
            sums[4 * best + 1] += bin.g * w;
            sums[4 * best + 2] += bin.b * w;
            sums[4 * best + 3] += w;
        }
        for (std::size_t c = 0; c < k; ++c) {
            // A centre that attracted no colour keeps its place; dividing by its zero weight would
            // spoil it. Otherwise it moves to the mean: three pixels with red 10 and one with red
            // 30 give 60 / 4 = 15.
            if (sums[4 * c + 3] > 0) {
                for (int j = 0; j < 3; ++j) {
                    centres[3 * c + j] = sums[4 * c + j] / sums[4 * c + 3];
                }
            }
        }
    }
    for (std::size_t c = 0; c < k; ++c) {
        palette.append(
            qRgb(qRound(centres[3 * c]), qRound(centres[3 * c + 1]), qRound(centres[3 * c + 2])));
    }
    return palette;
}

// No dithering: the flat areas and the letters stay clean.
QImage toIndexed(const QImage &picture)
{
    // The canvas is opaque, so dropping the alpha channel changes no colour and gives the pixel
    // layout that buildPalette and the loop below read.
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    const QList<QRgb> palette = buildPalette(rgb);
    QImage indexed(rgb.size(), QImage::Format_Indexed8);
    indexed.setColorTable(palette);
    // The BMP writer copies whole scan lines, padding included: clear it for repeatable files.
    std::memset(indexed.bits(), 0, std::size_t(indexed.sizeInBytes()));
    // Remembers the entry found for each colour, so the search through the palette runs once per
    // distinct colour and not once per pixel.
    QHash<QRgb, uchar> nearest;
    for (int y = 0; y < rgb.height(); ++y) {
        const auto *in = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        uchar *out = indexed.scanLine(y);
        for (int x = 0; x < rgb.width(); ++x) {
            // The same mask as in buildPalette, so equal colours also share one key here.
            const QRgb colour = in[x] | 0xff000000u;
            auto found = nearest.constFind(colour);
            if (found == nearest.cend()) {
                int best = 0, bestDistance = INT_MAX;
                for (int c = 0; c < palette.size(); ++c) {
                    const int d = distance(qRed(colour), qGreen(colour), qBlue(colour),
                                           qRed(palette[c]), qGreen(palette[c]), qBlue(palette[c]));
                    if (d < bestDistance) {
                        bestDistance = d;
                        best = c;
                    }
                }
                // Inserting may rearrange the table, so the position is taken from insert and the
                // old one is not used again.
                found = nearest.insert(colour, uchar(best));
            }
            out[x] = found.value();
        }
    }
    return indexed;
}

quint32 littleEndian(const QByteArray &bytes, int at, int size)
{
    // Starts with the highest byte and shifts it up as the lower ones follow: DF 00 00 00 gives
    // 223. The cast to quint8 keeps a byte above 127 from being read as negative and filling the
    // upper bits. The caller must make sure that the bytes exist, and size may be at most 4.
    quint32 value = 0;
    for (int i = size - 1; i >= 0; --i) {
        value = (value << 8) | quint8(bytes.at(at + i));
    }
    return value;
}

// The test window shows the files at their own size: the header must say so exactly.
bool checkBmp(const QString &path, QSize size, QString &problem)
{
    // The file is read back from disk, so the check covers what was really written. problem is set
    // only when the result is false.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        problem = QStringLiteral("cannot reopen");
        return false;
    }
    const QByteArray bytes = file.readAll();
    // 54 bytes are the file header of 14 and the information header of 40. This test must come
    // before the fields are read, because they all lie within that range.
    if (bytes.size() < 54 || !bytes.startsWith("BM")) {
        problem = QStringLiteral("not a BMP file");
        return false;
    }
    const int width = int(littleEndian(bytes, 18, 4));
    // A BMP stored from the top down has a negative height, so the sign is dropped before
    // comparing.
    const int height = std::abs(int(littleEndian(bytes, 22, 4)));
    const int bits = int(littleEndian(bytes, 28, 2));
    if (width != size.width() || height != size.height() || bits != 8) {
        problem = QStringLiteral("header says %1 x %2 at %3 bits").arg(width).arg(height).arg(bits);
        return false;
    }
    return true;
}

struct Picture
{
    // Also the source of the PNG's name, by exchanging the extension.
    const char *fileName;
    // Used three times: for the canvas, for the drawing function and for the check of the finished
    // file.
    QSize size;
    std::function<void(QPainter &, QSize)> draw;
};

} // namespace

int main(int argc, char *argv[])
{
    // The platform is chosen while QGuiApplication is being constructed, so the variable has to be
    // set before. Offscreen lets the tool run without a display; a value that is already set is
    // respected.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // Must exist before any font is used or measured. It also removes the options meant for Qt
    // from argc and argv, which is why the arguments are examined only afterwards.
    QGuiApplication app(argc, argv);
    QTextStream err(stderr);
    if (argc < 2) {
        err << "usage: make_verdict_pictures <folder> [--png <folder>]\n";
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    // The option is recognised only in second place and with a folder after it. Otherwise the
    // string stays empty and no PNG files are written.
    const QString pngFolder =
        argc >= 4 && QByteArray(argv[2]) == "--png" ? QString::fromLocal8Bit(argv[3]) : QString();
    // mkpath also creates missing parent folders. Exit code 1 stands for a failure while working,
    // 2 for a wrong call.
    if (!folder.exists() && !QDir().mkpath(folder.path())) {
        err << "cannot create " << folder.path() << "\n";
        return 1;
    }

    // The drawing functions mostly use fixed coordinates chosen for these sizes, so a size cannot
    // be changed here without adjusting the matching function.
    const Picture pictures[] = {
        {"start.bmp", QSize(223, 172), drawStart},
        {"one_percent.bmp", QSize(224, 172), drawOnePercent},
        {"five_percent.bmp", QSize(218, 172), drawFivePercent},
        {"no_correlation.bmp", QSize(225, 171), drawNoCorrelation},
    };
    int failures = 0;
    for (const Picture &picture : pictures) {
        QImage canvas(picture.size, QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds undefined pixels. Opaque black is both the night sky and the ground
        // on which the half transparent parts are blended.
        canvas.fill(Qt::black);
        {
            // The inner block ends the painter before the canvas is read, so that its drawing is
            // complete and it no longer holds the image.
            QPainter painter(&canvas);
            painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
            picture.draw(painter, picture.size);
        }
        const QImage indexed = toIndexed(canvas);
        const QString path = folder.filePath(QString::fromLatin1(picture.fileName));
        QString problem;
        // A failure is counted and reported, and the loop goes on, so one run shows the problems
        // of all four pictures. The header is checked only if saving succeeded.
        if (!indexed.save(path, "BMP")) {
            err << "cannot write " << path << "\n";
            ++failures;
        } else if (!checkBmp(path, picture.size, problem)) {
            err << path << ": " << problem << "\n";
            ++failures;
        }
        if (!pngFolder.isEmpty()) {
            QDir(pngFolder).mkpath(QStringLiteral("."));
            // The PNG is made from the indexed image and not from the canvas, so it shows the
            // colours exactly as reduced for the BMP.
            indexed.save(QDir(pngFolder).filePath(
                             QString::fromLatin1(picture.fileName)
                                 .replace(QStringLiteral(".bmp"), QStringLiteral(".png"))),
                         "PNG");
        }
    }
    return failures == 0 ? 0 : 1;
}
