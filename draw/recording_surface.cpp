// The recording surface measures text on a one-pixel image of the screen's resolution.
#include "draw/recording_surface.h"

#include <QGuiApplication>

#include <cmath>

namespace soukan {
namespace {

// Gives the drawing base class no painter and a one-pixel image as its metrics device, so text is
// measured at 96 units per inch while nothing is painted.
constexpr double kScreenUnitsPerInch = 96.0;

QImage metricsImage()
{
    QImage image(1, 1, QImage::Format_RGB32);
    // Qt stores an image's resolution in dots per metre: 96 / 0.0254 is about 3779.5, rounded to
    // 3780.
    const int dotsPerMeter = static_cast<int>(std::lround(kScreenUnitsPerInch / 0.0254));
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    return image;
}

} // namespace

RecordingSurface::RecordingSurface() : RecordingSurface(QGuiApplication::font())
{}

RecordingSurface::RecordingSurface(const QFont &face)
    : DrawingSurface(face, Qt::black), m_metrics(metricsImage())
{}

double RecordingSurface::unitsPerInch() const
{
    return kScreenUnitsPerInch;
}

QPainter *RecordingSurface::beginOperation()
{
    return nullptr;
}

void RecordingSurface::endOperation()
{}

QPaintDevice *RecordingSurface::metricsDevice() const
{
    return &m_metrics;
}

} // namespace soukan
