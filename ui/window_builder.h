// Builds a designed window's controls from its table (views/window_tables.h): one widget per
// row, in the table's order, at its place in twips divided by 15.
#pragma once

#include <QColor>
#include <QFont>
#include <QHash>
#include <QList>
#include <QString>
#include <QWidget>

#include <string_view>

namespace soukan {

struct WindowTable;

inline QString qtText(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The window's designed background.
QColor windowBackground(const WindowTable &table);

// The widgets a table gave, by designed name, and the tab chain by the rows' tab indices.
struct BuiltControls
{
    QHash<QString, QWidget *> byName;
    QList<QWidget *> tabChain;

    // The control of that designed name as the widget class the window uses.
    template <class Control> Control *get(const QString &name) const
    {
        return qobject_cast<Control *>(byName.value(name));
    }
    template <class Control> Control *get(const char *name) const
    {
        return get<Control>(QString::fromUtf8(name));
    }
};

// The window's designed name, title, fixed size and, where designed, its place.
void setUpWindow(QWidget *window, const WindowTable &table);

// Makes every row's control as a child of the window, with its caption, font, colours, tool
// tip and accessible name; lines are added to the picture box that holds them. The tab chain
// is set; the windows look their controls up by name afterwards.
BuiltControls buildControls(QWidget *window, const WindowTable &table);

} // namespace soukan
