// Shared construction of the designed controls of the four windows.
#include "ui/designed_controls.h"

#include "draw/bold_text.h"
#include "ui/command_button.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPixmapCache>
#include <QPushButton>

#include <algorithm>
#include <limits>

namespace soukan {

DesignedLabel::DesignedLabel(const QString &caption, bool bordered, QWidget *parent)
    : QLabel(caption, parent), m_bordered(bordered)
{}

// Qt's raster engine draws glyphs of 64 pixels and more as outlines, and an outline loses the
// bold that FreeType synthesises for a face without a bold style (IPAPGothic has none): the
// 48 pt title of the correlation table would come out thin. Such a label thickens the outline
// itself by what FreeType's emboldening adds, a 24th of the em.
bool DesignedLabel::needsOwnBold() const
{
    if (!font().bold() || wordWrap() || text().contains(QLatin1Char('\n')))
        return false;
    return QFontInfo(font()).pixelSize() >= 64 && !faceHasBold(font());
}

void DesignedLabel::paintOwnBold()
{
    const QRect area = contentsRect();
    const QColor ink = palette().color(QPalette::WindowText);
    const qreal ratio = devicePixelRatioF();
    // Filling and stroking the outline costs most of a window's first paint; the same title
    // looks the same in every window that opens, so it is drawn once per look.
    const QString key = QStringLiteral("soukan-bold:%1:%2:%3:%4x%5@%6:%7")
                            .arg(text(), font().key(), ink.name())
                            .arg(area.width())
                            .arg(area.height())
                            .arg(ratio)
                            .arg(int(alignment()));
    QPixmap title;
    if (!QPixmapCache::find(key, &title)) {
        title = QPixmap(area.size() * ratio);
        title.setDevicePixelRatio(ratio);
        title.fill(Qt::transparent);
        QPainter painter(&title);
        const QFontMetricsF metrics(font());
        const qreal width = metrics.horizontalAdvance(text());
        qreal x = 0;
        if (alignment() & Qt::AlignRight)
            x = area.width() - width;
        else if (alignment() & Qt::AlignHCenter)
            x = (area.width() - width) / 2;
        qreal y = metrics.ascent();
        if (alignment() & Qt::AlignBottom)
            y = area.height() - metrics.descent();
        else if (alignment() & Qt::AlignVCenter)
            y = (area.height() - metrics.height()) / 2 + metrics.ascent();
        QPainterPath path;
        path.addText(x, y, font(), text());
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillPath(path, ink);
        painter.strokePath(path, QPen(ink, QFontInfo(font()).pixelSize() / 24.0, Qt::SolidLine,
                                      Qt::RoundCap, Qt::RoundJoin));
        painter.end();
        QPixmapCache::insert(key, title);
    }
    QPainter(this).drawPixmap(area.topLeft(), title);
}

void DesignedLabel::paintEvent(QPaintEvent *event)
{
    if (needsOwnBold())
        paintOwnBold();
    else
        QLabel::paintEvent(event);
    if (m_bordered) {
        QPainter painter(this);
        painter.setPen(QApplication::palette().color(QPalette::WindowText));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

QLabel *makeLabel(QWidget *parent, const QString &name, const QRect &place, const QString &caption,
                  const LabelLook &look)
{
    auto *label = placeControl(new DesignedLabel(caption, look.bordered, parent), name, place);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(look.alignment);
    label->setWordWrap(look.wraps);
    if (look.font)
        label->setFont(*look.font);
    QPalette palette = label->palette();
    if (look.text)
        palette.setColor(QPalette::WindowText, *look.text);
    palette.setColor(QPalette::Window, look.background);
    label->setPalette(palette);
    label->setAutoFillBackground(true);
    if (look.bordered)
        label->setContentsMargins(1, 1, 1, 1);
    return label;
}

QPushButton *makeButton(QWidget *parent, const QString &name, const QRect &place,
                        const QString &caption)
{
    auto *button = placeControl(new CommandButton(caption, parent), name, place);
    return button;
}

QLineEdit *makeTextBox(QWidget *parent, const QString &name, const QRect &place)
{
    auto *box = placeControl(new QLineEdit(parent), name, place);
    box->setMaxLength(std::numeric_limits<int>::max());
    return box;
}

OutlineShape::OutlineShape(QWidget *parent, const QColor &border, int borderWidth)
    : QWidget(parent), m_border(border), m_borderWidth(borderWidth)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

void OutlineShape::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const int w = m_borderWidth;
    painter.fillRect(0, 0, width(), w, m_border);
    painter.fillRect(0, height() - w, width(), w, m_border);
    painter.fillRect(0, 0, w, height(), m_border);
    painter.fillRect(width() - w, 0, w, height(), m_border);
}

FilledShape::FilledShape(QWidget *parent, const QColor &fill, const QColor &border, int borderWidth,
                         bool rounded)
    : QWidget(parent), m_fill(fill), m_border(border), m_borderWidth(borderWidth),
      m_rounded(rounded)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

void FilledShape::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (!m_rounded) {
        painter.fillRect(rect(), m_fill);
        painter.setPen(QPen(m_border, m_borderWidth));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
        return;
    }
    // The border lies inside the panel's bounds, as a wide shape border does.
    const qreal half = m_borderWidth / 2.0;
    const QRectF inner = QRectF(rect()).adjusted(half, half, -half, -half);
    const qreal radius = std::min(width(), height()) / 6.0;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(m_border, m_borderWidth));
    painter.setBrush(m_fill);
    painter.drawRoundedRect(inner, radius, radius);
}

} // namespace soukan
