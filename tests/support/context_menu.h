// Opening a control's context menu as a user does and picking an entry from it.
#pragma once

#include <QList>
#include <QPoint>
#include <QString>

#include <functional>

class QWidget;

namespace soukan::test {

struct MenuEntry
{
    QString text;
    bool enabled = true;
    bool checked = false;

    // The text, " (off)" after a disabled entry and " ✓" after a checked one.
    QString shown() const;
};

// The entries of the context menu that `open` pops up, separators and hidden entries left out;
// the enabled entry whose text is `choose` is triggered once the menu has closed. Empty when
// no menu opened.
QList<MenuEntry> pickFromContextMenu(const std::function<void()> &open, const QString &choose = {});

// The same for the menu of a right click on the control at a point of its own, given through
// its window as Qt gets it from the desktop.
QList<MenuEntry> pickFromContextMenu(QWidget *control, QPoint at, const QString &choose = {});

// The entries as shown(), or {"no menu"} when none opened.
QStringList shownEntries(const QList<MenuEntry> &entries);

} // namespace soukan::test
