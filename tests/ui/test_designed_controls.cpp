// The designed labels: large bold titles stay bold, borders are drawn.
#include "draw/designed_font.h"
#include "ui/designed_controls.h"

#include <QApplication>
#include <QLabel>
#include <QtTest>

using namespace soukan;

namespace {

// Renders labels off a shown window and judges them by their pixels, not by their properties. For
// titles it counts the pixels that have exactly the ink colour, which leaves out blended edge
// pixels and a two-pixel rim where a border could lie, then compares bold with regular. For
// borders it samples single points of the image.
int inkPixels(QLabel *label, const QColor &ink)
{
    const QImage image = label->grab().toImage();
    int count = 0;
    for (int y = 2; y < image.height() - 2; ++y) {
        for (int x = 2; x < image.width() - 2; ++x) {
            if (image.pixelColor(x, y) == ink)
                ++count;
        }
    }
    return count;
}

} // namespace

class TestDesignedControls : public QObject
{
    Q_OBJECT
private slots:
    void largeBoldTitleIsThickerThanRegular_data();
    void largeBoldTitleIsThickerThanRegular();
    void borderIsDrawnInTheWindowTextColour();
};

void TestDesignedControls::largeBoldTitleIsThickerThanRegular_data()
{
    QTest::addColumn<qreal>("points");
    // 36 pt is drawn from Qt's glyph cache with its synthesised bold; 48 pt (64 px) is drawn
    // as outlines, where the label thickens the strokes itself.
    QTest::newRow("36 pt") << 36.0;
    QTest::newRow("48 pt") << 48.0;
}

void TestDesignedControls::largeBoldTitleIsThickerThanRegular()
{
    QFETCH(qreal, points);
    const QColor ink(0x00, 0xC0, 0x00);
    QWidget window;
    window.resize(400, 200);
    // Both labels share this look and only the font is replaced between them, so a difference in
    // ink comes from the weight.
    LabelLook look{
        .font = designedFont(points, true), .text = ink, .background = QColor(0xC0, 0xC0, 0xFF)};
    QLabel *bold = makeLabel(&window, "bold", QRect(0, 0, 220, 90), QStringLiteral("相関表"), look);
    look.font = designedFont(points, false);
    QLabel *regular =
        makeLabel(&window, "regular", QRect(0, 100, 220, 90), QStringLiteral("相関表"), look);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The thicker strokes must not come from a larger font.
    QCOMPARE(bold->font().pointSizeF(), points);
    const int boldInk = inkPixels(bold, ink);
    const int regularInk = inkPixels(regular, ink);
    // Guards the ratio below: if the regular text were not drawn at all, 0 × 1.2 = 0 and any bold
    // ink would pass.
    QVERIFY2(regularInk > 200, qPrintable(QString::number(regularInk)));
    // Bold needs over a fifth more ink: with 1000 regular pixels, 1200 fails and 1201 passes.
    QVERIFY2(boldInk > regularInk * 1.2,
             qPrintable(QStringLiteral("bold %1, regular %2").arg(boldInk).arg(regularInk)));
}

void TestDesignedControls::borderIsDrawnInTheWindowTextColour()
{
    QWidget window;
    QLabel *label = makeLabel(&window, "framed", QRect(0, 0, 80, 30), QStringLiteral("DATA1"),
                              {.text = QColor(0x00, 0xC0, 0xC0),
                               .background = QColor(0x00, 0x40, 0x40),
                               .bordered = true});
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QImage image = label->grab().toImage();
    // The frame follows the palette, not the label's own text colour, which is set to a different
    // one above.
    const QColor frame = QApplication::palette().color(QPalette::WindowText);
    // Samples the middle of each side. The label is 80 × 30, so its last column is 79 and its last
    // row 29.
    QCOMPARE(image.pixelColor(0, 15), frame);
    QCOMPARE(image.pixelColor(79, 15), frame);
    QCOMPARE(image.pixelColor(40, 0), frame);
    QCOMPARE(image.pixelColor(40, 29), frame);
    // Just inside the corner the background must show, so the frame is at most two pixels wide
    // there.
    QCOMPARE(image.pixelColor(2, 2), QColor(0x00, 0x40, 0x40));
}

QTEST_MAIN(TestDesignedControls)
#include "test_designed_controls.moc"
