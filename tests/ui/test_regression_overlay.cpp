// The regression line over the scatter diagram: its pixels, cut at the grid, its legend, the
// drawing it leaves untouched and the printed page that carries it.
#include "draw/picture_box.h"
#include "draw/printer_page.h"
#include "support/context_menu.h"
#include "support/drawing.h"
#include "support/pixels.h"
#include "support/printed_page.h"
#include "support/widget_test_support.h"
#include "ui/form3.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <cmath>
#include <memory>

using namespace soukan;
using namespace soukan::test;

namespace {

const QString kEntry = QStringLiteral("回帰直線を表示(&L)");
const QColor kLine(0xFF, 0x00, 0xFF);
const QColor kLegend(0x80, 0x00, 0x80);
const QColor kMajor(0x00, 0x00, 0x80);

// Three pairs on the scale x 0 … 100, y 0 … 80: the line y = 5 + 0.9 x, r = 0.98198. It enters
// at the y axis (960, 7451.25) and leaves through the top grid line at (7210, 420) twips.
const QStringList kRising = {"0", "0", "50", "60", "100", "90"};
const QStringList kRanges = {"100", "0", "80", "0"}; // xmax, xmin, ymax, ymin
const QPointF kEnters(960, 7451.25);
const QPointF kLeaves(7210, 420);

struct View
{
    TemporaryCurrentDir dir;
    std::unique_ptr<Form3> form;

    bool open(const QStringList &ranges = kRanges)
    {
        form = std::make_unique<Form3>([] {});
        form->findChild<QPlainTextEdit *>(QStringLiteral("xxmax"))->setPlainText(ranges[0]);
        form->findChild<QLineEdit *>(QStringLiteral("xxmin"))->setText(ranges[1]);
        form->findChild<QLineEdit *>(QStringLiteral("yymax"))->setText(ranges[2]);
        form->findChild<QLineEdit *>(QStringLiteral("yymin"))->setText(ranges[3]);
        return showActive(*form);
    }
    PictureBox *picture() const { return control<PictureBox>(*form, QStringLiteral("Picture1")); }
    QAction *entry() const
    {
        return form->findChild<QAction *>(QStringLiteral("RegressionLineAction"));
    }
    void click(const char *button) const
    {
        answerModals([&] {
            QTest::mouseClick(control<QPushButton>(*form, QString::fromLatin1(button)),
                              Qt::LeftButton);
        });
    }
    void draw() const { click("Command1"); }
    // The drawing area as the user sees it, axis lines and overlay included.
    QImage shown() const
    {
        const QRect area = picture()->contentsRect();
        return picture()->grab().toImage().convertToFormat(QImage::Format_RGB32).copy(area);
    }
    std::vector<DrawnText> legend() const
    {
        std::vector<DrawnText> texts;
        for (const DrawnItem &item : picture()->overlayItems())
            if (const auto *text = std::get_if<DrawnText>(&item))
                texts.push_back(*text);
        return texts;
    }
};

// The entries of the diagram's context menu as a right click shows them, checked ones marked;
// `choose` is triggered.
QStringList openMenu(PictureBox *box, const QString &choose)
{
    return shownEntries(pickFromContextMenu(box, QPoint(300, 300), choose));
}

QPointF pixels(QPointF twips)
{
    return twips / 15.0;
}

// Whether a pixel within one of the place is of the colour.
bool colourNear(const QImage &image, QPointF place, const QColor &colour)
{
    const QPoint centre = place.toPoint();
    return countColour(image, QRect(centre - QPoint(1, 1), QSize(3, 3)), colour) > 0;
}

bool magentaish(QColor c)
{
    return c.red() > 200 && c.blue() > 200 && c.green() < 120;
}

} // namespace

class TestRegressionOverlay : public QObject
{
    Q_OBJECT
private slots:
    void lineIsDrawnOverTheGridAndCutAtItsEdge();
    void drawingsStayWhatTheyWouldHaveBeen();
    void lineComesFromTheLastDrawingsPairs();
    void legendGoesToACornerThePointsLeaveFree_data();
    void legendGoesToACornerThePointsLeaveFree();
    void noLineWherePairsGiveNone_data();
    void noLineWherePairsGiveNone();
    void printedPageCarriesTheLineLast();
};

void TestRegressionOverlay::lineIsDrawnOverTheGridAndCutAtItsEdge()
{
    View view;
    writeWorkFile(kRising);
    QVERIFY(view.open());
    view.draw();
    const QImage before = view.shown();
    // The copy and save entries follow it.
    QCOMPARE(openMenu(view.picture(), kEntry).value(0), kEntry);
    QVERIFY(view.entry()->isChecked());
    const QImage with = view.shown();

    const QPointF from = pixels(kEnters);
    const QPointF to = pixels(kLeaves);
    for (int i = 1; i < 20; ++i) {
        const QPointF at = from + (to - from) * (i / 20.0);
        QVERIFY2(colourNear(with, at, kLine),
                 qPrintable(QStringLiteral("%1,%2").arg(at.x()).arg(at.y())));
    }
    QVERIFY(colourNear(with, from + (to - from) * 0.005, kLine));
    QVERIFY(colourNear(with, from + (to - from) * 0.995, kLine));
    // Beyond the grid's top line and left of the y axis the line does not go on.
    const QPointF along = (to - from) / std::hypot(to.x() - from.x(), to.y() - from.y());
    for (int step = 3; step <= 12; ++step) {
        QVERIFY2(!colourNear(with, to + along * step, kLine), qPrintable(QString::number(step)));
        QVERIFY2(!colourNear(with, from - along * step, kLine), qPrintable(QString::number(step)));
    }
    QCOMPARE(countColour(with, with.rect(), kLine) > 400, true);
    QCOMPARE(countColour(before, before.rect(), kLine), 0);

    // The legend, rounded to 4 digits, in the free top left corner over a white band.
    const std::vector<DrawnText> legend = view.legend();
    QCOMPARE(legend.size(), std::size_t(2));
    QCOMPARE(legend[0].text, QStringLiteral("ｙ = 5 + 0.9χ"));
    QCOMPARE(legend[1].text, QStringLiteral("ｒ = 0.982"));
    const auto purple = [](QColor c) { return near(c, kLegend); };
    const QRect topLeft(64, 28, 150, 60);
    QVERIFY(countPixels(with, topLeft, purple) > 40);
    QCOMPARE(countPixels(with, QRect(0, 0, with.width(), with.height()), purple),
             countPixels(with, topLeft, purple));

    // Switched off, the box shows exactly what it showed before.
    QCOMPARE(openMenu(view.picture(), kEntry).value(0), kEntry + QStringLiteral(" ✓"));
    QVERIFY(view.shown() == before);

    // Off again at the next opening.
    View next;
    QVERIFY(next.open());
    QVERIFY(next.entry()->isCheckable());
    QVERIFY(!next.entry()->isChecked());
}

void TestRegressionOverlay::drawingsStayWhatTheyWouldHaveBeen()
{
    // Two drawings with the line shown between them, and two without: the second drawing
    // inherits the points' width and red either way, and nothing else.
    View shown;
    View plain;
    writeWorkFile(kRising);
    QVERIFY(shown.open());
    shown.draw();
    shown.entry()->trigger();
    shown.draw();
    QVERIFY(plain.open());
    plain.draw();
    plain.draw();

    const Surface &a = shown.picture()->surface();
    const Surface &b = plain.picture()->surface();
    QVERIFY(a.displayList() == b.displayList());
    QVERIFY(shown.picture()->drawingImage() == plain.picture()->drawingImage());
    QCOMPARE(a.lineWidth(), b.lineWidth());
    QCOMPARE(a.lineStyle(), b.lineStyle());
    QCOMPARE(a.inkColour(), b.inkColour());
    QCOMPARE(a.position(), b.position());
    QCOMPARE(a.fontSize(), b.fontSize());
    // The second drawing shows the line again, over its own grid.
    QVERIFY(!shown.picture()->overlayItems().empty());
    QVERIFY(colourNear(shown.shown(), (pixels(kEnters) + pixels(kLeaves)) / 2, kLine));
}

void TestRegressionOverlay::lineComesFromTheLastDrawingsPairs()
{
    View view;
    writeWorkFile(kRising);
    QVERIFY(view.open());
    view.draw();
    // Switching it on reads nothing: it is the line of the pairs that the drawing used.
    writeWorkFile({"0", "80", "50", "40", "100", "0"});
    view.entry()->trigger();
    QCOMPARE(view.legend().at(0).text, QStringLiteral("ｙ = 5 + 0.9χ"));
    view.draw();
    QCOMPARE(view.legend().at(0).text, QStringLiteral("ｙ = 80 - 0.8χ"));
    QCOMPARE(view.legend().at(1).text, QStringLiteral("ｒ = -1"));
}

void TestRegressionOverlay::legendGoesToACornerThePointsLeaveFree_data()
{
    QTest::addColumn<QStringList>("pairs");
    QTest::addColumn<QString>("corner");
    QTest::addColumn<bool>("band"); // white under the legend

    QTest::newRow("rising: top left, off the line") << kRising << "top left" << true;
    QTest::newRow("falling: top right, off the line")
        << QStringList{"0", "80", "50", "40", "100", "0"} << "top right" << true;
    QTest::newRow("points in three corners: the fourth")
        << QStringList{"2", "78", "98", "78", "98", "2", "50", "40", "40", "30", "60", "50"}
        << "bottom left" << true;
    // A point in each corner: the first corner, and no band that would hide its point.
    QTest::newRow("a point in every corner: no band")
        << QStringList{"2", "78", "98", "78", "98", "2", "2", "2", "50", "40"} << "top left"
        << false;
}

void TestRegressionOverlay::legendGoesToACornerThePointsLeaveFree()
{
    QFETCH(QStringList, pairs);
    QFETCH(QString, corner);
    QFETCH(bool, band);

    View view;
    writeWorkFile(pairs);
    QVERIFY(view.open());
    view.entry()->trigger();
    view.draw();
    const std::vector<DrawnText> legend = view.legend();
    QCOMPARE(legend.size(), std::size_t(2));
    const QPointF at = qtPoint(legend[0].position);
    const QString placed = QStringLiteral("%1 %2").arg(at.y() < 4170 ? "top" : "bottom",
                                                       at.x() < 4860 ? "left" : "right");
    QCOMPARE(placed, corner);

    bool white = false;
    for (const DrawnItem &item : view.picture()->overlayItems())
        if (const auto *line = std::get_if<DrawnLine>(&item))
            white = white || line->colour == QColor(Qt::white);
    QCOMPARE(white, band);
}

void TestRegressionOverlay::noLineWherePairsGiveNone_data()
{
    QTest::addColumn<QStringList>("ranges");
    QTest::addColumn<QStringList>("pairs");
    QTest::newRow("y all equal") << kRanges << QStringList{"10", "5", "20", "5", "30", "5"};
    QTest::newRow("one pair") << kRanges << QStringList{"10", "5"};
    QTest::newRow("no pairs") << kRanges << QStringList{};
    QTest::newRow("xmax equals xmin: no points") << QStringList{"5", "5", "80", "0"} << kRising;
    QTest::newRow("a line that is not a number") << kRanges << QStringList{"1", "2", "x", "4"};
}

void TestRegressionOverlay::noLineWherePairsGiveNone()
{
    QFETCH(QStringList, ranges);
    QFETCH(QStringList, pairs);

    View view;
    writeWorkFile(kRising);
    QVERIFY(view.open(ranges));
    view.entry()->trigger();
    view.draw();
    // The drawing that follows the line's data takes the line away with its pairs.
    writeWorkFile(pairs);
    view.draw();
    QVERIFY(view.picture()->overlayItems().empty());
    QCOMPARE(countColour(view.shown(), view.shown().rect(), kLine), 0);
}

void TestRegressionOverlay::printedPageCarriesTheLineLast()
{
    View view;
    writeWorkFile(kRising);
    QVERIFY(view.open());
    const QString pdf = view.dir.filePath(QStringLiteral("page.pdf"));
    Printer &page = view.form->printer();
    page.setOutputPdf(pdf);

    view.entry()->trigger();
    view.click("Command5");
    // After the grid, the labels, the points and the axes: the line and its legend.
    const std::vector<DrawnItem> items = drawnItems(page.lastPage());
    QVERIFY(items.size() > 53 + 3);
    const auto *axis = std::get_if<DrawnLine>(&items[items.size() - 5]);
    QVERIFY(axis && axis->colour == kMajor && axis->width == 3);
    const auto *line = std::get_if<DrawnLine>(&items[items.size() - 4]);
    QVERIFY(line && line->colour == kLine);
    QCOMPARE(line->from, kEnters);
    QCOMPARE(line->to, kLeaves);
    QCOMPARE(std::get<DrawnText>(items.back()).text, QStringLiteral("ｒ = 0.982"));
    // The page's own settings are those the axes left, as without the line.
    QCOMPARE(page.settings()->lineWidth, 3);
    QCOMPARE(page.settings()->inkColour, kMajor);

    // On paper, 20 twips a pixel: the line spans the part of the grid it crosses.
    const QRect drawn = inkBounds(renderPdfPage(pdf, 72), magentaish);
    QVERIFY2(std::abs(drawn.width() - (kLeaves.x() - kEnters.x()) / 20) <= 4,
             qPrintable(QString::number(drawn.width())));
    QVERIFY2(std::abs(drawn.height() - (kEnters.y() - kLeaves.y()) / 20) <= 4,
             qPrintable(QString::number(drawn.height())));

    // Switched off, the page has no line.
    view.entry()->trigger();
    view.click("Command5");
    QVERIFY(!inkBounds(renderPdfPage(pdf, 72), magentaish).isValid());
    page.setOutputPdf(QString());
}

QTEST_MAIN(TestRegressionOverlay)
#include "test_regression_overlay.moc"
