// Rendering goes through pdftoppm, as a PDF viewer or a printer driver would see the page.
#include "support/printed_page.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>

namespace soukan::test {

// Renders the first page of a PDF into an RGB image and measures the ink on it. The coverage
// functions turn one pixel's colour into a value from 0 to 1, inkAlong adds those values along a
// straight run, and pageAgreement compares where two pages have dark pixels. Points of a design go
// through pagePixel first, with the same dpi the page was rendered at, or the run misses its
// target. No state is kept between calls. typeRanges stands apart: it fills the input boxes of a
// view.
QImage renderPdfPage(const QString &pdf, int dpi)
{
    QTemporaryDir dir;
    const QString stem = dir.filePath(QStringLiteral("page"));
    QProcess process;
    process.start(QStringLiteral("pdftoppm"),
                  {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"),
                   QStringLiteral("-singlefile"), QStringLiteral("-f"), QStringLiteral("1"),
                   QStringLiteral("-l"), QStringLiteral("1"), pdf, stem});
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {};
    // The image is read into memory here, before `dir` goes out of scope and removes the file. A
    // PNG that cannot be loaded stays a null image through the conversion.
    return QImage(stem + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}

double darkness(QColor c)
{
    // The smallest channel decides, so coloured ink counts in full: pure red has green and blue at
    // 0 and gives 1.0, as black does, while white gives 0.
    return 1.0 - std::min({c.red(), c.green(), c.blue()}) / 255.0;
}

double redness(QColor c)
{
    // Grey and black fail here because their channels are equal. Red smoothed halfway into white,
    // (255, 128, 128), passes and gives 1 - 128 / 255, about 0.5.
    if (c.red() < 200 || c.green() > c.red() - 30)
        return 0.0;
    return 1.0 - c.green() / 255.0;
}

double greyness(QColor c)
{
    // #808080 over white: the three channels fall together, to 128 where the ink covers all.
    const int spread =
        std::max({c.red(), c.green(), c.blue()}) - std::min({c.red(), c.green(), c.blue()});
    if (spread > 24)
        return 0.0;
    // A grey of 191 gives 64 / 127, about half covered; anything darker than 128 is held at 1.
    return std::clamp((255.0 - c.green()) / (255.0 - 128.0), 0.0, 1.0);
}

QPointF pagePixel(QPointF twips, double marginPoints, int dpi)
{
    // An inch is 72 points or 1440 twips. At 144 dpi a margin of 36 points is 72 pixels, and 720
    // twips add another 72.
    const double offset = marginPoints / 72.0 * dpi;
    return {offset + twips.x() / 1440.0 * dpi, offset + twips.y() / 1440.0 * dpi};
}

double inkAlong(const QImage &image, QPoint from, QPoint to, const Coverage &coverage)
{
    // The longer axis sets the step count, so neighbouring samples are at most a pixel apart. Both
    // ends are counted: from x = 10 to x = 20 there are 11 samples.
    const int steps = std::max(std::abs(to.x() - from.x()), std::abs(to.y() - from.y()));
    double ink = 0.0;
    for (int i = 0; i <= steps; ++i) {
        const double t = steps == 0 ? 0.0 : double(i) / steps;
        const QPoint p(std::lround(from.x() + t * (to.x() - from.x())),
                       std::lround(from.y() + t * (to.y() - from.y())));
        if (image.rect().contains(p))
            ink += coverage(image.pixelColor(p));
    }
    return ink;
}

namespace {

bool dark(const QImage &image, int x, int y)
{
    // The bounds are tested first because covered() also asks for neighbours beyond the image's
    // edge.
    return image.rect().contains(x, y) && darkness(image.pixelColor(x, y)) > 0.5;
}

QImage inkedPart(const QImage &page)
{
    QRect bounds;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            if (darkness(page.pixelColor(x, y)) > 0.25)
                bounds = bounds.united(QRect(x, y, 1, 1));
        }
    }
    // On a page without ink `bounds` stays null, and copy() then returns the whole page; covered()
    // finds no dark pixel in it, so the agreement is still 0.
    return page.copy(bounds);
}

// The share of a's dark pixels that b has too, give or take a pixel.
double covered(const QImage &a, const QImage &b)
{
    int darkPixels = 0;
    int matched = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (!dark(a, x, y))
                continue;
            ++darkPixels;
            bool found = false;
            for (int dy = -1; dy <= 1 && !found; ++dy) {
                for (int dx = -1; dx <= 1 && !found; ++dx)
                    found = dark(b, x + dx, y + dy);
            }
            matched += found ? 1 : 0;
        }
    }
    return darkPixels == 0 ? 0.0 : double(matched) / darkPixels;
}

} // namespace

double pageAgreement(const QImage &a, const QImage &b)
{
    const QImage inkA = inkedPart(a);
    const QImage inkB = inkedPart(b);
    if (inkA.isNull() || inkB.isNull() || std::abs(inkA.width() - inkB.width()) > 2 ||
        std::abs(inkA.height() - inkB.height()) > 2)
        return 0.0;
    // Both directions are needed: if b has all of a's ink and more besides, covered(a, b) alone
    // would be 1.
    return std::min(covered(inkA, inkB), covered(inkB, inkA));
}

void typeRanges(QWidget &view, const QStringList &texts)
{
    const char *names[] = {"xxmax", "xxmin", "yymax", "yymin"};
    for (int i = 0; i < 4 && i < texts.size(); ++i) {
        // The position in `texts` picks the box, so callers must keep the order of `names`. Boxes
        // beyond the end of a shorter list keep their text.
        if (auto *line = view.findChild<QLineEdit *>(QLatin1String(names[i])))
            line->setText(texts[i]);
        else if (auto *plain = view.findChild<QPlainTextEdit *>(QLatin1String(names[i])))
            plain->setPlainText(texts[i]);
    }
}

} // namespace soukan::test
