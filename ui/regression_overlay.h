// The least-squares line over the scatter diagram, shown from the diagram's context menu.
#pragma once

#include "views/display_list.h"

#include <QObject>

class QAction;

namespace soukan {

class Surface;
class PictureBox;
struct Diagram;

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
    void print(Surface &page, const Diagram &diagram) const;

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
