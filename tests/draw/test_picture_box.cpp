// The window surface on a real picture box: what the user sees in its pixels.
#include "draw/designed_font.h"
#include "draw/picture_box.h"
#include "draw/pictures.h"
#include "draw/replay.h"
#include "support/drawing.h"
#include "support/pixels.h"
#include "views/palette.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include <cstdint>
#include <memory>

using namespace soukan;
using soukan::test::countColour;
using soukan::test::countPixels;
using soukan::test::inkBounds;

namespace {

// The tests count whatever differs from this background as ink, so makeBox has to set it before
// anything is drawn.
const QColor kWhite(Qt::white);
const QColor kBlack(Qt::black);

// A 400 x 300 pixel drawing area inside a one-pixel border, on white.
std::unique_ptr<PictureBox> makeBox()
{
    // Each test makes its own box, so the settings that a surface keeps between drawings cannot
    // leak from one test into the next.
    auto box = std::make_unique<PictureBox>();
    box->resize(402, 302);
    box->setBackgroundColour(kWhite);
    return box;
}

// Twips of a pixel position, 15 to a pixel.
constexpr float px(int pixels)
{
    // Surface coordinates are twips, 1440 to the inch, so 15 to a pixel means 96 pixels per inch.
    // For example px(20) is 300.
    return static_cast<float>(pixels * 15);
}

} // namespace

// The tests draw through the box's surface and look at the outcome in up to three places: the
// pixels of drawingImage(), the recorded display list, and a grab of the whole widget, which adds
// the border and the overlay lines.
class TestPictureBox : public QObject
{
    Q_OBJECT

private slots:
    void initialSettings()
    {
        auto box = makeBox();
        const WindowSurface &surface = box->surface();
        QCOMPARE(surface.position(), QPointF(0, 0));
        QCOMPARE(surface.lineStyle(), LineStyle::Solid);
        QCOMPARE(surface.lineWidth(), 1);
        QCOMPARE(surface.inkColour(), kBlack);
        QCOMPARE(surface.fontBold(), false);
        // Without a designed font the box writes in the desktop's default font.
        QCOMPARE(surface.fontSize(), static_cast<float>(QApplication::font().pointSizeF()));
        // The one-pixel border takes two pixels off each dimension, and the drawing image covers
        // the contents without the border.
        QCOMPARE(box->contentsRect().size(), QSize(400, 300));
        QCOMPARE(box->drawingImage().size(), QSize(400, 300));
    }

    void designedFontResolvesToTheGothicSubstitute()
    {
        auto box = makeBox();
        box->setDesignedFont(designedFont(9.75));
        QCOMPARE(box->surface().fontSize(), 9.75f);
        QCOMPARE(box->surface().fontBold(), false);
        // QFontInfo reports the font that was actually matched, not the family asked for, so this
        // passes only where the substitute font is installed.
        QCOMPARE(QFontInfo(qtFont(box->surface().font())).family(), QStringLiteral("IPAPGothic"));
        box->surface().setFontBold(true);
        // Bold must not make the font matching move on to another family.
        QCOMPARE(QFontInfo(qtFont(box->surface().font())).family(), QStringLiteral("IPAPGothic"));
    }

    // The dotted style works at width 1 only. A wider line is painted solid, while the style
    // setting itself stays untouched.
    void dotShowsDotsOnlyAtWidthOne()
    {
        auto box = makeBox();
        WindowSurface &surface = box->surface();
        surface.setLineStyle(LineStyle::Dot);
        surface.drawLine(px(0), px(20), px(300), px(20));
        surface.setLineWidth(4);
        surface.drawLine(px(0), px(60), px(300), px(60));
        // The setting still reads Dot after the solid line, so going back to width 1 is enough to
        // get dots again for the third line.
        QCOMPARE(surface.lineStyle(), LineStyle::Dot);
        surface.setLineWidth(1);
        surface.drawLine(px(0), px(100), px(300), px(100));

        const QImage image = box->drawingImage();
        // Only x = 10 to 289 of the 300-pixel line is counted, which keeps the line ends out of
        // the result.
        const auto blackInRow = [&](int y) { return countColour(image, {10, y, 280, 1}, kBlack); };
        // A thin line may land a row beside its nominal position, so the fullest of the five rows
        // around it is used.
        const auto darkestRow = [&](int around) {
            int best = 0;
            for (int y = around - 2; y <= around + 2; ++y)
                best = std::max(best, blackInRow(y));
            return best;
        };
        // Dotted: inked and blank pixels alternate along the row.
        QVERIFY2(darkestRow(20) > 40 && darkestRow(20) < 200,
                 qPrintable(QString::number(darkestRow(20))));
        QVERIFY(darkestRow(100) > 40 && darkestRow(100) < 200);
        // Width 4 under the same style: four rows, each continuous.
        int solidRows = 0;
        // Every row near y = 60 must be either blank or inked over all 280 pixels; a dotted or
        // partly covered row has a count in between and fails.
        for (int y = 55; y <= 65; ++y) {
            const int inked = blackInRow(y);
            QVERIFY2(inked == 0 || inked == 280, qPrintable(QString::number(y)));
            solidRows += inked == 280 ? 1 : 0;
        }
        QCOMPARE(solidRows, 4);

        // The display list records how a line was painted, not the setting: the wide line is
        // stored as Solid although the surface said Dot.
        const std::vector<DrawnLine> lines = itemsOf<DrawnLine>(surface.displayList());
        QCOMPARE(lines.size(), std::size_t{3});
        QCOMPARE(lines[0].style, LineStyle::Dot);
        QCOMPARE(lines[1].style, LineStyle::Solid);
        QCOMPARE(lines[1].width, 4);
        QCOMPARE(lines[2].style, LineStyle::Dot);
    }

    void circleIsAnOutlineInTheInkColour()
    {
        auto box = makeBox();
        WindowSurface &surface = box->surface();
        const QColor red = qtColour(paletteColour(12));
        surface.setLineWidth(4);
        surface.setInkColour(rgbOf(red));
        // The scatter diagram's point marker: radius 50 twips, 4 pixels wide.
        surface.drawCircle(px(100), px(100), 50.0f);

        const QImage image = box->drawingImage();
        // 50 twips are 3.3 pixels, and a 4-pixel pen reaches 2 pixels to each side, so the ring
        // lies between 1.3 and 5.3 pixels from the centre. The centre pixel stays white because
        // the circle is not filled.
        QCOMPARE(image.pixelColor(100, 100), kWhite);
        QVERIFY(countColour(image, {90, 90, 20, 20}, red) > 20);
        // Pure red and white only: a smoothed edge would bring in blended colours and fail.
        QCOMPARE(
            countPixels(image, image.rect(), [&](QColor c) { return c != kWhite && c != red; }), 0);
        // The outer edge of the ring is at x = 100 - 5.3 = 94.7, so columns 0 to 93 have to be
        // free of ink.
        QVERIFY(inkBounds(image, kWhite).intersected({0, 0, 94, 400}).isEmpty());
    }

    void textSitsBelowAndRightOfItsPositionOnATransparentBackground()
    {
        auto box = makeBox();
        WindowSurface &surface = box->surface();
        box->setDesignedFont(designedFont(12));
        const QColor blue = qtColour(paletteColour(9));
        surface.setLineWidth(4);
        // The colour given with the call applies to this line alone; the text below is still
        // written in the black ink. At 4 pixels wide the line covers rows 106 to 109, which run
        // through the text.
        surface.drawLine(px(0), px(108), px(400), px(108), rgbOf(blue));
        surface.setPosition(px(100), px(100));
        surface.writeLine("相関図 HHH");

        const QImage image = box->drawingImage();
        // The box is passed as the paint device so that the metrics use its resolution, the same
        // one the text was drawn with.
        const QFontMetricsF metrics(qtFont(surface.font()), box.get());
        const QRect textBox(100, 100, static_cast<int>(metrics.horizontalAdvance("相関図 HHH")),
                            static_cast<int>(metrics.height()));
        // White and the blue line are both left out, so these bounds belong to the text alone.
        const QRect ink = inkBounds(image, [&](QColor c) { return c != kWhite && c != blue; });
        QVERIFY2(ink.top() >= 100 && ink.top() <= 104, qPrintable(QString::number(ink.top())));
        QVERIFY2(ink.left() >= 100 && ink.left() <= 102, qPrintable(QString::number(ink.left())));
        // The blue line stays visible between the strokes.
        const int blueUnderText = countColour(image, textBox.intersected({0, 106, 400, 4}), blue);
        // The four blue rows hold four times the text width in pixels. More than a quarter must
        // survive, whereas a filled background behind the text would have wiped them out.
        QVERIFY2(blueUnderText > textBox.width(), qPrintable(QString::number(blueUnderText)));
        QVERIFY(countPixels(image, textBox, [](QColor c) { return c.black() > 200; }) > 20);
    }

    // The position is followed through each call: writeText moves right by the width of its text,
    // writeLine goes back to x = 0 and down by one line height.
    void writeTextAndWriteLineMoveThePosition()
    {
        auto box = makeBox();
        WindowSurface &surface = box->surface();
        // The line height is in twips, the font's pixel height times 15, like all surface
        // coordinates.
        const float line = surface.lineHeight();
        QCOMPARE(line, static_cast<float>(
                           QFontMetricsF(qtFont(surface.font()), box.get()).height() * 15));

        surface.writeLine();
        QCOMPARE(surface.position(), QPointF(0, line));
        surface.writeText("標本相関係数    ｒ＝  ");
        const float labelWidth = surface.textWidth("標本相関係数    ｒ＝  ");
        QCOMPARE(surface.position(), QPointF(labelWidth, line));
        // The number is placed where writeText stopped, and only then does the position move to
        // the start of the next line.
        surface.writeLine(0.5);
        QCOMPARE(surface.position(), QPointF(0, line + line));
        // The font in force at the time of the call decides the step, so the third line advances
        // by the height of the 12-point font and the first two by the earlier one.
        surface.setFontSize(12);
        surface.writeLine();
        QCOMPARE(surface.position().y, double(line + line + surface.lineHeight()));

        const std::vector<DrawnText> texts = itemsOf<DrawnText>(surface.displayList());
        // Two of the four calls had no text. They moved the position but left no entry in the
        // list.
        QCOMPARE(texts.size(), std::size_t{2});
        QCOMPARE(texts[1].position, QPointF(labelWidth, line));
        QCOMPARE(texts[1].text, std::string(" 0.5 "));
    }

    void settingsCarryFromOneCommandToTheNext()
    {
        auto box = makeBox();
        WindowSurface &surface = box->surface();
        const QColor red = qtColour(paletteColour(12));
        // The first command leaves width 4 and palette 12 behind.
        surface.setLineStyle(LineStyle::Solid);
        // Nothing below resets the width or the ink colour, and clear() does not either; the
        // second command depends on both.
        surface.setLineWidth(4);
        surface.setInkColour(rgbOf(red));
        surface.drawCircle(px(300), px(200), 50.0f);

        // The next command sets neither.
        surface.clear();
        surface.setPosition(px(10), px(10));
        surface.writeLine(std::int16_t{88});
        // Only the style is set here. With the width of 4 still in force the line comes out solid.
        surface.setLineStyle(LineStyle::Dot);
        surface.drawLine(px(0), px(200), px(400), px(200));

        const QImage image = box->drawingImage();
        const QRect textArea(0, 0, 400, 100);
        QVERIFY(countPixels(image, textArea, [](QColor c) { return c != kWhite; }) > 10);
        // Every inked text pixel is red blended with white.
        QCOMPARE(countPixels(image, textArea,
                             [](QColor c) {
                                 return c != kWhite && !(c.red() == 255 && c.green() == c.blue());
                             }),
                 0);
        int rows = 0;
        for (int y = 195; y <= 205; ++y)
            rows += countColour(image, {0, y, 400, 1}, red) == 400 ? 1 : 0;
        // Exactly four unbroken red rows show both inherited settings at once: the width in their
        // number, the colour in their pixels.
        QCOMPARE(rows, 4);
    }

    // clear() empties the pixels and the display list and moves the position to (0, 0), but pen,
    // colour and font settings stay. Each is set to something other than its initial value first,
    // so that a reset would be noticed.
    void clearKeepsTheSettingsAndResetsThePosition()
    {
        auto box = makeBox();
        WindowSurface &surface = box->surface();
        surface.setInkColour(paletteColour(2));
        surface.setLineWidth(3);
        surface.setLineStyle(LineStyle::Dot);
        surface.setFontSize(15);
        surface.setFontBold(true);
        surface.setPosition(px(50), px(50));
        surface.writeLine("x");
        surface.drawLine(px(0), px(150), px(400), px(150));

        surface.clear();
        QCOMPARE(inkBounds(box->drawingImage(), kWhite), QRect());
        QVERIFY(drawnItems(surface.displayList()).empty());
        QCOMPARE(surface.position(), QPointF(0, 0));
        QCOMPARE(surface.inkColour(), qtColour(paletteColour(2)));
        QCOMPARE(surface.lineWidth(), 3);
        QCOMPARE(surface.lineStyle(), LineStyle::Dot);
        QCOMPARE(surface.fontSize(), 15.0f);
        QCOMPARE(surface.fontBold(), true);

        // A number written now starts at the top left corner with its sign space.
        surface.writeLine(std::int16_t{7});
        // The 7 is written as " 7 ", so its ink begins at least one space width from the left
        // edge.
        const QRect ink = inkBounds(box->drawingImage(), kWhite);
        QVERIFY(ink.top() < 8);
        QVERIFY2(ink.left() >= static_cast<int>(QFontMetricsF(qtFont(surface.font()), box.get())
                                                    .horizontalAdvance(QLatin1Char(' '))),
                 qPrintable(QString::number(ink.left())));
        // The recorded position is still the corner, because the sign space is part of the text
        // and not an offset.
        QCOMPARE(itemsOf<DrawnText>(surface.displayList()).front().position, QPointF(0, 0));
        QCOMPARE(itemsOf<DrawnText>(surface.displayList()).front().colour,
                 qtColour(paletteColour(2)));
    }

    void drawingSurvivesRepaintsAndOverlayLinesSurviveClear()
    {
        auto box = makeBox();
        const QColor axis(0x00, 0x00, 0xC0);
        // An axis line inside the box, 3 pixels wide along y = 200.
        box->addOverlayLine(QLineF(px(20), px(200), px(380), px(200)), axis, 3);
        box->show();
        QVERIFY(QTest::qWaitForWindowExposed(box.get()));
        WindowSurface &surface = box->surface();
        surface.setLineWidth(2);
        surface.drawLine(px(0), px(100), px(400), px(100), paletteColour(12));

        // Hiding, showing and repainting make the widget paint itself again, so the line must come
        // from what the box has kept.
        box->hide();
        box->show();
        QVERIFY(QTest::qWaitForWindowExposed(box.get()));
        box->repaint();
        // The grab is what the user sees, border included: the drawing area starts at (1, 1).
        QImage seen = box->grab().toImage();
        // Two rows of 400 pixels make 800. The searched band starts at 98, since the border shifts
        // the line down by one.
        QVERIFY(countColour(seen, {1, 98, 400, 5}, qtColour(paletteColour(12))) >= 800);
        // Three rows of 360 pixels, with 10 pixels of slack for the line's ends.
        QVERIFY(countColour(seen, {21, 198, 360, 5}, axis) >= 3 * 360 - 10);

        surface.clear();
        seen = box->grab().toImage();
        QCOMPARE(countColour(seen, {1, 98, 400, 5}, qtColour(paletteColour(12))), 0);
        QVERIFY(countColour(seen, {21, 198, 360, 5}, axis) >= 3 * 360 - 10);
        // The line is a control above the drawing: what is drawn there stays below it.
        surface.drawLine(px(100), px(150), px(100), px(250), rgbOf(kBlack));
        seen = box->grab().toImage();
        // Point (100, 200) of the drawing is (101, 201) in the grab. The black line crosses the
        // axis there, and the axis colour has to win.
        QCOMPARE(seen.pixelColor(101, 201), axis);
    }

    // The picture is copied pixel for pixel, neither stretched to the 400 x 300 area nor centred
    // in it.
    void pictureShowsAtItsOwnSizeFromTheTopLeft()
    {
        auto box = makeBox();
        const QImage &picture = pictureImage(PictureId::Start);
        QCOMPARE(picture.size(), QSize(223, 172));
        box->setPicture(PictureId::Start);
        const QImage image = box->drawingImage();
        QCOMPARE(image.copy(0, 0, 223, 172), picture);
        // The bounds equal the picture's own rectangle, so nothing was painted outside it.
        QCOMPARE(inkBounds(image, kWhite), QRect(0, 0, 223, 172));
        QCOMPARE(box->picture(), std::optional(PictureId::Start));
        box->surface().clear();
        // clear() removes drawing only; the picture belongs to the background and is there again
        // afterwards.
        QCOMPARE(inkBounds(box->drawingImage(), kWhite), QRect(0, 0, 223, 172));
    }

    // The box's pixels are its display list replayed: the same list onto a blank image gives
    // the same image, at twice the scale twice as many pixels each way.
    void displayListReplaysToTheBoxPixels()
    {
        auto box = makeBox();
        const QImage &picture = pictureImage(PictureId::FivePercent);
        box->setPicture(PictureId::FivePercent);
        box->setDesignedFont(designedFont(9.75));
        WindowSurface &surface = box->surface();
        surface.setPosition(px(40), px(40));
        surface.writeText("ab");
        surface.writeLine(std::int16_t{12});
        surface.drawLine(px(0), px(200), px(300), px(200), paletteColour(12));
        surface.setLineStyle(LineStyle::Dot);
        surface.drawLine(px(0), px(250), px(300), px(250));
        surface.setLineWidth(3);
        surface.drawCircle(px(200), px(100), px(30));
        // The order of the list matters, as replay paints it from the front: the erase must
        // precede the picture, and the picture must precede the drawing, or it would cover what
        // came earlier.
        QVERIFY(std::holds_alternative<DrawnErase>(box->displayList().front()));
        QVERIFY(std::holds_alternative<DrawnPicture>(box->displayList()[1]));

        const QImage shown = box->drawingImage();
        QImage copy(shown.size(), shown.format());
        // Font sizes are in points, so the text has the same pixel size only if the copy has the
        // same resolution as the box.
        copy.setDotsPerMeterX(shown.dotsPerMeterX());
        copy.setDotsPerMeterY(shown.dotsPerMeterY());
        // Green appears nowhere in the drawing. Any of it left after the replay shows that the
        // erase entry did not cover the whole image.
        copy.fill(Qt::green);
        {
            // The inner block ends the painter before the image is compared or used further.
            QPainter painter(&copy);
            replay(box->displayList(), painter);
        }
        QCOMPARE(copy, shown);

        QImage twice(shown.size() * 2, shown.format());
        // The resolution is left as it was; the doubling has to come from the scale factor alone,
        // or text would grow twice.
        twice.setDotsPerMeterX(shown.dotsPerMeterX());
        twice.setDotsPerMeterY(shown.dotsPerMeterY());
        {
            QPainter painter(&twice);
            replay(box->displayList(), painter, 2.0);
        }
        QCOMPARE(inkBounds(twice, kWhite).topLeft(), QPoint(0, 0));
        // The picture at twice its size, each pixel a square of four.
        QCOMPARE(twice.copy(0, 0, 60, 40),
                 picture.copy(0, 0, 30, 20).scaled(60, 40).convertToFormat(twice.format()));
        // At scale 2 the 300-pixel line of width 1 becomes 600 pixels long and two rows high,
        // around y = 400.
        QCOMPARE(countColour(twice, {0, 394, 600, 12}, qtColour(paletteColour(12))), 600 * 2);
        QCOMPARE(countColour(shown, {0, 197, 300, 6}, qtColour(paletteColour(12))), 300);

        // A resized box shows the same list on its new area.
        box->resize(502, 402);
        box->ensurePolished();
        // The larger area is 500 x 400. Its top left part must match the earlier pixels exactly,
        // so the list is neither lost nor stretched.
        QCOMPARE(box->drawingImage().copy(0, 0, 400, 300), shown);
    }

    // A command's operations share one painter on the buffer; what was taken from the box in
    // between, an image or a paint of the screen, keeps the drawing as it was then.
    void takenPixelsStayAsTheyWereWhileDrawingGoesOn()
    {
        auto box = makeBox();
        WindowSurface &surface = box->surface();
        const auto lineAt = [&surface](int y) { surface.drawLine(px(0), px(y), px(400), px(y)); };
        const auto inkOf = [](const QImage &image) { return inkBounds(image, kWhite); };
        lineAt(100);
        // The returned image is dropped on purpose: taking one must not stop the drawing that
        // follows from reaching the buffer.
        box->drawingImage();
        lineAt(150);
        // QImage shares its pixels between copies until one of them is changed, so drawing that
        // goes on in the buffer must not write through to this one.
        const QImage image = box->drawingImage();
        lineAt(200);
        // The copy cuts off the border, which puts the grab in the same coordinates as the drawing
        // image.
        const QImage screen = box->grab().toImage().copy(1, 1, 400, 300);
        lineAt(250);

        // Lines at 100 and 150 span 51 rows. The line at 200 came after this image and would make
        // it 101, the height expected of the later grab below.
        QCOMPARE(inkOf(image), QRect(0, 100, 400, 51));
        QCOMPARE(inkOf(screen), QRect(0, 100, 400, 101));
        const QImage last = box->drawingImage();
        // The final image holds all four lines, from row 100 to row 250, so nothing drawn between
        // the takings was lost.
        QCOMPARE(inkOf(last), QRect(0, 100, 400, 151));
        QCOMPARE(countColour(last, {0, 250, 400, 1}, kBlack), 400);
        QCOMPARE(inkOf(box->grab().toImage().copy(1, 1, 400, 300)), QRect(0, 100, 400, 151));
    }

    // A click is counted when the button is released, except for the release that ends a
    // double-click.
    void clickEmitsClicked()
    {
        auto box = makeBox();
        box->show();
        QVERIFY(QTest::qWaitForWindowExposed(box.get()));
        QSignalSpy spy(box.get(), &PictureBox::clicked);
        QTest::mouseClick(box.get(), Qt::LeftButton, {}, QPoint(50, 50));
        QCOMPARE(spy.count(), 1);

        // A double-click is one click and a double-click, as on the designed platform: the
        // release that ends it is no second click.
        spy.clear();
        const QPoint at(50, 50);
        // What the window system delivers: press, release, press, double-click, release.
        QTest::mousePress(box.get(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(box.get(), Qt::LeftButton, {}, at);
        QTest::mousePress(box.get(), Qt::LeftButton, {}, at);
        // The event is built by hand and sent directly, so that exactly the sequence above reaches
        // the box, without further presses or releases.
        QMouseEvent doubleClick(QEvent::MouseButtonDblClick, at, box->mapToGlobal(at),
                                Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(box.get(), &doubleClick);
        QTest::mouseRelease(box.get(), Qt::LeftButton, {}, at);
        QCOMPARE(spy.count(), 1);
        QTest::mouseClick(box.get(), Qt::LeftButton, {}, QPoint(60, 60));
        // The ignored release must not leave the box ignoring the next ordinary click.
        QCOMPARE(spy.count(), 2);
    }
};

// Widgets need a QApplication, which this macro creates before the tests run; the application-less
// variant would not do here.
QTEST_MAIN(TestPictureBox)
#include "test_picture_box.moc"
