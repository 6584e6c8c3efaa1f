// Printed pages measured on the rendered paper: rings, rules and dotted lines at the widths the
// views were designed for, one printer dot being 1/300 inch.
#include "draw/printer_page.h"
#include "printer_of.h"
#include "support/printed_page.h"
#include "support/widget_test_support.h"
#include "ui/form2.h"
#include "ui/form3.h"

#include <QPushButton>
#include <QTest>

using namespace soukan;
using namespace soukan::test;

namespace {

// The PDF page's printable area starts 10 points from the corner; the page is read at a
// printer's resolution, where a dot of the page is one pixel.
constexpr double kMargin = 10.0;
constexpr int kDpi = 300;

double millimetres(double pixels)
{
    return pixels * 25.4 / kDpi;
}

QPoint at(double xTwips, double yTwips)
{
    return pagePixel(QPointF(xTwips, yTwips), kMargin, kDpi).toPoint();
}

// Prints the view through its 印刷 button into `pdf` and reads the page back.
QImage printed(QWidget &view, const QString &pdf)
{
    Printer &printer = printerOf(view);
    printer.setOutputPdf(pdf);
    answerModals([&] {
        QTest::mouseClick(control<QPushButton>(view, QStringLiteral("Command5")), Qt::LeftButton);
    });
    printer.setOutputPdf(QString());
    return renderPdfPage(pdf, kDpi);
}

// Columns of a horizontal line between x1 and x2 twips, each with the ink across it, leaving
// out the vertical grid lines every 300 twips.
QList<double> columnsOf(const QImage &page, double yTwips, double x1, double x2,
                        const Coverage &coverage)
{
    QList<double> columns;
    const QPoint left = at(x1, yTwips);
    const QPoint right = at(x2, yTwips);
    for (int x = left.x(); x <= right.x(); ++x) {
        const double twips = (x + 0.5 - kMargin / 72.0 * kDpi) * 1440.0 / kDpi;
        const double fromGrid = std::fmod(twips - 960.0, 300.0);
        if (fromGrid < 25.0 || fromGrid > 275.0)
            continue;
        columns.append(inkAlong(page, QPoint(x, left.y() - 3), QPoint(x, left.y() + 3), coverage));
    }
    return columns;
}

double share(const QList<double> &columns, const std::function<bool(double)> &test)
{
    return double(std::count_if(columns.cbegin(), columns.cend(), test)) / columns.size();
}

} // namespace

class TestPrintedPages : public QObject
{
    Q_OBJECT

private slots:
    void scatterRingsAreThickAndTheMinorGridDotted()
    {
        TemporaryCurrentDir dir;
        Form3 view([] {});
        QVERIFY(showActive(view));
        writeWorkFile({"50", "0.5"});
        typeRanges(view, {"100", "0", "1", "0"});
        const QImage page = printed(view, dir.filePath(QStringLiteral("scatter.pdf")));
        QVERIFY(!page.isNull());

        // The point (50, 0.5) at (4710, 4170) twips: a red ring of radius 50 twips, 4 dots wide.
        const QPoint centre = at(4710, 4170);
        const double left = inkAlong(page, centre - QPoint(25, 0), centre, redness);
        const double right = inkAlong(page, centre, centre + QPoint(25, 0), redness);
        QVERIFY2(
            millimetres(left) >= 0.3 && millimetres(right) >= 0.3,
            qPrintable(
                QStringLiteral("%1 mm, %2 mm").arg(millimetres(left)).arg(millimetres(right))));

        // The first print of the run is at width 1: minor lines dotted, major lines solid.
        const QList<double> minor = columnsOf(page, 7920 - 300, 1260, 2460, greyness);
        const QList<double> major = columnsOf(page, 7920 - 1500, 1260, 2460, darkness);
        QVERIFY(minor.size() > 150);
        const auto gap = [](double ink) { return ink < 0.2; };
        const auto dot = [](double ink) { return ink > 0.6; };
        QVERIFY2(
            share(minor, gap) > 0.3 && share(minor, dot) > 0.2,
            qPrintable(
                QStringLiteral("gaps %1, dots %2").arg(share(minor, gap)).arg(share(minor, dot))));
        QCOMPARE(share(major, gap), 0.0);
    }

    void tableThickRulesAreTwiceTheThinOnes()
    {
        TemporaryCurrentDir dir;
        Form2 view([] {});
        QVERIFY(showActive(view));
        writeWorkFile({"10", "10", "30", "20"});
        typeRanges(view, {"100", "0", "50", "0"});
        const QImage page = printed(view, dir.filePath(QStringLiteral("table.pdf")));
        QVERIFY(!page.isNull());

        // Across the first two horizontal rules (4 and 2 dots) and the second and third
        // vertical rules (4 and 2 dots), where no text lies.
        const auto across = [&](QPoint p, bool vertical) {
            const QPoint half = vertical ? QPoint(0, 15) : QPoint(15, 0);
            return inkAlong(page, p - half, p + half, darkness);
        };
        const struct
        {
            const char *name;
            double thick;
            double thin;
        } rules[] = {
            {"horizontal", across(at(2200, 1000), true), across(at(2200, 1800), true)},
            {"vertical", across(at(2100, 1100), false), across(at(3700, 1100), false)},
        };
        for (const auto &rule : rules) {
            const QString figures = QStringLiteral("%1: %2 px, %3 px")
                                        .arg(QLatin1String(rule.name))
                                        .arg(rule.thick)
                                        .arg(rule.thin);
            QVERIFY2(rule.thin >= 1.5, qPrintable(figures));
            QVERIFY2(millimetres(rule.thick) >= 0.3, qPrintable(figures));
            QVERIFY2(rule.thick / rule.thin > 1.7 && rule.thick / rule.thin < 2.3,
                     qPrintable(figures));
        }
    }
};

QTEST_MAIN(TestPrintedPages)
#include "test_printed_pages.moc"
