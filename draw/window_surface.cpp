// A picture box's surface paints into the box's back buffer and asks the box to show it; the
// buffer is the raster of the display list, kept up to date one operation at a time.
#include "draw/window_surface.h"

#include "draw/picture_box.h"

#include <QPalette>

namespace soukan {

namespace {

// One logical pixel is 15 twips.
constexpr double kScreenUnitsPerInch = 96.0;

} // namespace

WindowSurface::WindowSurface(PictureBox &box)
    : DrawingSurface(box.font(), box.palette().color(QPalette::WindowText)), m_box(box)
{}

void WindowSurface::clear()
{
    restart();
    resetPosition();
}

void WindowSurface::restart()
{
    clearRecord();
    perform(DrawnErase{m_box.m_background});
    if (!m_box.m_paintedPicture.isNull())
        perform(DrawnPicture{QPointF(0, 0), m_box.m_paintedPicture});
}

double WindowSurface::unitsPerInch() const
{
    return kScreenUnitsPerInch;
}

QPainter *WindowSurface::beginOperation()
{
    m_box.ensureBuffer();
    if (m_box.m_buffer.isNull())
        return nullptr;
    m_painter.emplace(&m_box.m_buffer);
    return &*m_painter;
}

void WindowSurface::endOperation()
{
    m_painter.reset();
    m_box.update();
}

QPaintDevice *WindowSurface::metricsDevice() const
{
    // The buffer takes the box's logical DPI, so the box's metrics are the buffer's.
    return &m_box;
}

} // namespace soukan
