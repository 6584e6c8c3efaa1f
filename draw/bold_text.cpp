// FreeType emboldens a face without a bold style by a 24th of the em; Qt's PDF engine embeds the
// regular outlines and its raster engine fills large glyphs from their regular outlines, so both
// show such bold text thin. Thickening the outline by the same amount looks the same everywhere;
// on PDF pages the text itself stays beneath the outline, so it can be found and copied.
#include "draw/bold_text.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

namespace soukan {
namespace {

// Glyphs of this pixel size and more are outlines to the raster engine.
constexpr double kOutlinePixels = 64.0;

double pixelSize(const QPainter &painter, const QFont &font)
{
    if (font.pixelSize() > 0)
        return font.pixelSize();
    const QPaintDevice *device = painter.device();
    const int dpi = device ? device->logicalDpiY() : 96;
    return font.pointSizeF() * dpi / 72.0;
}

} // namespace

bool faceHasBold(const QFont &font)
{
    const QStringList styles = QFontDatabase::styles(QFontInfo(font).family());
    for (const QString &style : styles) {
        if (style.contains(QLatin1String("Bold"), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

bool boldIsLost(const QPainter &painter, const QFont &font)
{
    if (!font.bold() || faceHasBold(font))
        return false;
    const QPaintEngine *engine = painter.paintEngine();
    if (!engine)
        return false;
    if (engine->type() == QPaintEngine::Pdf)
        return true;
    return engine->type() == QPaintEngine::Raster && pixelSize(painter, font) >= kOutlinePixels;
}

void drawText(QPainter &painter, QPointF baseline, const QFont &font, const QString &text,
              const QColor &ink)
{
    if (!boldIsLost(painter, font)) {
        painter.setFont(font);
        painter.setPen(ink);
        painter.setBackgroundMode(Qt::TransparentMode);
        painter.drawText(baseline, text);
        return;
    }
    // A path is laid out at the screen's resolution unless the font knows the device.
    const QFont onDevice(font, painter.device());
    QPainterPath outline;
    outline.addText(baseline, onDevice, text);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QPen thickening(ink, pixelSize(painter, font) / 24.0, Qt::SolidLine, Qt::RoundCap,
                          Qt::RoundJoin);
    if (painter.paintEngine()->type() == QPaintEngine::Pdf) {
        // The glyphs stay text beneath, so that the page can be searched and its numbers
        // copied. Clear ink: the outline over it (emboldened by the synthesis) is what shows,
        // so the page looks as it did when it held the outline alone.
        painter.setFont(onDevice);
        painter.setPen(QColor(ink.red(), ink.green(), ink.blue(), 0));
        painter.setBackgroundMode(Qt::TransparentMode);
        painter.drawText(baseline, text);
    }
    // Filled and stroked in one call.
    painter.setBrush(ink);
    painter.setPen(thickening);
    painter.drawPath(outline);
    painter.restore();
}

} // namespace soukan
