// Checks a built window against its designed table, row by row, and against figures of its
// design read by hand.
#pragma once

#include <QRect>
#include <QString>
#include <QWidget>

#include <vector>

namespace soukan {
struct WindowTable;
}

namespace soukan::test {

// Every row's widget: its place (twips / 15), caption, font, colours, tool tip and accessible
// name; the window's title, size and background; and Tab leading through the rows' tab indices.
// Fails the running test at the first difference.
void checkBuiltAsTable(QWidget *window, const WindowTable &table);

// A figure of the design, in twips as the design gives it; `caption` is checked where given.
struct DesignedFigure
{
    const char *control; // "" for the window itself: its client area
    int left, top, width, height;
    QString caption = {};
};

void checkDesignedFigures(QWidget *window, const std::vector<DesignedFigure> &figures);

} // namespace soukan::test
