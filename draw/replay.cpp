// Every recorded operation is painted here, so that a replayed list and the live surface that
// recorded it cannot differ by a pixel.
#include "draw/replay.h"

#include "views/overloaded.h"

#include "draw/bold_text.h"
#include "draw/designed_font.h"
#include "draw/pictures.h"
#include "draw/qt_colour.h"
#include "views/surface.h"

#include <QFontMetricsF>
#include <QLineF>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>

namespace soukan {
namespace {

// Paints display lists through QPainter. replay scales the painter and passes the items in list
// order to paintDrawnItem, which picks the branch for the item's kind, so later items cover
// earlier ones. Positions and radii are converted from twips to device units, while line widths go
// to the pen as they are.
QPen penFor(Rgb colour, int width, LineStyle style)
{
    // A flat cap: lines end exactly where they are told, as the grid and the table rules need.
    return QPen(qtColour(colour), width, style == LineStyle::Dot ? Qt::DotLine : Qt::SolidLine,
                Qt::FlatCap, Qt::MiterJoin);
}

} // namespace

// The pen, brush and antialiasing hint set for one item stay on the painter; a caller that needs
// its own back must save and restore around the call, as replay does.
void paintDrawnItem(QPainter &painter, const DrawnItem &item, double unitsPerInch,
                    const QtFonts &fonts)
{
    const auto devicePoint = [unitsPerInch](TwipPoint twips) {
        const TwipPoint device = twipsToDevice(twips, unitsPerInch);
        return QPointF(device.x, device.y);
    };
    std::visit(Overloaded{
                   [&](const DrawnErase &erase) {
                       // The fill must cover the whole device whatever the painter's transform, so
                       // the device rectangle is mapped back through it. On a 200 by 100 image
                       // with pixel ratio 1 and a scale of 2, the rectangle filled is 100 by 50,
                       // which paints all 200 by 100 pixels.
                       const QPaintDevice *target = painter.device();
                       const QSizeF size =
                           QSizeF(target->width(), target->height()) / target->devicePixelRatioF();
                       painter.fillRect(
                           painter.worldTransform().inverted().mapRect(QRectF(QPointF(), size)),
                           qtColour(erase.colour));
                   },
                   [&](const DrawnPicture &picture) {
                       painter.drawImage(devicePoint(picture.position),
                                         pictureImage(picture.picture));
                   },
                   [&](const DrawnText &text) {
                       const QFont font = fonts.font(text.font);
                       const QFontMetricsF metrics(font, painter.device());
                       // QPainter places text on its baseline; the position names the top left.
                       const QPointF topLeft = devicePoint(text.position);
                       drawText(painter, QPointF(topLeft.x(), topLeft.y() + metrics.ascent()), font,
                                QString::fromStdString(text.text), qtColour(text.colour));
                   },
                   [&](const DrawnLine &line) {
                       painter.setRenderHint(QPainter::Antialiasing, false);
                       painter.setPen(penFor(line.colour, line.width, line.style));
                       painter.drawLine(QLineF(devicePoint(line.from), devicePoint(line.to)));
                   },
                   [&](const DrawnCircle &circle) {
                       painter.setRenderHint(QPainter::Antialiasing, false);
                       painter.setPen(penFor(circle.colour, circle.width, circle.style));
                       // Without this, a brush left on the painter would fill the ring and hide
                       // what lies inside it.
                       painter.setBrush(Qt::NoBrush);
                       const double r = twipsToDevice(circle.radius, unitsPerInch);
                       painter.drawEllipse(devicePoint(circle.centre), r, r);
                   },
               },
               item);
}

// The painter is scaled, not the coordinates, so text and line widths grow too: at scale 2, a
// point 96 units from the origin lands at 192 and a line of width 1 becomes 2 wide.
void replay(const DisplayList &list, QPainter &painter, double scale)
{
    const QtFonts fonts;
    painter.save();
    painter.scale(scale, scale);
    for (const DrawnItem &item : list)
        paintDrawnItem(painter, item, kScreenUnitsPerInch, fonts);
    painter.restore();
}

} // namespace soukan
