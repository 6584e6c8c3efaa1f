// The drawing surface of a picture box: draws into the box's back buffer.
#pragma once

#include "draw/drawing_surface.h"

#include <QPainter>

#include <optional>

namespace soukan {

class PictureBox;

class WindowSurface : public DrawingSurface
{
public:
    explicit WindowSurface(PictureBox &box);

    // Erases the drawing area to the background colour (controls inside the box stay) and moves
    // the text position to (0, 0); every other setting stays.
    void clear();

    // The list restarts with the erase and the box's picture; the text position stays.
    void restart();

protected:
    double unitsPerInch() const override;
    QPainter *beginOperation() override;
    void endOperation() override;
    QPaintDevice *metricsDevice() const override;

private:
    friend class PictureBox;

    PictureBox &m_box;
    std::optional<QPainter> m_painter;
};

} // namespace soukan
