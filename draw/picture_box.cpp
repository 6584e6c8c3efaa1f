// The picture box keeps what its surface drew in a back buffer; paintEvent only copies it and
// paints the in-box controls on top.
#include "draw/picture_box.h"

#include "draw/designed_font.h"
#include "draw/replay.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPen>

#include <cmath>
#include <utility>

namespace soukan {

PictureBox::PictureBox(QWidget *parent) : QFrame(parent), m_surface(*this)
{
    // A Japanese desktop's default face is the Gothic that stands in for the designed one: the
    // Latin default's wide bold digits push ordinary class labels across the table's rules.
    setDesignedFont(defaultJapaneseFont());
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(1);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_surface.restart();
}

void PictureBox::setBackgroundColour(const QColor &colour)
{
    m_background = colour;
    m_surface.restart();
}

void PictureBox::setDesignedFont(const QFont &font)
{
    setFont(font);
    m_surface.setFace(font);
}

void PictureBox::addOverlayLine(const QLineF &twips, const QColor &colour, int widthPixels)
{
    m_overlayLines.push_back({twips, colour, widthPixels});
    update();
}

void PictureBox::setOverlayItems(DisplayList items)
{
    m_overlayItems = std::move(items);
    update();
}

void PictureBox::setPicture(const QImage &picture)
{
    m_picture = picture;
    m_paintedPicture = picture.convertToFormat(
        picture.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    m_surface.restart();
}

void PictureBox::ensureBuffer()
{
    const QSize size = contentsRect().size();
    const qreal ratio = devicePixelRatioF();
    if (!m_buffer.isNull() && m_buffer.deviceIndependentSize() == QSizeF(size) &&
        m_buffer.devicePixelRatio() == ratio)
        return;
    if (size.isEmpty()) {
        m_buffer = QImage();
        return;
    }
    QImage buffer(size * ratio, QImage::Format_RGB32);
    buffer.setDevicePixelRatio(ratio);
    // Fonts in points must come out as large as on the box itself.
    buffer.setDotsPerMeterX(static_cast<int>(std::lround(logicalDpiX() / 0.0254)));
    buffer.setDotsPerMeterY(static_cast<int>(std::lround(logicalDpiY() / 0.0254)));
    buffer.fill(m_background);
    m_buffer = buffer;
    QPainter painter(&m_buffer);
    replay(m_surface.displayList(), painter);
}

void PictureBox::paintEvent(QPaintEvent *)
{
    ensureBuffer();
    QPainter painter(this);
    const QRect area = contentsRect();
    if (m_buffer.isNull())
        painter.fillRect(area, m_background);
    else
        painter.drawImage(area.topLeft(), m_buffer);
    painter.save();
    painter.setClipRect(area);
    painter.translate(area.topLeft());
    paintOverlay(painter);
    painter.restore();
    drawFrame(&painter);
}

void PictureBox::paintOverlay(QPainter &painter) const
{
    for (const DrawnItem &item : m_overlayItems)
        paintDrawnItem(painter, item, m_surface.twipsToDevice(kTwipsPerInch));
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (const OverlayLine &line : m_overlayLines) {
        painter.setPen(QPen(line.colour, line.width, Qt::SolidLine, Qt::FlatCap));
        painter.drawLine(QLineF(m_surface.twipsToDevice(line.twips.p1()),
                                m_surface.twipsToDevice(line.twips.p2())));
    }
}

void PictureBox::paintShown(QPainter &painter, double scale) const
{
    painter.save();
    painter.setClipRect(QRectF(QPointF(), QSizeF(contentsRect().size()) * scale));
    replay(m_surface.displayList(), painter, scale);
    painter.scale(scale, scale);
    paintOverlay(painter);
    painter.restore();
}

QImage PictureBox::shownImage(double scale) const
{
    const QSize size = (QSizeF(contentsRect().size()) * scale).toSize();
    if (size.isEmpty())
        return {};
    QImage image(size, QImage::Format_RGB32);
    image.fill(m_background);
    // Painted at the box's own resolution, so that fonts in points keep their size against the
    // lines; the scale is in the transform.
    const auto dotsPerMeter = [](double dpi) {
        return static_cast<int>(std::lround(dpi / 0.0254));
    };
    image.setDotsPerMeterX(dotsPerMeter(logicalDpiX()));
    image.setDotsPerMeterY(dotsPerMeter(logicalDpiY()));
    {
        QPainter painter(&image);
        paintShown(painter, scale);
    }
    image.setDotsPerMeterX(dotsPerMeter(logicalDpiX() * scale));
    image.setDotsPerMeterY(dotsPerMeter(logicalDpiY() * scale));
    return image;
}

void PictureBox::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    ensureBuffer();
}

void PictureBox::mouseDoubleClickEvent(QMouseEvent *event)
{
    QFrame::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton)
        m_releaseEndsDoubleClick = true;
}

void PictureBox::mouseReleaseEvent(QMouseEvent *event)
{
    QFrame::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    // A double-click is one click, then a double-click: its second release is no new click.
    if (std::exchange(m_releaseEndsDoubleClick, false))
        return;
    if (rect().contains(event->position().toPoint()))
        emit clicked();
}

} // namespace soukan
