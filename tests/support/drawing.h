// Reading display lists in the Qt tests: texts as QString, places as QPointF, colours as QColor,
// and how QtTest prints the plain values.
#pragma once

#include "draw/printer_page.h"
#include "draw/qt_colour.h"
#include "views/surface.h"

#include <QPointF>
#include <QString>
#include <QTest>

#include <vector>

namespace soukan {

inline QString qtText(const DrawnText &text)
{
    return QString::fromStdString(text.text);
}

inline QPointF qtPoint(TwipPoint point)
{
    return {point.x, point.y};
}

inline TwipPoint twipPoint(QPointF point)
{
    return {point.x(), point.y()};
}

// The list without the erase and the picture: what was drawn and written.
inline DisplayList drawnItems(const DisplayList &list)
{
    DisplayList items;
    for (const DrawnItem &item : list) {
        if (!std::holds_alternative<DrawnErase>(item) &&
            !std::holds_alternative<DrawnPicture>(item))
            items.push_back(item);
    }
    return items;
}

inline DisplayList drawnItems(const Surface &surface)
{
    return drawnItems(surface.displayList());
}

// What a test reads a drawing from: a surface's display list or a printed page's.
class Drawn
{
public:
    Drawn(const Surface &surface) : m_list(surface.displayList()) {}
    Drawn(const DisplayList &list) : m_list(list) {}
    // The last page the printer made.
    Drawn(const Printer &printer) : m_list(printer.lastPage()) {}
    const DisplayList &displayList() const { return m_list; }

private:
    const DisplayList &m_list;
};

// A plain value against the Qt value a test states it in.
inline bool operator==(const Rgb &colour, const QColor &qt)
{
    return qtColour(colour) == qt;
}

inline bool operator==(const TwipPoint &point, const QPointF &qt)
{
    return point.x == qt.x() && point.y == qt.y();
}

inline char *toString(const Rgb &colour)
{
    return QTest::toString(qtColour(colour).name());
}

inline char *toString(const TwipPoint &point)
{
    return QTest::toString(QStringLiteral("(%1, %2)").arg(point.x).arg(point.y));
}

} // namespace soukan

// A UTF-8 text of the display list against the QString a test states it in.
inline bool operator==(const std::string &utf8, const QString &qt)
{
    return QString::fromStdString(utf8) == qt;
}
