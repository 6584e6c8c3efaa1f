// Shared construction of the designed controls of the four windows.
#include "ui/designed_controls.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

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
    const QFontInfo info(font());
    if (info.pixelSize() < 64)
        return false;
    const QStringList styles = QFontDatabase::styles(info.family());
    for (const QString &style : styles) {
        if (style.contains(QLatin1String("Bold"), Qt::CaseInsensitive))
            return false;
    }
    return true;
}

void DesignedLabel::paintOwnBold()
{
    QPainter painter(this);
    const QRect area = contentsRect();
    const QFontMetricsF metrics(font());
    const qreal width = metrics.horizontalAdvance(text());
    qreal x = area.left();
    if (alignment() & Qt::AlignRight)
        x = area.right() + 1 - width;
    else if (alignment() & Qt::AlignHCenter)
        x = area.left() + (area.width() - width) / 2;
    qreal y = area.top() + metrics.ascent();
    if (alignment() & Qt::AlignBottom)
        y = area.bottom() + 1 - metrics.descent();
    else if (alignment() & Qt::AlignVCenter)
        y = area.top() + (area.height() - metrics.height()) / 2 + metrics.ascent();

    QPainterPath path;
    path.addText(x, y, font(), text());
    const QColor ink = palette().color(QPalette::WindowText);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setClipRect(area);
    painter.fillPath(path, ink);
    painter.strokePath(path, QPen(ink, QFontInfo(font()).pixelSize() / 24.0, Qt::SolidLine,
                                  Qt::RoundCap, Qt::RoundJoin));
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
    auto *label = new DesignedLabel(caption, look.bordered, parent);
    label->setObjectName(name);
    label->setGeometry(place);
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
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setGeometry(place);
    button->setAutoDefault(false);
    return button;
}

QLineEdit *makeTextBox(QWidget *parent, const QString &name, const QRect &place)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setGeometry(place);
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

} // namespace soukan
