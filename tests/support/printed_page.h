// Printed pages read back as a user sees them: a PDF page rendered by poppler, and how much ink
// lies across a line of it.
#pragma once

#include <QImage>
#include <QPointF>
#include <QString>
#include <QWidget>

#include <functional>

namespace soukan::test {

// The first page of the PDF file at `dpi`, or a null image when pdftoppm cannot render it.
QImage renderPdfPage(const QString &pdf, int dpi);

// How much a pixel is covered by ink, from 0 (paper) to 1.
using Coverage = std::function<double(QColor)>;
// Any ink, by darkness; red ink (#FF0000) alone; grey ink (#808080) alone.
double darkness(QColor c);
double redness(QColor c);
double greyness(QColor c);

// The pixel of a point given in twips on a page whose printable area starts `margin` points
// from the top left corner, rendered at `dpi`.
QPointF pagePixel(QPointF twips, double marginPoints, int dpi);

// The ink met along a straight run of pixels, in pixels: a line crossed at right angles gives
// its width.
double inkAlong(const QImage &image, QPoint from, QPoint to, const Coverage &coverage);

// How well two rendered pages agree on where ink lies, from 0 to 1: each page's inked part is
// cut out (so pages with other margins compare) and every dark pixel of either must have a dark
// pixel of the other within one pixel.
double pageAgreement(const QImage &a, const QImage &b);

// Types the range boxes of a view: xxmax, xxmin, yymax, yymin.
void typeRanges(QWidget &view, const QStringList &texts);

} // namespace soukan::test
