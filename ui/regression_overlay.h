// The least-squares line over the scatter diagram, shown from the diagram's context menu.
#pragma once

#include "draw/drawn_item.h"

#include <QObject>

class QAction;

namespace soukan {

class DrawingSurface;
class PictureBox;
struct Diagram;

// The line y = a + b x of the diagram's pairs in twips, cut at the grid's edges, and its legend
// ("ｙ = a + bχ", "ｒ = …") in the corner of the grid with the fewest points, measured and sized
// for `surface`. Empty when the pairs give no line (a problem, fewer than 2 pairs, x or y
// constant).
DisplayList regressionOverlay(const Diagram &diagram, const DrawingSurface &surface);

// The checkable 「回帰直線を表示」 in the picture box's context menu, off when made. The line is
// painted above the box's drawing, never drawn on its surface, so switching it leaves every
// carried setting and the next drawing as they would have been.
class RegressionOverlay : public QObject
{
    Q_OBJECT
public:
    explicit RegressionOverlay(PictureBox *picture);

    // After each drawing on the window, with the value that drawing was made from.
    void diagramDrawn(const Diagram &diagram);
    // On paper, after everything else, while the line is shown.
    void print(DrawingSurface &page, const Diagram &diagram) const;

    bool shown() const;
    QAction *action() const { return m_action; }

private:
    void showOrHide();

    PictureBox *m_picture = nullptr;
    QAction *m_action = nullptr;
    // The overlay of the last drawing on the window, shown or not.
    DisplayList m_items;
};

} // namespace soukan
