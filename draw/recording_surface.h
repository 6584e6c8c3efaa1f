// A surface that paints nowhere: it builds a display list measured as on screen, for drawings
// made without a window (tests, and copies of a drawing made from its list).
#pragma once

#include "draw/drawing_surface.h"

#include <QImage>

namespace soukan {

class RecordingSurface : public DrawingSurface
{
public:
    // Without a face, the application's default font, as a picture box without a designed one.
    RecordingSurface();
    explicit RecordingSurface(const QFont &face);

protected:
    double unitsPerInch() const override;
    QPainter *beginOperation() override;
    void endOperation() override;
    QPaintDevice *metricsDevice() const override;

private:
    // A pixel at the screen's 96 dpi: text is measured as on a picture box.
    mutable QImage m_metrics;
};

} // namespace soukan
