// Every recorded operation is painted here, so that a replayed list and the live surface that
// recorded it cannot differ by a pixel.
#include "draw/replay.h"

#include "draw/bold_text.h"

#include <QFontMetricsF>
#include <QLineF>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>

namespace soukan {
namespace {

constexpr double kTwipsPerInch = 1440.0;
constexpr double kScreenUnitsPerInch = 96.0;

template <class... Ts> struct Overloaded : Ts...
{
    using Ts::operator()...;
};

QPen penFor(const QColor &colour, int width, LineStyle style)
{
    // A flat cap: lines end exactly where they are told, as the grid and the table rules need.
    return QPen(colour, width, style == LineStyle::Dot ? Qt::DotLine : Qt::SolidLine, Qt::FlatCap,
                Qt::MiterJoin);
}

} // namespace

void paintDrawnItem(QPainter &painter, const DrawnItem &item, double unitsPerInch)
{
    const auto device = [unitsPerInch](double twips) {
        return twips * unitsPerInch / kTwipsPerInch;
    };
    const auto devicePoint = [&device](QPointF twips) {
        return QPointF(device(twips.x()), device(twips.y()));
    };
    std::visit(Overloaded{
                   [&](const DrawnErase &erase) {
                       const QPaintDevice *target = painter.device();
                       const QSizeF size =
                           QSizeF(target->width(), target->height()) / target->devicePixelRatioF();
                       painter.fillRect(
                           painter.worldTransform().inverted().mapRect(QRectF(QPointF(), size)),
                           erase.colour);
                   },
                   [&](const DrawnPicture &picture) {
                       painter.drawImage(devicePoint(picture.position), picture.image);
                   },
                   [&](const DrawnText &text) {
                       const QFontMetricsF metrics(text.font, painter.device());
                       // QPainter places text on its baseline; the position names the top left.
                       const QPointF topLeft = devicePoint(text.position);
                       drawText(painter, QPointF(topLeft.x(), topLeft.y() + metrics.ascent()),
                                text.font, text.text, text.colour);
                   },
                   [&](const DrawnLine &line) {
                       painter.setRenderHint(QPainter::Antialiasing, false);
                       painter.setPen(penFor(line.colour, line.width, line.style));
                       painter.drawLine(QLineF(devicePoint(line.from), devicePoint(line.to)));
                   },
                   [&](const DrawnCircle &circle) {
                       painter.setRenderHint(QPainter::Antialiasing, false);
                       painter.setPen(penFor(circle.colour, circle.width, circle.style));
                       painter.setBrush(Qt::NoBrush);
                       const double r = device(static_cast<double>(circle.radius));
                       painter.drawEllipse(devicePoint(circle.centre), r, r);
                   },
               },
               item);
}

void replay(const DisplayList &list, QPainter &painter, double scale)
{
    painter.save();
    painter.scale(scale, scale);
    for (const DrawnItem &item : list)
        paintDrawnItem(painter, item, kScreenUnitsPerInch);
    painter.restore();
}

} // namespace soukan
