// Enter presses the focused button only: with no default button, Enter in a box presses none.
#include "ui/command_button.h"

#include <QKeyEvent>

namespace soukan {

CommandButton::CommandButton(const QString &caption, QWidget *parent) : QPushButton(caption, parent)
{
    setAutoDefault(false);
    setDefault(false);
}

void CommandButton::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (!enter || modifiers != Qt::NoModifier) {
        QPushButton::keyPressEvent(event);
        return;
    }
    event->accept();
    // A held Enter presses once: a repeated save would append the data set again and again.
    if (!event->isAutoRepeat())
        click();
}

} // namespace soukan
