// Repeats of a held Alt+letter are taken from the focused control before any shortcut.
#include "ui/held_keys.h"

#include <QKeyEvent>

namespace soukan {

bool HeldAccessKeys::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    const Qt::KeyboardModifiers modifiers = key->modifiers();
    if (!key->isAutoRepeat() || !(modifiers & Qt::AltModifier) ||
        (modifiers & (Qt::ControlModifier | Qt::MetaModifier)))
        return QObject::eventFilter(watched, event);
    // An accepted override keeps the shortcut from firing; the key press after it goes nowhere.
    event->accept();
    return true;
}

} // namespace soukan
