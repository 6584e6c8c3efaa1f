// The picture box keeps what its surface drew in a back buffer; paintEvent only copies it and
// paints the in-box controls on top.
#include "draw/picture_box.h"

#include "draw/replay.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPen>

#include <cmath>

namespace soukan {

PictureBox::PictureBox(QWidget *parent) : QFrame(parent), m_surface(*this)
{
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
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (const OverlayLine &line : m_overlayLines) {
        painter.setPen(QPen(line.colour, line.width, Qt::SolidLine, Qt::FlatCap));
        painter.drawLine(QLineF(m_surface.twipsToDevice(line.twips.p1()),
                                m_surface.twipsToDevice(line.twips.p2())));
    }
    painter.restore();
    drawFrame(&painter);
}

void PictureBox::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    ensureBuffer();
}

void PictureBox::mouseReleaseEvent(QMouseEvent *event)
{
    QFrame::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

} // namespace soukan
