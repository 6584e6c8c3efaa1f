// A display list as an SVG file that other programs lay out as the box showed it.
#pragma once

#include "views/display_list.h"

#include <QByteArray>
#include <QSize>
#include <QString>

class QPaintDevice;

namespace soukan {

// The items at the box's own pixels (`size`, 96 to the inch on the usual screen): lines, circles
// and texts as SVG elements, pictures as embedded PNG. Each text names the face that really drew
// it (IPAPGothic for the designed "ＭＳ Ｐゴシック"), then the designed face and other Japanese
// Gothics, and keeps the advance it had on `device` (textLength), so a renderer with another
// face still fits it into the drawn width.
QByteArray svgDocument(const DisplayList &items, QSize size, const QString &title,
                       const QPaintDevice &device);

// The font-family list written for a text drawn in `usedFamily`, designed as `designedFamily`.
QString svgFontFamilies(const QString &usedFamily, const QString &designedFamily);

} // namespace soukan
