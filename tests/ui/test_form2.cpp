// The correlation table window driven as a user drives it: layout, keys, the table on screen and
// on paper, and the road from the data entry window to the test.
#include "draw/designed_font.h"
#include "draw/picture_box.h"
#include "draw/printer_page.h"
#include "draw/qt_text_measure.h"
#include "support/drawing.h"
#include "support/pixels.h"
#include "support/widget_test_support.h"
#include "support/window_table_check.h"
#include "ui/form1.h"
#include "ui/form2.h"
#include "views/correlation_table.h"
#include "views/messages.h"
#include "views/recording_surface.h"
#include "views/window_tables.h"

#include <QApplication>
#include <QFile>
#include <QFontInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

#include <limits>
#include <memory>
#include <tuple>

using namespace soukan;
using namespace soukan::test;

namespace {

// Matched through near() in the pixel tests, since smoothed glyph edges blend with the background;
// the recording tests compare the colour exactly through describe().
const QColor kBlue(0x00, 0x00, 0xFF);  // palette 9: the counts
const QColor kGreen(0x00, 0x80, 0x00); // palette 2: the axis marks and the class labels

// One opening of the window in a fresh current directory.
struct View
{
    // Declared first so that the fresh directory is current before the window is built and
    // outlasts it: members are destroyed in reverse order, so the form goes before the directory.
    TemporaryCurrentDir dir;
    int quits = 0;
    // The callback is the exit procedure handed to the window. It captures this, so the View has
    // to stay where it was built; a moved one would leave the callback counting in the old object.
    std::unique_ptr<Form2> form = std::make_unique<Form2>([this] { ++quits; });

    QLineEdit *box(const char *name) const
    {
        return control<QLineEdit>(*form, QString::fromLatin1(name));
    }
    PictureBox *picture() const { return control<PictureBox>(*form, QStringLiteral("Picture1")); }
    const Surface &surface() const { return picture()->surface(); }

    // The argument order, maximum before minimum and x before y, is the one rangeTexts and the
    // "ranges" columns use. setText replaces what the box held, so a test can set the ranges a
    // second time.
    void setRanges(const QString &xmax, const QString &xmin, const QString &ymax,
                   const QString &ymin) const
    {
        box("xxmax")->setText(xmax);
        box("xxmin")->setText(xmin);
        box("yymax")->setText(ymax);
        box("yymin")->setText(ymin);
    }
    // The click runs inside answerModals because the button's handler may open a modal window and
    // not return until it is closed. The result lists the windows that were answered and is empty
    // when the click opened none; inspect gets to see such a window while it is still open.
    QList<ModalWindow> click(const char *button,
                             const std::function<void(QWidget *)> &inspect = {}) const
    {
        return answerModals(
            [&] {
                QTest::mouseClick(control<QPushButton>(*form, QString::fromLatin1(button)),
                                  Qt::LeftButton);
            },
            inspect);
    }
};

// The work file of these pairs, one value per line.
void writePairs(const QList<std::pair<QString, QString>> &pairs)
{
    QStringList lines;
    for (const auto &[x, y] : pairs)
        lines << x << y;
    writeWorkFile(lines);
}

// The text written at a place, or "<none>".
QString textAt(Drawn surface, QPointF place)
{
    // The loop runs on after a match, so of two texts written at one place the later one is
    // returned, the one that lies on top. A place without text gives a string that no count or
    // label equals, and the comparison then shows what is absent.
    QString found = QStringLiteral("<none>");
    for (const DrawnText &text : itemsOf<DrawnText>(surface.displayList())) {
        if (qtPoint(text.position) == place)
            found = qtText(text);
    }
    return found;
}

// Twips, with both classes counted from 1. Rows rise with the y class while twips grow downwards,
// so (1, 1) is at (2600, 4600) in the lowest data row and (5, 5) at (9000, 1400) in the top one.
QPointF countPlace(int i, int j)
{
    return {1000.0 + 1600 * i, 5400.0 - 800 * j};
}

// The 25 counts as the table shows them, x class outer, y class inner.
QStringList countTexts(Drawn surface)
{
    // The order of the two loops has to stay the same as in countsWith, as the two lists are
    // compared index by index.
    QStringList texts;
    for (int i = 1; i <= 5; ++i)
        for (int j = 1; j <= 5; ++j)
            texts << textAt(surface, countPlace(i, j));
    return texts;
}

// The 25 count texts of a table that holds these counts and zeros elsewhere.
QStringList countsWith(std::initializer_list<std::tuple<int, int, int>> cells)
{
    // The cell (2, 3, 1) lands at index (2 - 1) * 5 + (3 - 1) = 7 as " 1 ", with the blank on both
    // sides that the table writes. If a cell is listed twice, the last count stands.
    QStringList texts;
    for (int i = 1; i <= 5; ++i) {
        for (int j = 1; j <= 5; ++j) {
            int count = 0;
            for (const auto &[ci, cj, n] : cells) {
                if (ci == i && cj == j)
                    count = n;
            }
            texts << QStringLiteral(" %1 ").arg(count);
        }
    }
    return texts;
}

// The four range boxes as typed: xxmax, xxmin, yymax, yymin.
RangeTexts rangeTexts(const QStringList &boxes)
{
    // The list is indexed without a check, so it must hold four texts. An empty box is passed on
    // as an empty text and is not turned into 0 here.
    return {boxes[0].toStdString(), boxes[1].toStdString(), boxes[2].toStdString(),
            boxes[3].toStdString()};
}

QStringList xLabels(Drawn surface)
{
    QStringList texts;
    for (int i = 1; i <= 5; ++i)
        texts << textAt(surface, QPointF(700.0 + 1600 * i, 5300));
    return texts;
}

// The labels of the header column from the bottom row upwards, read at y 4500, 3700, 2900, 2100
// and 1300, so that index 0 is y class 1.
QStringList yLabels(Drawn surface)
{
    QStringList texts;
    for (int j = 1; j <= 5; ++j)
        texts << textAt(surface, QPointF(800, 5300.0 - 800 * j));
    return texts;
}

// A text as the table would write it, in the font's size and weight.
DrawnText written(QPointF place, const QString &text, const QColor &colour, float size, bool bold)
{
    // The first member of the font stays empty because describe() prints only size and weight; the
    // face plays no part in these comparisons.
    return {twipPoint(place), text.toStdString(), rgbOf(colour), FontSpec{{}, size, bold}};
}

// Texts are compared as strings so that a failure shows readable values. A count of zero in cell
// (1, 1) reads (2600, 4600) " 0 " 15pt #0000ff, and a bold text has the word bold after its size.
QString describe(const DrawnText &t)
{
    return QStringLiteral("(%1, %2) \"%3\" %4pt%5 %6")
        .arg(t.position.x)
        .arg(t.position.y)
        .arg(qtText(t))
        .arg(t.font.points)
        .arg(t.font.bold ? QStringLiteral(" bold") : QString())
        .arg(qtColour(t.colour).name());
}

// Keeps the order of drawing, so a comparison with this list also fails when the right texts are
// written in another sequence.
QStringList describeTexts(Drawn surface)
{
    QStringList texts;
    for (const DrawnText &text : itemsOf<DrawnText>(surface.displayList()))
        texts << describe(text);
    return texts;
}

// A line's two ends are kept in the order they were drawn: the same rule drawn from right to left
// gives another string and does not match designedLines.
QStringList describeLines(Drawn surface)
{
    QStringList lines;
    for (const DrawnLine &l : itemsOf<DrawnLine>(surface.displayList()))
        lines << QStringLiteral("(%1, %2)-(%3, %4) %5px %6 %7")
                     .arg(l.from.x)
                     .arg(l.from.y)
                     .arg(l.to.x)
                     .arg(l.to.y)
                     .arg(l.width)
                     .arg(qtColour(l.colour).name())
                     .arg(l.style == LineStyle::Solid ? QStringLiteral("solid")
                                                      : QStringLiteral("dot"));
    return lines;
}

// The rules and the diagonal as the table is designed: black, solid, 4 px for the outer edges,
// the rule above the header row and the rule right of the header column.
QStringList designedLines()
{
    // The sequence is part of the expectation: seven horizontal rules from the top, seven vertical
    // ones from the left, then the diagonal. That makes the 15 lines accessKeysPressTheButtons
    // counts.
    QStringList lines;
    const int heavyRows[] = {1000, 5000, 5800};
    for (int y = 1000; y <= 5800; y += 800) {
        const bool heavy =
            std::find(std::begin(heavyRows), std::end(heavyRows), y) != std::end(heavyRows);
        lines
            << QStringLiteral("(500, %1)-(10100, %1) %2px #000000 solid").arg(y).arg(heavy ? 4 : 2);
    }
    // The header column lies between 500 and 2100 and the five x classes, 1600 wide, follow up to
    // 10100. The light rules are therefore those at 3700, 5300, 6900 and 8500.
    const int heavyColumns[] = {500, 2100, 10100};
    for (int x = 500; x <= 10100; x += 1600) {
        const bool heavy = std::find(std::begin(heavyColumns), std::end(heavyColumns), x) !=
                           std::end(heavyColumns);
        lines
            << QStringLiteral("(%1, 1000)-(%1, 5800) %2px #000000 solid").arg(x).arg(heavy ? 4 : 2);
    }
    // The corner cell is split from its lower left to its upper right, leaving the two halves for
    // the axis marks: "χ" at (1400, 5300) and "ｙ" at (1000, 5000).
    lines << QStringLiteral("(500, 5800)-(2100, 5000) 1px #000000 solid");
    return lines;
}

// The lengths of the runs of black pixels met going down one column or along one row.
QList<int> blackRuns(const QImage &image, int fixed, bool column)
{
    // fixed is an x when going down a column and a y when going along a row. Only pure black
    // counts, so a grey pixel ends a run: black, black, white, black gives {2, 1}.
    QList<int> runs;
    int run = 0;
    const int length = column ? image.height() : image.width();
    for (int k = 0; k < length; ++k) {
        const QColor c = column ? image.pixelColor(fixed, k) : image.pixelColor(k, fixed);
        if (c.rgb() == QColor(Qt::black).rgb()) {
            ++run;
        } else if (run > 0) {
            runs << run;
            run = 0;
        }
    }
    // A run that reaches the edge of the image meets no other colour to end it, so it is added
    // here.
    if (run > 0)
        runs << run;
    return runs;
}

// 15 twips make a pixel. Left, top, width and height are divided separately and the remainder is
// dropped: (2200, 5100, 1400, 600) becomes (146, 340, 93, 40).
QRect twipsToPixels(const QRect &twips)
{
    return {twips.left() / 15, twips.top() / 15, twips.width() / 15, twips.height() / 15};
}

// Presses Alt+key in the window and waits until the button has clicked (and whatever modal
// window it opened has been answered).
bool pressAccessKey(QWidget &window, Qt::Key key, const char *button)
{
    auto *target = control<QPushButton>(window, QString::fromLatin1(button));
    if (!target)
        return false;
    // The spy is connected after the window was built. Slots run in the order they were connected,
    // so a direct handler the window set up, with any modal window it ran, has returned by the
    // time the click is counted.
    QSignalSpy clicked(target, &QPushButton::clicked);
    // The key goes to the widget that has the focus, as a typed key would, and to the window
    // itself if none has. This shows that the access key also works from inside a text box.
    QWidget *focus = window.focusWidget() ? window.focusWidget() : &window;
    QTest::keyClick(focus, key, Qt::AltModifier);
    // The click may come after keyClick has returned, hence the wait. If it does not come before
    // the wait's time limit, the result is false and the caller's check fails.
    return QTest::qWaitFor([&] { return clicked.count() > 0; });
}

} // namespace

// Qt Test runs the private slots in the order declared here and takes the rows of a slot from the
// one with the same name plus _data. The tests share no state: a test makes its own temporary
// directory and its own window or surface, so any one can be run alone.
class TestForm2 : public QObject
{
    Q_OBJECT
private slots:
    void builtAsItsTable();
    void layout_data();
    void layout();
    void windowAsDesigned();
    void labelsShowTheirCaptionsInTheirColours_data();
    void labelsShowTheirCaptionsInTheirColours();
    void shapeFramesTheRangeArea();
    void buttonsBoxesAndPictureAsDesigned();
    void focusStartsOnPicture1AndTabFollowsTheDesignedOrder();
    void accessKeysPressTheButtons_data();
    void accessKeysPressTheButtons();
    void escapeLeavesTheWindowOpen();
    void displayOfAnEmptyWorkFileWritesEveryTextInItsPlace();
    void rulesAndDiagonalAsPixels();
    void classLabels_data();
    void classLabels();
    void counts_data();
    void counts();
    void laterDisplaysAreBoldUntilTheWindowIsOpenedAgain();
    void printGivesTheSameTableAsTheDisplay();
    void dataThatGiveNoCountsShowAMessage_data();
    void dataThatGiveNoCountsShowAMessage();
    void testCommandOpensForm4OverTheWindow();
    void exitCommandRunsTheExitProcedure();
    void roadFromDataEntryToTheVerdict();
};

void TestForm2::layout_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("twips");

    // The row's name is also the object name that layout() looks up, so a renamed widget shows up
    // as a missing one. The figures are twips relative to the parent: Label1 at (120, 120), 3135 x
    // 1215, must come out at (8, 8), 209 x 81 pixels.
    const auto row = [](const char *name, int left, int top, int width, int height) {
        QTest::newRow(name) << QString::fromLatin1(name) << QRect(left, top, width, height);
    };
    row("Label1", 120, 120, 3135, 1215);
    row("Shape1", 3480, 0, 3015, 1815);
    row("Label2", 3840, 120, 2415, 495);
    row("Label3", 3600, 600, 1215, 255);
    row("Label4", 3840, 840, 975, 255);
    row("Label5", 3600, 1200, 1215, 255);
    row("Label6", 4080, 1440, 735, 255);
    row("xxmax", 4920, 600, 1095, 270);
    row("xxmin", 4920, 840, 1095, 270);
    row("yymax", 4920, 1200, 1095, 270);
    row("yymin", 4920, 1440, 1095, 270);
    row("Command1", 7080, 360, 2055, 375);
    row("Command5", 9360, 360, 2055, 375);
    row("Command2", 7080, 1080, 2055, 375);
    row("Command4", 9720, 1080, 1575, 375);
    row("Picture1", 120, 1800, 11280, 6375);
}

void TestForm2::layout()
{
    QFETCH(QString, name);
    QFETCH(QRect, twips);
    View view;
    const QWidget *widget = control(*view.form, name);
    QVERIFY2(widget, qPrintable(name));
    QCOMPARE(widget->geometry(), twipsToPixels(twips));
}

void TestForm2::windowAsDesigned()
{
    View view;
    QCOMPARE(view.form->windowTitle(), QStringLiteral("相関表を作る"));
    QVERIFY(showActive(*view.form));
    // The client area at (300, 525) twips on the screen, 11475 x 8280 twips, not resizable.
    QCOMPARE(view.form->geometry(), QRect(20, 35, 765, 552));
    // Equal minimum and maximum sizes are how Qt keeps a user from resizing a window.
    QCOMPARE(view.form->minimumSize(), view.form->maximumSize());

    const QImage image = view.form->grab().toImage();
    // The three points lie on bare form: Label1 begins at (8, 8), and Picture1 covers x 8 to 759
    // and y 120 to 544. So x 760 is the first column to its right and y 548 is just below it.
    QCOMPARE(image.pixelColor(2, 2), QColor(0xFF, 0xFF, 0x80));
    QCOMPARE(image.pixelColor(760, 200), QColor(0xFF, 0xFF, 0x80));
    QCOMPARE(image.pixelColor(400, 548), QColor(0xFF, 0xFF, 0x80));
}

void TestForm2::labelsShowTheirCaptionsInTheirColours_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<qreal>("points");
    QTest::addColumn<QColor>("text");
    QTest::addColumn<QColor>("background");
    QTest::addColumn<bool>("rightAligned");
    QTest::addColumn<bool>("bordered");

    // A label whose background is the form's colour blends into the window; Label1 alone has its
    // own background and a border.
    const QColor form(0xFF, 0xFF, 0x80);
    const QColor red(0xC0, 0x00, 0x00);
    const QColor purple(0x80, 0x00, 0x80);
    QTest::newRow("Label1") << "Label1" << QStringLiteral("相関表") << 48.0
                            << QColor(0x00, 0xC0, 0x00) << QColor(0xC0, 0xC0, 0xFF) << false
                            << true;
    QTest::newRow("Label2") << "Label2"
                            << QStringLiteral("まずχと\u3000ｙ\u3000の最大値と最小値を入力する")
                            << 9.75 << QColor(0x00, 0x00, 0x80) << form << false << false;
    QTest::newRow("Label3") << "Label3" << QStringLiteral("χの最大値") << 9.75 << red << form
                            << true << false;
    // Label4, like Label6 below, is left-aligned and set in by the blanks its caption starts with.
    // Those blanks are compared as part of the text, so trimming the caption fails the test.
    QTest::newRow("Label4") << "Label4" << QStringLiteral("\u3000\u3000最小値") << 9.75 << red
                            << form << false << false;
    QTest::newRow("Label5") << "Label5" << QStringLiteral("ｙ の最大値") << 9.75 << purple << form
                            << true << false;
    QTest::newRow("Label6") << "Label6" << QStringLiteral(" 最小値") << 9.75 << purple << form
                            << false << false;
}

void TestForm2::labelsShowTheirCaptionsInTheirColours()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(qreal, points);
    QFETCH(QColor, text);
    QFETCH(QColor, background);
    QFETCH(bool, rightAligned);
    QFETCH(bool, bordered);
    View view;
    QVERIFY(showActive(*view.form));
    auto *label = control<QLabel>(*view.form, name);
    QVERIFY(label);
    QCOMPARE(label->text(), caption);
    QCOMPARE(label->font().family(), QStringLiteral("ＭＳ Ｐゴシック"));
    QCOMPARE(label->font().pointSizeF(), points);
    QVERIFY(label->font().bold());

    const QImage image = label->grab().toImage();
    // Two pixels in from the corner is inside a 1-pixel border, so the point shows the background
    // for bordered and plain labels alike. The next check reads the outermost column, where the
    // border would be.
    QCOMPARE(image.pixelColor(image.width() - 2, image.height() - 2), background);
    QCOMPARE(image.pixelColor(image.width() - 1, image.height() / 2),
             bordered ? QColor(Qt::black) : background);
    // The bounds of all pixels close to the text colour. An empty rectangle means the label was
    // drawn without its text or in another colour, and the position checks below would then mean
    // nothing.
    const QRect ink = inkBounds(image, [&](QColor c) { return near(c, text); });
    QVERIFY2(!ink.isEmpty(), "no pixel of the text colour");
    QCOMPARE(label->alignment() & Qt::AlignHorizontal_Mask,
             rightAligned ? Qt::AlignRight : Qt::AlignLeft);
    // Four pixels are allowed for the blank margin a glyph may carry. Label3 is 81 pixels wide, so
    // its ink has to reach column 77.
    if (rightAligned) // the text ends at the right edge
        QVERIFY2(ink.right() >= image.width() - 4, qPrintable(QString::number(ink.right())));
    // The label is 33 pixels high and 9.75 points are 13 pixels at this scale. One line cannot
    // give ink higher than half the label, 16 pixels, whereas two lines do.
    if (name == QLatin1String("Label2")) // too long for one line: it wraps onto a second
        QVERIFY2(ink.height() > image.height() / 2, qPrintable(QString::number(ink.height())));
}

void TestForm2::shapeFramesTheRangeArea()
{
    View view;
    QVERIFY(showActive(*view.form));
    const QImage image = view.form->grab().toImage();
    const QColor form(0xFF, 0xFF, 0x80);
    // A 1-pixel outline from x 232 to 432 and down from y 0; not filled.
    QCOMPARE(image.pixelColor(232, 60), QColor(Qt::black));
    // The shape starts at 3480 / 15 = 232 and is 201 pixels wide, which puts its right side at
    // 432. The neighbours 233 and 431 prove both that the outline is one pixel thick and that the
    // inside is left unfilled.
    QCOMPARE(image.pixelColor(233, 60), form);
    QCOMPARE(image.pixelColor(432, 60), QColor(Qt::black));
    QCOMPARE(image.pixelColor(431, 60), form);
    QCOMPARE(image.pixelColor(300, 0), QColor(Qt::black));
    QCOMPARE(image.pixelColor(300, 1), form);
    // Below the labels and above the outline's bottom edge. That edge would fall on row 120, which
    // is also the first row of Picture1, so it is not sampled.
    QCOMPARE(image.pixelColor(240, 116), form);
}

void TestForm2::buttonsBoxesAndPictureAsDesigned()
{
    View view;
    const std::pair<const char *, QString> captions[] = {
        {"Command1", QStringLiteral("相関表を表示する(&H)")},
        {"Command5", QStringLiteral("相関表を印刷(&P)")},
        {"Command2", QStringLiteral("相関関係を検定する(&K)")},
        {"Command4", QStringLiteral("終了(&E)")},
    };
    for (const auto &[name, caption] : captions) {
        auto *button = control<QPushButton>(*view.form, QString::fromLatin1(name));
        QCOMPARE(button->text(), caption);
        // In a dialog, a button with either flag could be pressed by Enter typed in a range box.
        QVERIFY(!button->isDefault() && !button->autoDefault());
    }
    // The tool tip advises displaying the table first, but nothing enforces it:
    // testCommandOpensForm4OverTheWindow presses this button without a display.
    QCOMPARE(control<QPushButton>(*view.form, "Command2")->toolTip(),
             QStringLiteral("相関表を表示させた後選択する"));

    // Empty, left-aligned, no length limit, and no input method hint: the user's setting holds.
    for (const char *name : {"xxmax", "xxmin", "yymax", "yymin"}) {
        QLineEdit *box = view.box(name);
        QVERIFY2(box, name);
        QCOMPARE(box->text(), QString());
        QCOMPARE(box->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
        // QLineEdit limits its text to 32767 characters by default, so this holds only if the
        // window raises the limit.
        QCOMPARE(box->maxLength(), std::numeric_limits<int>::max());
        QCOMPARE(Qt::InputMethodHints(box->inputMethodQuery(Qt::ImHints).toInt()),
                 Qt::InputMethodHints(Qt::ImhNone));
    }

    PictureBox *picture = view.picture();
    QCOMPARE(picture->backgroundColour(), QColor(Qt::white));
    QCOMPARE(picture->frameWidth(), 1);
    // No designed font: the desktop's default, which on a Japanese desktop is the Gothic face.
    QCOMPARE(QFontInfo(qtFont(picture->surface().font())).family(),
             QFontInfo(designedFont(9)).family());
    // The surface keeps its size in points as a float, so the desktop's qreal is narrowed to float
    // before the two are compared.
    QCOMPARE(picture->surface().fontSize(), float(QApplication::font().pointSizeF()));
    // The state a first display starts from. laterDisplaysAreBoldUntilTheWindowIsOpenedAgain
    // relies on it: only a new window's first counts are in regular weight.
    QCOMPARE(picture->surface().fontBold(), false);
}

void TestForm2::focusStartsOnPicture1AndTabFollowsTheDesignedOrder()
{
    View view;
    QVERIFY(showActive(*view.form));
    // Ten names for nine Tab presses, because the list begins with the widget that has the focus
    // at the start. The last entry is Picture1 again, which shows that the walk closes into a
    // ring.
    const QStringList expected = {"Picture1", "Command1", "Command2", "Command4", "Command5",
                                  "xxmax",    "xxmin",    "yymax",    "yymin",    "Picture1"};
    // Focus arrives through events after the window is shown, so it is waited for. The next line
    // would otherwise call objectName() on a null pointer.
    QTRY_VERIFY(QApplication::focusWidget());
    QStringList walked = {QApplication::focusWidget()->objectName()};
    for (int step = 1; step < expected.size(); ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        walked.append(QApplication::focusWidget()->objectName());
    }
    QCOMPARE(walked, expected);
    // Going back from Picture1 must cross the end of the ring to yymin, so the order is checked in
    // the other direction as well.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("yymin"));
}

void TestForm2::accessKeysPressTheButtons_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("opens"); // the title of the window it opens, if any
    QTest::newRow("Alt+H displays") << int(Qt::Key_H) << "Command1" << QString();
    // A print ends with a message box, so Alt+P opens one window. A display that succeeds opens
    // none, which is why the first row expects an empty title.
    QTest::newRow("Alt+P prints") << int(Qt::Key_P) << "Command5" << QStringLiteral("相関表を作る");
    QTest::newRow("Alt+K tests") << int(Qt::Key_K) << "Command2"
                                 << QStringLiteral("相関関係の検定結果の表示");
    QTest::newRow("Alt+E ends") << int(Qt::Key_E) << "Command4" << QString();
}

void TestForm2::accessKeysPressTheButtons()
{
    QFETCH(int, key);
    QFETCH(QString, button);
    QFETCH(QString, opens);
    View view;
    writePairs({{"1", "1"}});
    // Sends the Alt+P row's output to a file in the temporary directory; it has to be set before
    // the key is pressed.
    view.form->printer().setOutputPdf(view.dir.filePath(QStringLiteral("keys.pdf")));
    QVERIFY(showActive(*view.form));
    view.box("yymin")->setFocus(); // from a range box, as a user who has just typed a value

    // The result is carried out of the lambda because a QVERIFY inside it would return from the
    // lambda alone and let the test go on.
    bool pressed = false;
    const auto modals = answerModals(
        [&] { pressed = pressAccessKey(*view.form, Qt::Key(key), qPrintable(button)); });
    QVERIFY(pressed);
    QCOMPARE(modals.size(), opens.isEmpty() ? 0 : 1);
    if (!opens.isEmpty())
        QCOMPARE(modals[0].title, opens); // the print's message box bears the window's title
    // Only Alt+E may run the exit procedure, and only once; the other three keys must leave the
    // count at 0.
    QCOMPARE(view.quits, button == QLatin1String("Command4") ? 1 : 0);
    // Seven horizontal rules, seven vertical ones and the diagonal. The range boxes are empty
    // here, which still gives a full table and no message.
    if (button == QLatin1String("Command1"))
        QCOMPARE(itemsOf<DrawnLine>(view.surface().displayList()).size(), std::size_t(15));
}

void TestForm2::escapeLeavesTheWindowOpen()
{
    View view;
    QVERIFY(showActive(*view.form));
    QTest::keyClick(view.box("xxmax"), Qt::Key_Escape);
    // Escape closes a plain QDialog by default. Visibility is the telling check, as the result of
    // a rejected dialog is 0 too.
    QVERIFY(view.form->isVisible());
    QCOMPARE(view.form->result(), 0);
}

void TestForm2::displayOfAnEmptyWorkFileWritesEveryTextInItsPlace()
{
    TemporaryCurrentDir here;
    writeWorkFile({});
    ScreenTextMeasure measure;
    // Reading and drawing are called directly on a recording surface, with no window, and the
    // desktop's font stands in for the one a new window starts with.
    RecordingSurface surface(measure, fontSpecOf(QGuiApplication::font()));
    const CorrelationTable table = readCorrelationTable(rangeTexts({"100", "0", "50", "0"}));
    QVERIFY(!table.problem);
    drawCorrelationTable(surface, table);

    QCOMPARE(describeLines(surface), designedLines());

    // The expected list is in drawing order: 25 counts, two axis marks, five x labels, five y
    // labels. The first 27 are 15 points regular and the ten labels 12 points bold, so the weight
    // changes once, between the marks and the labels.
    QStringList expected;
    for (int i = 1; i <= 5; ++i)
        for (int j = 1; j <= 5; ++j)
            expected << describe(
                written(countPlace(i, j), QStringLiteral(" 0 "), kBlue, 15.0f, false));
    expected << describe(written(QPointF(1400, 5300), QStringLiteral("χ"), kGreen, 15.0f, false));
    expected << describe(written(QPointF(1000, 5000), QStringLiteral("ｙ"), kGreen, 15.0f, false));
    // Five equal classes over 0 to 100 are 20 wide. A label gives only the lower bound, except the
    // last, which also shows the maximum because the fifth class includes it.
    const QString xs[] = {"0～", "20～", "40～", "60～", "80～100"};
    for (int i = 1; i <= 5; ++i)
        expected << describe(
            written(QPointF(700.0 + 1600 * i, 5300), xs[i - 1], kGreen, 12.0f, true));
    const QString ys[] = {"0～", "10～", "20～", "30～", "40～50"};
    for (int j = 1; j <= 5; ++j)
        expected << describe(
            written(QPointF(800, 5300.0 - 800 * j), ys[j - 1], kGreen, 12.0f, true));
    QCOMPARE(describeTexts(surface), expected);
}

void TestForm2::rulesAndDiagonalAsPixels()
{
    View view;
    writePairs({{"10", "5"}});
    view.setRanges("100", "0", "50", "0");
    view.click("Command1");
    // The run lengths below follow designedLines. Going down, the rules at 1000, 5000 and 5800 are
    // heavy and the four between 1000 and 5000 light; going across, those at 500, 2100 and 10100
    // are heavy and the four between 2100 and 10100 light.
    const QImage image = view.picture()->drawingImage();

    // Down through the cells of x class 1, clear of every text: 4, 2, 2, 2, 2, 4 and 4 px rules.
    QCOMPARE(blackRuns(image, 3400 / 15, true), (QList<int>{4, 2, 2, 2, 2, 4, 4}));
    // Along the top data row above its count: the rules 4, 4, 2, 2, 2, 2 and 4 px wide.
    QCOMPARE(blackRuns(image, 1200 / 15, false), (QList<int>{4, 4, 2, 2, 2, 2, 4}));
    // The corner cell's diagonal is one pixel: one pixel on each column it crosses.
    QList<int> corner;
    // The scan covers rows 340 to 379 and so stays clear of the 4-pixel rules at 5000 and 5800
    // twips, whose black would be counted as diagonal. Column 60 is 27 pixels right of x 33, and
    // the line has risen 27 * 54 / 107, about 14 pixels, from 387 to 373.
    for (int y = 5100 / 15; y < 5700 / 15; ++y)
        if (image.pixelColor(60, y).rgb() == QColor(Qt::black).rgb())
            corner << y;
    QCOMPARE(corner.size(), 1);
    QVERIFY(std::abs(corner[0] - 373) <= 1); // on the line from (33, 387) to (140, 333)

    // The one count written in blue in its cell, the others too; the labels in green.
    const QRect cell11 = twipsToPixels(QRect(2100 + 100, 4200 + 100, 1400, 600));
    // The rectangle is set in 100 twips from the rules around the cell. The pair (10, 5) falls in
    // x 0 to 20 and y 0 to 10, so this cell holds the 1.
    QVERIFY(countPixels(image, cell11, [](QColor c) { return near(c, kBlue); }) > 0);
    const QRect header = twipsToPixels(QRect(2100 + 100, 5000 + 100, 1400, 600));
    QVERIFY(countPixels(image, header, [](QColor c) { return near(c, kGreen); }) > 0);
    QCOMPARE(countPixels(image, header, [](QColor c) { return near(c, kBlue); }), 0);
}

void TestForm2::classLabels_data()
{
    QTest::addColumn<QStringList>("ranges"); // xxmax, xxmin, yymax, yymin as typed
    QTest::addColumn<QStringList>("x");
    QTest::addColumn<QStringList>("y");

    // Class i starts at min + (i - 1) * (max - min) / 5, so the bounds step by 20 on x and by 10
    // on y.
    QTest::newRow("0-100 and 0-50") << QStringList{"100", "0", "50", "0"}
                                    << QStringList{"0～", "20～", "40～", "60～", "80～100"}
                                    << QStringList{"0～", "10～", "20～", "30～", "40～50"};
    // Seven digits hide the single-precision error of the y bounds; fifteen that of the x.
    QTest::newRow("0-1 on both axes") << QStringList{"1", "0", "1", "0"}
                                      << QStringList{"0～", "0.2～", "0.4～", "0.6～", "0.8～1"}
                                      << QStringList{"0～", "0.2～", "0.4～", "0.6～", "0.8～1"};
    QTest::newRow("y from -1 to 0") << QStringList{"1", "0", "0", "-1"}
                                    << QStringList{"0～", "0.2～", "0.4～", "0.6～", "0.8～1"}
                                    << QStringList{"-1～", "-0.8～", "-0.6～", "-0.4～", "-0.2～0"};
    // An empty box counts as 0. The class width is then 0 and all bounds coincide, but the last
    // label still shows both of its ends.
    QTest::newRow("all four boxes empty")
        << QStringList{"", "", "", ""} << QStringList{"0～", "0～", "0～", "0～", "0～0"}
        << QStringList{"0～", "0～", "0～", "0～", "0～0"};
    // A maximum below the minimum is accepted: the width is (0 - 10) / 5 = -2 and the labels count
    // down from 10.
    QTest::newRow("reversed x") << QStringList{"0", "10", "50", "0"}
                                << QStringList{"10～", "8～", "6～", "4～", "2～0"}
                                << QStringList{"0～", "10～", "20～", "30～", "40～50"};
    // The leading number of a text is used: "1 00点" gives 100 because blanks inside it are
    // skipped, "5,5" stops at the comma and gives 5, and "abc" and "&H0" give 0. The y classes are
    // therefore 1 wide.
    QTest::newRow("text after the number, blanks inside")
        << QStringList{"1 00点", "abc", "5,5", "&H0"}
        << QStringList{"0～", "20～", "40～", "60～", "80～100"}
        << QStringList{"0～", "1～", "2～", "3～", "4～5"};
}

void TestForm2::classLabels()
{
    QFETCH(QStringList, ranges);
    QFETCH(QStringList, x);
    QFETCH(QStringList, y);
    TemporaryCurrentDir here;
    writeWorkFile({});
    ScreenTextMeasure measure;
    RecordingSurface surface(measure, fontSpecOf(QGuiApplication::font()));
    drawCorrelationTable(surface, readCorrelationTable(rangeTexts(ranges)));
    QCOMPARE(xLabels(surface), x);
    QCOMPARE(yLabels(surface), y);
}

void TestForm2::counts_data()
{
    QTest::addColumn<QStringList>("ranges");
    QTest::addColumn<QStringList>("workFile");
    QTest::addColumn<QStringList>("counts");

    const QStringList scores{"100", "0", "50", "0"};
    const QStringList unit{"1", "0", "1", "0"};
    // In all these rows the expected table is written as the cells that are not zero, so a pair
    // counted in a wrong cell, or in two cells, fails just as a lost one does.
    QTest::newRow("empty work file") << scores << QStringList() << countsWith({});
    // A class bound is the number its label shows: a value on a bound opens the class whose
    // label starts with it, and the fifth class holds its maximum.
    QTest::newRow("bounds of 0-100 / 0-50")
        << scores << QStringList{"0", "0", "19.9", "9.9", "20", "10", "100", "50", "100", "49"}
        << countsWith({{1, 1, 2}, {2, 2, 1}, {5, 5, 2}});
    // x is exactly the maximum and still belongs to class 5; y 5 lies in the lowest class, 0 to
    // 10.
    QTest::newRow("(100, 5) at xmax")
        << scores << QStringList{"100", "5"} << countsWith({{5, 1, 1}});
    // One coordinate outside is enough to drop a pair: y 60 is above 50, x -1 is below 0, and x
    // 100.1 is just past the maximum. Such pairs are left out without a problem being reported.
    QTest::newRow("outside the ranges")
        << scores << QStringList{"50", "60", "-1", "10", "100.1", "1"} << countsWith({});
    // 0.8 is the bound between y classes 4 and 5 and has no exact binary form, so rounding could
    // put it in both or in neither. It has to open class 5 and be counted once; x 0.5 lies in
    // class 3, from 0.4 to 0.6.
    QTest::newRow("(0.5, 0.8) in 0-1 counted once")
        << unit << QStringList{"0.5", "0.8"} << countsWith({{3, 5, 1}});
    QTest::newRow("0.2 opens class 0.2～ on both axes")
        << unit << QStringList{"0.2", "0.5", "0.5", "0.2"} << countsWith({{2, 3, 1}, {3, 2, 1}});
    QTest::newRow("(0.5, -0.2) in y -1-0 counted once")
        << QStringList{"1", "0", "0", "-1"} << QStringList{"0.5", "-0.2"}
        << countsWith({{3, 5, 1}});
    // With all bounds at 0 the first four classes are empty, since a value would have to be at
    // least 0 and below 0. The fifth includes its upper bound and so takes 0 itself, while 1 and
    // 0.5 lie outside.
    QTest::newRow("all boxes empty: only (0, 0), in the last cell")
        << QStringList{"", "", "", ""} << QStringList{"0", "0", "1", "1", "0", "0.5"}
        << countsWith({{5, 5, 1}});
    // x 5 meets only the closed fifth class. On y the classes are 2 wide: 1 is in the first, and 9
    // and the maximum 10 are both in the fifth. The pair with x 4 is below the range.
    QTest::newRow("xmax = xmin: only x class 5")
        << QStringList{"5", "5", "10", "0"} << QStringList{"5", "1", "5", "9", "5", "10", "4", "1"}
        << countsWith({{5, 1, 1}, {5, 5, 2}});
    // The lower bounds exceed the upper ones here, for instance 6 and 4 in class 3, so no value
    // can satisfy both.
    QTest::newRow("reversed x: no counts")
        << QStringList{"0", "10", "50", "0"} << QStringList{"5", "5"} << countsWith({});
    QStringList sixty;
    for (int k = 0; k < 60; ++k)
        sixty << "0"
              << "0";
    QTest::newRow("60 pairs in one cell: two digits")
        << scores << sixty << countsWith({{1, 1, 60}});
}

void TestForm2::counts()
{
    QFETCH(QStringList, ranges);
    QFETCH(QStringList, workFile);
    QFETCH(QStringList, counts);
    TemporaryCurrentDir here;
    writeWorkFile(workFile);
    for (int time = 1; time <= 2; ++time) {
        // Counting twice from the same data gives the same table.
        ScreenTextMeasure measure;
        // A new surface for each pass: a used one would carry the bold of its labels into the next
        // table.
        RecordingSurface surface(measure, fontSpecOf(QGuiApplication::font()));
        const CorrelationTable table = readCorrelationTable(rangeTexts(ranges));
        QVERIFY(!table.problem);
        drawCorrelationTable(surface, table);
        QCOMPARE(countTexts(surface), counts);
    }
}

void TestForm2::laterDisplaysAreBoldUntilTheWindowIsOpenedAgain()
{
    TemporaryCurrentDir dir;
    writePairs({{"10", "5"}, {"90", "45"}});
    // Bold of the 25 counts, "χ" and "ｙ", then of the ten labels.
    const auto display = [](Form2 &form) {
        // Only the maxima are set. The minima stay empty and count as 0, which gives the ranges 0
        // to 100 and 0 to 50.
        control<QLineEdit>(form, "xxmax")->setText("100");
        control<QLineEdit>(form, "yymax")->setText("50");
        answerModals(
            [&] { QTest::mouseClick(control<QPushButton>(form, "Command1"), Qt::LeftButton); });
        QList<bool> bold;
        for (const DrawnText &text :
             itemsOf<DrawnText>(control<PictureBox>(form, "Picture1")->surface().displayList()))
            bold << text.font.bold;
        return bold;
    };
    // The surface keeps the bold set for the ten labels, so from the second display on the 27
    // texts before them are bold as well. The length of 37 also proves that a display replaces the
    // earlier drawing and does not add to it.
    const QList<bool> first = QList<bool>(27, false) + QList<bool>(10, true);
    const QList<bool> later(37, true);

    auto form = std::make_unique<Form2>([] {});
    QCOMPARE(display(*form), first);
    QCOMPARE(display(*form), later);
    QCOMPARE(display(*form), later);
    // After three displays (10, 5) and (90, 45) are still counted once each, so the counts start
    // from zero at each display and only the look carries over.
    QCOMPARE(countTexts(control<PictureBox>(*form, "Picture1")->surface()),
             countsWith({{1, 1, 1}, {5, 5, 1}}));

    // The bold counts are heavier on screen too.
    const auto inkOf = [](Form2 &f) {
        return countPixels(control<PictureBox>(f, "Picture1")->drawingImage(),
                           twipsToPixels(QRect(2100, 4200, 1600, 800)),
                           [](QColor c) { return near(c, kBlue); });
    };
    const int boldInk = inkOf(*form);
    // Opening the window anew gives a new picture surface, and with it the regular weight. The
    // work file is still there because the directory belongs to the test and not to the window.
    form = std::make_unique<Form2>([] {});
    QCOMPARE(display(*form), first);
    // Both figures come from the same digit in the same cell, so the difference in blue pixels is
    // due to the weight alone.
    QVERIFY2(inkOf(*form) < boldInk,
             qPrintable(QStringLiteral("%1 %2").arg(inkOf(*form)).arg(boldInk)));
}

void TestForm2::printGivesTheSameTableAsTheDisplay()
{
    // The page count of the PDF needs this tool; the test is skipped, not failed, on a machine
    // without it.
    if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
        QSKIP("pdfinfo (poppler-utils) is not installed");
    View view;
    writePairs({{"0", "0"}, {"19.9", "9.9"}, {"20", "10"}, {"100", "50"}, {"100", "49"}});
    view.setRanges("100", "0", "50", "0");
    Printer &page = view.form->printer();
    const QString pdf = view.dir.filePath(QStringLiteral("table.pdf"));
    page.setOutputPdf(pdf);

    // Printing needs no display first: it reads the boxes and the work file itself.
    auto modals = view.click("Command5");
    QCOMPARE(modals.size(), 1);
    QVERIFY2(modals[0].text.contains(QStringLiteral("「相関表」をPDFファイルに保存しました。")),
             qPrintable(modals[0].text));
    QVERIFY2(modals[0].text.contains(pdf), qPrintable(modals[0].text));
    QCOMPARE(page.lastDocumentName(), QStringLiteral("相関表"));
    // The printer has its own surface, so a print leaves the window's picture as it was, here
    // still blank.
    QVERIFY(drawnItems(view.surface().displayList()).empty()); // the window shows nothing of it
    const QStringList expected = countsWith({{1, 1, 2}, {2, 2, 1}, {5, 5, 2}});
    QCOMPARE(countTexts(page), expected);
    QCOMPARE(xLabels(page), (QStringList{"0～", "20～", "40～", "60～", "80～100"}));
    QCOMPARE(yLabels(page), (QStringList{"0～", "10～", "20～", "30～", "40～50"}));
    QCOMPARE(textAt(page, QPointF(1400, 5300)), QStringLiteral("χ"));
    QCOMPARE(describeLines(page), designedLines());
    QVERIFY(QFile::exists(pdf));
    QCOMPARE(pdfPageCount(pdf), 1);

    // The display after the print gives the same counts without a message: neither of the two uses
    // up or changes the work file.
    QCOMPARE(view.click("Command1").size(), 0);
    QCOMPARE(countTexts(view.surface()), expected);

    // A second print of the run writes its counts in bold, as the second display does.
    QFile::remove(pdf);
    // The earlier PDF was removed first, so the page count at the end can only come from this
    // second print.
    modals = view.click("Command5");
    QCOMPARE(modals.size(), 1);
    QCOMPARE(countTexts(page), expected);
    // The page keeps its bold state from the first print's labels, apart from the window's own.
    // The loop cannot pass on an empty page, since the counts were compared just before.
    for (const DrawnText &text : itemsOf<DrawnText>(page.lastPage()))
        QVERIFY2(text.font.bold, qPrintable(describe(text)));
    QCOMPARE(pdfPageCount(pdf), 1);
}

void TestForm2::dataThatGiveNoCountsShowAMessage_data()
{
    QTest::addColumn<QStringList>("ranges");
    QTest::addColumn<QByteArray>("workFile"); // "missing": no work file
    QTest::addColumn<QString>("message");

    const QStringList scores{"100", "0", "50", "0"};
    // DATA numbers count the pairs from 1. The fourth line is the y of the second pair, so the
    // message names DATA2 and quotes the text as it stands in the file.
    QTest::newRow("a value that is not a number")
        << scores << QByteArray("1\r\n2\r\n3\r\nabc\r\n")
        << QStringLiteral("DATA2 のｙの値「abc」は数値として読めません。");
    // A line that is there but blank has its own message, apart from the next row's case, where
    // the file ends before the y.
    QTest::newRow("an empty line")
        << scores << QByteArray("1\r\n\r\n") << QStringLiteral("DATA1 のｙの値が空です。");
    QTest::newRow("the last x without its y") << scores << QByteArray("1\r\n2\r\n3\r\n")
                                              << QStringLiteral("DATA2 のｙの値がありません。");
    // The limit is that of single precision, about 3.4E+38. 1e39 is a well-formed number and is
    // rejected for its size alone.
    QTest::newRow("a value beyond the single range")
        << scores << QByteArray("1e39\r\n2\r\n")
        << QStringLiteral("DATA1 のχの値「1e39」は大きすぎて扱えません。");
    QTest::newRow("no work file") << scores << QByteArray("missing")
                                  << QStringLiteral("ファイルが見つかりません。");
    QTest::newRow("ymax beyond the single range")
        << QStringList{"100", "0", "1e39", "0"} << QByteArray("1\r\n2\r\n")
        << QStringLiteral("ｙの最大値「1e39」は大きすぎて扱えません。絶対値が 3.402823E+38 "
                          "以下の値を入力してください。");
    // Both the range and the work file are bad, and the message names the range: the range boxes
    // are checked before the work file's data.
    QTest::newRow("ymin beyond the single range, and a bad work file")
        << QStringList{"100", "0", "50", "-4e38"} << QByteArray("abc\r\n")
        << QStringLiteral("ｙの最小値「-4e38」は大きすぎて扱えません。");
}

void TestForm2::dataThatGiveNoCountsShowAMessage()
{
    QFETCH(QStringList, ranges);
    QFETCH(QByteArray, workFile);
    QFETCH(QString, message);
    View view;
    // Leaving out the write is what makes the file missing, as the View's temporary directory
    // starts without one.
    if (workFile != "missing")
        writeFileBytes(QStringLiteral("sagyoFile.txt"), workFile);
    view.setRanges(ranges[0], ranges[1], ranges[2], ranges[3]);

    // On screen: the rules and the diagonal, then the message; no count, mark or label.
    auto modals = view.click("Command1");
    QCOMPARE(modals.size(), 1);
    QCOMPARE(modals[0].title, QStringLiteral("相関表を作る"));
    QVERIFY2(modals[0].text.contains(message), qPrintable(modals[0].text));
    // The cause is worded alike for screen and paper, and only the closing note tells them apart:
    // not counted here, not printed further down. That is why the start and the end of the text
    // are checked separately.
    QVERIFY2(modals[0].text.endsWith(QString::fromStdString(tableNotCountedNote())),
             qPrintable(modals[0].text));
    // The rules are drawn even though the data fail, so the window shows an empty grid behind the
    // message.
    QCOMPARE(describeLines(view.surface()), designedLines());
    QCOMPARE(itemsOf<DrawnText>(view.surface().displayList()).size(), std::size_t(0));

    // On paper: the message alone; no page is printed.
    const QString pdf = view.dir.filePath(QStringLiteral("table.pdf"));
    view.form->printer().setOutputPdf(pdf);
    modals = view.click("Command5");
    QCOMPARE(modals.size(), 1);
    QVERIFY2(modals[0].text.contains(message), qPrintable(modals[0].text));
    QVERIFY2(modals[0].text.endsWith(QString::fromStdString(tableNotPrintedNote())),
             qPrintable(modals[0].text));
    // The output path was set before the click, so a missing file means that the print stopped
    // before a page was made.
    QVERIFY(!QFile::exists(pdf));

    // Once the data are right, the next display is the full table, still in the first look:
    // the failed displays never reached the bold labels.
    writePairs({{"1", "1"}});
    view.setRanges("100", "0", "50", "0");
    QCOMPARE(view.click("Command1").size(), 0);
    QCOMPARE(countTexts(view.surface()), countsWith({{1, 1, 1}}));
    // The first text drawn is the count of cell (1, 1). Regular weight there shows that neither
    // the failed display nor the failed print used up the window's first look.
    QVERIFY(!itemsOf<DrawnText>(view.surface().displayList()).front().font.bold);
}

void TestForm2::testCommandOpensForm4OverTheWindow()
{
    View view;
    writePairs({{"1", "2"}, {"2", "4"}, {"3", "7"}});
    QVERIFY(showActive(*view.form));
    // Parent and modality are copied while the window is open, because it may no longer exist when
    // answerModals returns.
    QWidget *opener = nullptr;
    bool modal = false;
    // No display first: the tool tip is advice only.
    const auto modals = view.click("Command2", [&](QWidget *window) {
        opener = window->parentWidget();
        modal = window->isModal();
    });
    QCOMPARE(modals.size(), 1);
    QCOMPARE(modals[0].objectName, QStringLiteral("Form4"));
    QCOMPARE(modals[0].title, QStringLiteral("相関関係の検定結果の表示"));
    QCOMPARE(opener, view.form.get());
    QVERIFY(modal);
    QVERIFY(view.form->isVisible()); // closing the test returns to the table window
    QCOMPARE(view.quits, 0);
}

void TestForm2::exitCommandRunsTheExitProcedure()
{
    View view;
    QCOMPARE(view.click("Command4").size(), 0);
    QCOMPARE(view.quits, 1);
}

void TestForm2::roadFromDataEntryToTheVerdict()
{
    TemporaryCurrentDir dir;
    int quits = 0;
    // Stays open for the whole test; the table window opens over it and the test window over that
    // one, so the calls below are nested three deep.
    Form1 entry([&] { ++quits; });
    QVERIFY(showActive(entry));
    // Ten pairs that rise together: |r| is far above the 1 % value.
    const QStringList values = {"1", "2.1",  "2", "3.9",  "3", "6.2",  "4", "8.1", "5",  "9.8",
                                "6", "12.2", "7", "13.9", "8", "16.1", "9", "18",  "10", "20.2"};
    // The boxes are numbered in file order, x at even and y at odd numbers: Text1(0) and Text1(1)
    // hold the first pair. The keys are typed so that the boxes' own key handling takes part.
    for (int i = 0; i < values.size(); ++i)
        QTest::keyClicks(control<QLineEdit>(entry, QStringLiteral("Text1(%1)").arg(i)), values[i]);

    // Filled by the lambdas while the windows are open and compared after they have closed. A
    // QVERIFY that fails in a lambda leaves only that lambda, so the test continues and the
    // collected values may be incomplete.
    QStringList table;
    QStringList report;
    bool verdictIsTheOnePercentPicture = false;
    const auto inspectTest = [&](QWidget *test) {
        QVERIFY(activate(*test));
        QVERIFY(pressAccessKey(*test, Qt::Key_K, "Command1")); // 計算開始
        if (const auto *picture = control<PictureBox>(*test, "Picture1"))
            for (const DrawnText &text : itemsOf<DrawnText>(picture->surface().displayList()))
                report << qtText(text);
        const auto *shown = control<PictureBox>(*test, "Picture2");
        const auto *onePercent = control<PictureBox>(*test, "Picture3");
        // The verdict picture must be the very one Picture3 holds. Picture3 is checked for having
        // a picture first, since two empty boxes would otherwise count as equal.
        verdictIsTheOnePercentPicture = shown && onePercent && onePercent->picture() &&
                                        shown->picture() == onePercent->picture();
    };
    QList<ModalWindow> testWindows;
    // Runs inside the data entry window's modal call and opens the test window from there, so
    // inspectTest has finished before this returns and the table window is closed.
    const auto inspectView = [&](QWidget *view) {
        QVERIFY(activate(*view));
        QTest::keyClicks(control<QLineEdit>(*view, "xxmax"), "10");
        QTest::keyClicks(control<QLineEdit>(*view, "xxmin"), "0");
        QTest::keyClicks(control<QLineEdit>(*view, "yymax"), "25");
        QTest::keyClicks(control<QLineEdit>(*view, "yymin"), "0");
        QVERIFY(pressAccessKey(*view, Qt::Key_H, "Command1"));
        // Read before the test window is opened, while the picture box is known to exist.
        table = countTexts(control<PictureBox>(*view, "Picture1")->surface());
        testWindows = answerModals([&] { QVERIFY(pressAccessKey(*view, Qt::Key_K, "Command2")); },
                                   inspectTest);
    };
    // With ranges 0 to 10 and 0 to 25 the classes are 2 and 5 wide. The pairs (4, 8.1) and (5,
    // 9.8) share cell (3, 2), while (10, 20.2) is at the x maximum and lands in (5, 5).
    const auto views =
        answerModals([&] { QVERIFY(pressAccessKey(entry, Qt::Key_H, "Command3")); }, inspectView);

    QCOMPARE(views.size(), 1);
    QCOMPARE(views[0].objectName, QStringLiteral("Form2"));
    // x 2 opens 2～ and 10 closes 8～10; y classes are 5 wide.
    QCOMPARE(
        table,
        countsWith({{1, 1, 1}, {2, 1, 1}, {2, 2, 1}, {3, 2, 2}, {4, 3, 2}, {5, 4, 2}, {5, 5, 1}}));
    QCOMPARE(testWindows.size(), 1);
    QCOMPARE(testWindows[0].objectName, QStringLiteral("Form4"));
    QVERIFY2(report.contains(QStringLiteral("対立仮説  H1 を採択する")),
             qPrintable(report.join('|')));
    QVERIFY2(report.contains(QStringLiteral("（　危険率　１％）")), qPrintable(report.join('|')));
    QVERIFY(verdictIsTheOnePercentPicture);
    // Both windows closed by their frames: back in the data entry window, the work file as it
    // was written.
    QTRY_VERIFY(QApplication::activeModalWidget() == nullptr);
    // What was typed comes back line by line with its spelling kept, "18" staying "18": displaying
    // and testing have read the file without rewriting it.
    QCOMPARE(readWorkFile(), crlfLines(values));
    // Closing windows by their frames is not the exit command, so the exit procedure must not have
    // run.
    QCOMPARE(quits, 0);
}

// Every row of the window's table as a widget, and a few figures of the design read by hand, so
// that a wrong row is caught too.
void TestForm2::builtAsItsTable()
{
    View view;
    QWidget *window = view.form.get();
    checkBuiltAsTable(window, form2Table());
    // A failed check inside the helper returns only from the helper, so the test has to ask for
    // the failure and stop itself.
    if (QTest::currentTestFailed())
        return;
    // These figures are typed in twips and not taken from form2Table(). A wrong row there would
    // pass the check above, as window and table would agree with each other.
    checkDesignedFigures(
        window, {
                    {"", 0, 0, 11475, 8280},
                    {"Command2", 7080, 1080, 2055, 375, QStringLiteral("相関関係を検定する(&K)")},
                    {"Label2", 3840, 120, 2415, 495,
                     QStringLiteral("まずχと\u3000ｙ\u3000の最大値と最小値を入力する")},
                    {"Picture1", 120, 1800, 11280, 6375},
                });
}

// Supplies main() with a QApplication, which widgets need. The moc output is included below
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestForm2)
#include "test_form2.moc"
