// The frame is one widget per window laid over the focused control, so that every kind of
// control (buttons, boxes, lists, picture boxes) shows the focus the same way.
#include "ui/focus_frame.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>

namespace soukan {

FocusFrame::FocusFrame(QWidget *window) : QWidget(window)
{
    setObjectName(QStringLiteral("focusFrame"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    hide();
    window->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget *, QWidget *now) { follow(now); });
}

void FocusFrame::follow(QWidget *focused)
{
    if (m_target)
        m_target->removeEventFilter(this);
    m_target = focused && focused != parentWidget() && focused->window() == parentWidget()
                   ? focused
                   : nullptr;
    if (!m_target) {
        hide();
        return;
    }
    m_target->installEventFilter(this);
    place();
}

void FocusFrame::place()
{
    if (!m_target || !m_target->isVisible()) {
        hide();
        return;
    }
    setGeometry(QRect(m_target->mapTo(parentWidget(), QPoint(0, 0)), m_target->size()));
    raise();
    show();
    update();
}

bool FocusFrame::eventFilter(QObject *watched, QEvent *event)
{
    // A modal window over this one takes the focus; closing it gives the focus back without
    // always telling the application that the focus changed.
    if (watched == parentWidget() && event->type() == QEvent::WindowActivate)
        follow(parentWidget()->focusWidget());
    else if (watched == parentWidget() && event->type() == QEvent::WindowDeactivate)
        follow(nullptr);
    if (watched == m_target && (event->type() == QEvent::Show || event->type() == QEvent::Hide ||
                                event->type() == QEvent::Move || event->type() == QEvent::Resize))
        place();
    return QWidget::eventFilter(watched, event);
}

void FocusFrame::paintEvent(QPaintEvent *)
{
    // The window-text colour of the designed borders: no colour that the windows do not have.
    const QColor ink = QApplication::palette().color(QPalette::WindowText);
    QPainter painter(this);
    painter.fillRect(0, 0, width(), kWidth, ink);
    painter.fillRect(0, height() - kWidth, width(), kWidth, ink);
    painter.fillRect(0, 0, kWidth, height(), ink);
    painter.fillRect(width() - kWidth, 0, kWidth, height(), ink);
}

} // namespace soukan
