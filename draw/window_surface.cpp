// A picture box's surface paints into the box's back buffer and asks the box to show it; the
// buffer is the raster of the display list, kept up to date one operation at a time.
#include "draw/window_surface.h"

#include "draw/designed_font.h"
#include "draw/picture_box.h"
#include "draw/qt_colour.h"
#include "draw/replay.h"

#include <QPalette>

namespace soukan {

WindowSurface::WindowSurface(PictureBox &box)
    : Surface(m_measure, kScreenUnitsPerInch, fontSpecOf(box.font()),
              rgbOf(box.palette().color(QPalette::WindowText))),
      m_box(box), m_measure(kScreenUnitsPerInch, [&box] { return &box; })
{}

void WindowSurface::clear()
{
    restart();
    resetPosition();
}

void WindowSurface::restart()
{
    clearRecord();
    perform(DrawnErase{rgbOf(m_box.m_background)});
    if (m_box.m_picture)
        perform(DrawnPicture{TwipPoint{0, 0}, *m_box.m_picture});
}

void WindowSurface::paint(const DrawnItem &item)
{
    // The same pixels as the painter's fill of the whole box, at the speed of a plain fill.
    if (const auto *erase = std::get_if<DrawnErase>(&item)) {
        m_box.fillBuffer(qtColour(erase->colour));
        return;
    }
    if (QPainter *painter = m_box.bufferPainter())
        paintDrawnItem(*painter, item, kScreenUnitsPerInch, fonts());
}

void WindowSurface::endOperation()
{
    m_box.update();
}

} // namespace soukan
