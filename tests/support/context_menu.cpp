// The menu is read from a timer while Qt runs it, as it blocks the caller until it closes.
#include "support/context_menu.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace soukan::test {

// The marks have a fixed order: a disabled, checked entry reads "text (off) ✓".
QString MenuEntry::shown() const
{
    return text + (enabled ? QString() : QStringLiteral(" (off)")) +
           (checked ? QStringLiteral(" ✓") : QString());
}

QList<MenuEntry> pickFromContextMenu(const std::function<void()> &open, const QString &choose)
{
    QList<MenuEntry> entries;
    bool opened = false;
    QAction *chosen = nullptr;
    // Set before open(), which may not return until the menu closes; the timer then fires inside
    // the menu's own event loop. It looks once, with no second try.
    QTimer::singleShot(100, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        opened = true;
        for (QAction *action : menu->actions()) {
            if (!action->isVisible() || action->isSeparator())
                continue;
            entries.append({action->text(), action->isEnabled(), action->isChecked()});
            if (action->text() == choose && action->isEnabled())
                chosen = action;
        }
        // Closing the menu lets a blocked open() return.
        menu->close();
    });
    open();
    // Covers an open() that returns at once: the wait outlasts the timer, whose lambda refers to
    // this function's locals.
    if (!QTest::qWaitFor([&] { return opened; }, 2000))
        return {};
    // The action must still exist after its menu has closed.
    if (chosen)
        chosen->trigger();
    return entries;
}

QList<MenuEntry> pickFromContextMenu(QWidget *control, QPoint at, const QString &choose)
{
    return pickFromContextMenu(
        [control, at] {
            QWidget *window = control->window();
            // The click goes to the native window, so the control's window must have been created,
            // and the point is converted to its coordinates.
            QTest::mouseClick(window->windowHandle(), Qt::RightButton, {},
                              control->mapTo(window, at));
        },
        choose);
}

QStringList shownEntries(const QList<MenuEntry> &entries)
{
    if (entries.isEmpty())
        return {QStringLiteral("no menu")};
    QStringList shown;
    for (const MenuEntry &entry : entries)
        shown.append(entry.shown());
    return shown;
}

} // namespace soukan::test
