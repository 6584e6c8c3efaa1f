// The 「回帰直線を表示」 entry of the scatter diagram's context menu: the line of views/ shown
// above the picture box's drawing or added to the printed page.
#include "ui/regression_overlay.h"

#include "draw/picture_box.h"
#include "ui/designed_window.h"
#include "ui/window_builder.h"
#include "views/regression_overlay.h"
#include "views/scatter_diagram.h"
#include "views/surface.h"
#include "views/window_texts.h"

#include <QAction>

namespace soukan {

RegressionOverlay::RegressionOverlay(PictureBox *picture) : QObject(picture), m_picture(picture)
{
    m_action = new QAction(qtText(texts::kShowRegression), this);
    m_action->setObjectName(QStringLiteral("RegressionLineAction"));
    m_action->setCheckable(true);
    connect(m_action, &QAction::toggled, this, &RegressionOverlay::showOrHide);
    addContextAction(picture, m_action);
}

bool RegressionOverlay::shown() const
{
    return m_action->isChecked();
}

void RegressionOverlay::diagramDrawn(const Diagram &diagram)
{
    m_items = regressionOverlay(diagram, m_picture->surface());
    showOrHide();
}

void RegressionOverlay::print(Surface &page, const Diagram &diagram) const
{
    if (shown())
        page.drawItems(regressionOverlay(diagram, page));
}

void RegressionOverlay::showOrHide()
{
    m_picture->setOverlayItems(shown() ? m_items : DisplayList());
}

} // namespace soukan
