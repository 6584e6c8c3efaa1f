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
    m_surface.setFace(fontSpecOf(font));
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

void PictureBox::setPicture(PictureId picture)
{
    m_picture = picture;
    m_surface.restart();
}

QImage PictureBox::drawingImage() const
{
    ensureBuffer();
    // A copy taken while the painter is open would change with the next operation.
    endBufferPainting();
    return m_buffer;
}

void PictureBox::ensureBuffer() const
{
    const QSize size = contentsRect().size();
    const qreal ratio = devicePixelRatioF();
    if (!m_buffer.isNull() && m_buffer.deviceIndependentSize() == QSizeF(size) &&
        m_buffer.devicePixelRatio() == ratio)
        return;
    endBufferPainting();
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
    // Moved, not shared: a painter on a shared image would first copy all its pixels.
    m_buffer = std::move(buffer);
    QPainter painter(&m_buffer);
    replay(m_surface.displayList(), painter);
}

QPainter *PictureBox::bufferPainter()
{
    if (m_buffer.isNull())
        return nullptr;
    ensureBuffer();
    if (m_buffer.isNull())
        return nullptr;
    if (!m_bufferPainter)
        m_bufferPainter.emplace(&m_buffer);
    return &*m_bufferPainter;
}

void PictureBox::fillBuffer(const QColor &colour)
{
    if (m_buffer.isNull())
        return;
    ensureBuffer();
    endBufferPainting();
    m_buffer.fill(colour);
}

void PictureBox::endBufferPainting() const
{
    m_bufferPainter.reset();
}

void PictureBox::paintEvent(QPaintEvent *)
{
    ensureBuffer();
    endBufferPainting();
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
        paintDrawnItem(painter, item, kScreenUnitsPerInch, m_surface.fonts());
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (const OverlayLine &line : m_overlayLines) {
        painter.setPen(QPen(line.colour, line.width, Qt::SolidLine, Qt::FlatCap));
        const auto device = [](QPointF twips) {
            return QPointF(twipsToDevice(twips.x(), kScreenUnitsPerInch),
                           twipsToDevice(twips.y(), kScreenUnitsPerInch));
        };
        painter.drawLine(QLineF(device(line.twips.p1()), device(line.twips.p2())));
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

DisplayList PictureBox::shownItems() const
{
    DisplayList items = m_surface.displayList();
    items.insert(items.end(), m_overlayItems.begin(), m_overlayItems.end());
    for (const OverlayLine &line : m_overlayLines) {
        const Rgb colour{static_cast<std::uint8_t>(line.colour.red()),
                         static_cast<std::uint8_t>(line.colour.green()),
                         static_cast<std::uint8_t>(line.colour.blue())};
        items.push_back(DrawnLine{{line.twips.x1(), line.twips.y1()},
                                  {line.twips.x2(), line.twips.y2()},
                                  colour,
                                  line.width,
                                  LineStyle::Solid});
    }
    return items;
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
    // The next paint or operation makes the buffer at the new size.
    if (!m_buffer.isNull() && m_buffer.deviceIndependentSize() != QSizeF(contentsRect().size())) {
        endBufferPainting();
        m_buffer = QImage();
    }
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
