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

inline char *toString(const Rgb &colour)
{
    return QTest::toString(qtColour(colour).name());
}

inline char *toString(const TwipPoint &point)
{
    return QTest::toString(QStringLiteral("(%1, %2)").arg(point.x).arg(point.y));
}

} // namespace soukan
