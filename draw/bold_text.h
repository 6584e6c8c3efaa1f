// Bold text that stays bold on every medium, for faces that have no bold style of their own.
#pragma once

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QString>

class QPainter;

namespace soukan {

// Whether the font's family has a bold style of its own (IPAPGothic has none).
bool faceHasBold(const QFont &font);

// Whether the painter would draw bold text in this font as thin as regular text: the face has
// no bold style, so bold is synthesised, and the synthesis is lost on PDF pages and printers
// and for glyphs that the raster engine draws as outlines (64 pixels and more).
bool boldIsLost(const QPainter &painter, const QFont &font);

// Draws the text with its baseline starting at `baseline` (device units), in the ink colour,
// on a transparent background. Bold that the painter would lose is drawn as the glyphs' outline
// filled and stroked by what synthesised bold adds, a 24th of the em; on PDF pages over the text
// itself, which stays searchable beneath it.
void drawText(QPainter &painter, QPointF baseline, const QFont &font, const QString &text,
              const QColor &ink);

} // namespace soukan
