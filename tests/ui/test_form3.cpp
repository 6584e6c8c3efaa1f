// The scatter diagram window driven as a user drives it: layout, keys, drawing and printing.
#include "data/full_width.h"
#include "data/grid.h"
#include "draw/picture_box.h"
#include "draw/printer_page.h"
#include "draw/qt_text_measure.h"
#include "support/drawing.h"
#include "support/message_texts.h"
#include "support/pixels.h"
#include "support/widget_test_support.h"
#include "support/window_table_check.h"
#include "ui/form1.h"
#include "ui/form3.h"
#include "views/recording_surface.h"
#include "views/scatter_diagram.h"
#include "views/window_tables.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QTextDocument>

#include <cmath>
#include <memory>

using namespace soukan;
using namespace soukan::test;

namespace {

const QColor kMajor(0x00, 0x00, 0x80); // palette 1
const QColor kMinor(0x80, 0x80, 0x80); // palette 8
const QColor kRed(0xFF, 0x00, 0x00);   // palette 12
const QColor kAxis(0x00, 0x00, 0xC0);

struct Ranges
{
    QString xmax;
    QString xmin;
    QString ymax;
    QString ymin;
};

// One opening of the window over a fresh current directory.
struct View
{
    TemporaryCurrentDir dir;
    int quits = 0;
    std::unique_ptr<Form3> form;

    bool open()
    {
        form = std::make_unique<Form3>([this] { ++quits; });
        return showActive(*form);
    }

    template <typename T = QWidget> T *child(const QString &name) const
    {
        return control<T>(*form, name);
    }
    PictureBox *picture() const { return child<PictureBox>(QStringLiteral("Picture1")); }
    const Surface &surface() const { return picture()->surface(); }

    void type(const Ranges &ranges) const
    {
        child<QPlainTextEdit>(QStringLiteral("xxmax"))->setPlainText(ranges.xmax);
        child<QLineEdit>(QStringLiteral("xxmin"))->setText(ranges.xmin);
        child<QLineEdit>(QStringLiteral("yymax"))->setText(ranges.ymax);
        child<QLineEdit>(QStringLiteral("yymin"))->setText(ranges.ymin);
    }

    QList<ModalWindow> click(const QString &button,
                             const std::function<void(QWidget *)> &inspect = {}) const
    {
        return answerModals([&] { QTest::mouseClick(child<QPushButton>(button), Qt::LeftButton); },
                            inspect);
    }
    QList<ModalWindow> draw() const { return click(QStringLiteral("Command1")); }
};

// The four range boxes as typed: xxmax, xxmin, yymax, yymin.
RangeTexts rangeTexts(const Ranges &ranges)
{
    return {ranges.xmax.toStdString(), ranges.xmin.toStdString(), ranges.ymax.toStdString(),
            ranges.ymin.toStdString()};
}

// Writes the printer page to a PDF file in the test's folder instead of a printer.
QString printToPdf(const View &view)
{
    const QString path = view.dir.filePath(QStringLiteral("page.pdf"));
    QFile::remove(path);
    view.form->printer().setOutputPdf(path);
    return path;
}

QStringList texts(const std::vector<DrawnText> &drawn)
{
    QStringList list;
    for (const DrawnText &text : drawn)
        list.append(qtText(text));
    return list;
}

// The grid as it must be drawn, in order: 25 horizontal lines upwards, then 26 vertical ones
// to the right, every fifth one major.
struct GridLine
{
    QPointF from;
    QPointF to;
    bool major;
};
std::vector<GridLine> expectedGrid()
{
    std::vector<GridLine> grid;
    for (int i = 1; i <= 25; ++i)
        grid.push_back({QPointF(960, 7920 - 300 * i), QPointF(8800, 7920 - 300 * i), i % 5 == 0});
    for (int j = 1; j <= 26; ++j)
        grid.push_back({QPointF(960 + 300 * j, 240), QPointF(960 + 300 * j, 7920), j % 5 == 0});
    return grid;
}

// The drawn grid lines have the designed places and colours, and all the given width; minor
// lines are dotted only at a width of 1.
void verifyGrid(const std::vector<DrawnLine> &lines, int width)
{
    const std::vector<GridLine> grid = expectedGrid();
    QVERIFY(lines.size() >= grid.size());
    for (std::size_t k = 0; k < grid.size(); ++k) {
        const DrawnLine &line = lines[k];
        QCOMPARE(line.from, grid[k].from);
        QCOMPARE(line.to, grid[k].to);
        QCOMPARE(line.colour, grid[k].major ? kMajor : kMinor);
        QCOMPARE(line.width, width);
        QCOMPARE(line.style, grid[k].major || width > 1 ? LineStyle::Solid : LineStyle::Dot);
    }
}

// The twelve labels: the six y labels bottom to top, then the six x labels left to right.
void verifyLabelPlaces(const std::vector<DrawnText> &labels)
{
    QCOMPARE(labels.size(), std::size_t(12));
    for (int i = 0; i < 6; ++i) {
        QCOMPARE(labels[static_cast<std::size_t>(i)].position, QPointF(150, 7850 - 1500 * i));
        QCOMPARE(labels[static_cast<std::size_t>(6 + i)].position, QPointF(800 + 1500 * i, 8000));
    }
}

// Pixel places in the drawing area: one pixel is 15 twips.
QRect pixelsAround(QPointF twips, int half)
{
    const QPoint centre(qRound(twips.x() / 15), qRound(twips.y() / 15));
    return QRect(centre - QPoint(half, half), centre + QPoint(half, half));
}

// The first minor horizontal line (y = 7620 twips, pixel row 508), between the vertical lines
// at pixels 64 and 84, in a band of rows that a 4-pixel line fills.
const QRect kMinorLineBand(67, 504, 15, 9);
// The first y label " 0 " at (150, 7850): pixels from (10, 523), left of the grid.
const QRect kFirstYLabel(8, 522, 40, 15);

} // namespace

class TestForm3 : public QObject
{
    Q_OBJECT
private slots:
    void builtAsItsTable();
    void layout_data();
    void layout();
    void captionsToolTipsAndBoxesAsDesigned();
    void coloursOfTheWindowAndTheAxisLines();
    void focusStartsOnPicture1AndTabFollowsTheDesignedOrder();
    void xxmaxTakesSeveralLinesAndTabLeavesIt();
    void aHugePasteIntoXxmaxKeepsTheWindowResponsive();
    void aFullWidthPasteIntoXxmaxIsConvertedInOneEdit();
    void accessKeysPressTheButtons_data();
    void accessKeysPressTheButtons();
    void labelsShowTheRanges_data();
    void labelsShowTheRanges();
    void pointsArePlacedOnTheRangesScale_data();
    void pointsArePlacedOnTheRangesScale();
    void firstDrawingIsThinAndDottedLaterOnesInheritThePoints();
    void drawingWithoutPointsLeavesTheLook();
    void clickingThePictureDraws();
    void doubleClickOnAFreshPictureDrawsTheFirstLook();
    void printingWithoutDrawingFirstPrintsTheWholeDiagram();
    void printerPageCarriesItsSettingsToTheNextPrint();
    void inputsThatGiveNoPoints_data();
    void inputsThatGiveNoPoints();
    void testWindowOpensOverTheViewAndLeavesIt();
    void exitCommandRunsTheExitProcedure();
    void typicalRoadFromDataEntryToVerdict();
};

void TestForm3::layout_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("twips");

    const auto row = [](const char *name, int left, int top, int width, int height) {
        QTest::newRow(name) << QString::fromLatin1(name) << QRect(left, top, width, height);
    };
    row("label5", 120, 120, 2535, 975);
    row("Shape1", 120, 1560, 2535, 2535);
    row("Label6", 360, 1680, 2175, 735);
    row("Label1(0)", 360, 2520, 1215, 255);
    row("Label2", 360, 2880, 1095, 255);
    row("Label3", 360, 3360, 1095, 255);
    row("Label4", 360, 3720, 1095, 255);
    row("xxmax", 1680, 2520, 855, 270);
    row("xxmin", 1680, 2880, 855, 270);
    row("yymax", 1680, 3360, 855, 270);
    row("yymin", 1680, 3720, 855, 270);
    row("Command1", 240, 5040, 2295, 495);
    row("Command5", 240, 5760, 2295, 495);
    row("Command2", 240, 6480, 2295, 495);
    row("Command4", 240, 7440, 1815, 495);
    row("Picture1", 2760, 0, 9135, 8535);
}

void TestForm3::layout()
{
    QFETCH(QString, name);
    QFETCH(QRect, twips);
    View view;
    QVERIFY(view.open());
    // The client area at (240, 525) twips on the screen, 11730 x 8370, fixed.
    QCOMPARE(view.form->geometry(), QRect(16, 35, 782, 558));
    QCOMPARE(view.form->minimumSize(), view.form->maximumSize());
    const QWidget *widget = view.child(name);
    QVERIFY2(widget, qPrintable(name));
    QCOMPARE(widget->geometry(),
             QRect(twips.left() / 15, twips.top() / 15, twips.width() / 15, twips.height() / 15));
    // Picture1 reaches 165 twips (11 pixels) past the right and bottom edges.
    if (name == QLatin1String("Picture1")) {
        QCOMPARE(widget->geometry().right() + 1 - view.form->width(), 11);
        QCOMPARE(widget->geometry().bottom() + 1 - view.form->height(), 11);
    }
}

void TestForm3::captionsToolTipsAndBoxesAsDesigned()
{
    View view;
    QVERIFY(view.open());
    QCOMPARE(view.form->windowTitle(), QStringLiteral("相関図を作成する"));

    const std::pair<const char *, QString> labels[] = {
        {"label5", QStringLiteral("相関図")},
        {"Label6", QStringLiteral("\u3000まず下の欄に\u3000\u3000\u3000"
                                  "最大目盛と最小目盛を入力すること")},
        {"Label1(0)", QStringLiteral("\u03C7の最大目盛")},
        {"Label2", QStringLiteral("\u03C7の最小目盛")},
        {"Label3", QStringLiteral("\uFF59の最大目盛")},
        {"Label4", QStringLiteral("\uFF59の最小目盛")},
    };
    for (const auto &[name, caption] : labels) {
        const auto *label = view.child<QLabel>(QString::fromLatin1(name));
        QVERIFY2(label, name);
        QCOMPARE(label->text(), caption);
        QCOMPARE(label->focusPolicy(), Qt::NoFocus);
    }
    QCOMPARE(view.child<QLabel>("label5")->font().family(), QStringLiteral("ＭＳ Ｐゴシック"));
    QCOMPARE(view.child<QLabel>("label5")->font().pointSizeF(), 36.0);
    QVERIFY(view.child<QLabel>("label5")->font().bold());
    QCOMPARE(view.child<QLabel>("Label6")->font().pointSizeF(), 11.25);
    QVERIFY(view.child<QLabel>("Label6")->font().bold());
    QVERIFY(view.child<QLabel>("Label6")->wordWrap());
    QCOMPARE(view.child<QLabel>("Label2")->font(), view.form->font());

    const std::tuple<const char *, QString, QString> buttons[] = {
        {"Command1", QStringLiteral("相関図を描く(&H)"), QString()},
        {"Command5", QStringLiteral("相関図印刷(&P)"),
         QStringLiteral("相関図を描いた後のみ印刷ができる")},
        {"Command2", QStringLiteral("相関関係の検定(&K)"), QString()},
        {"Command4", QStringLiteral("終了(&E)"), QString()},
    };
    for (const auto &[name, caption, toolTip] : buttons) {
        const auto *button = view.child<QPushButton>(QString::fromLatin1(name));
        QCOMPARE(button->text(), caption);
        QCOMPARE(button->toolTip(), toolTip);
        QVERIFY(!button->isDefault() && !button->autoDefault());
    }

    const std::pair<const char *, QString> boxes[] = {
        {"xxmax", QStringLiteral("出来るだけ大ざっぱな数値を入力する")},
        {"xxmin", QStringLiteral("大まかな数値を入力する")},
        {"yymax", QStringLiteral("大まかな数値を入力する")},
        {"yymin", QStringLiteral("大まかな数値を入力する")},
    };
    for (const auto &[name, toolTip] : boxes) {
        const QWidget *box = view.child(QString::fromLatin1(name));
        QCOMPARE(box->toolTip(), toolTip);
        const auto hints = Qt::InputMethodHints(box->inputMethodQuery(Qt::ImHints).toInt());
        QVERIFY2(hints.testFlag(Qt::ImhPreferLatin), name);
    }
    // xxmax alone takes several lines, without scroll bars; the others are single-line boxes.
    const auto *xxmax = view.child<QPlainTextEdit>("xxmax");
    QVERIFY(xxmax);
    QCOMPARE(xxmax->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(xxmax->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QVERIFY(xxmax->toPlainText().isEmpty());
    for (const char *name : {"xxmin", "yymax", "yymin"}) {
        const auto *box = view.child<QLineEdit>(QString::fromLatin1(name));
        QVERIFY2(box, name);
        QVERIFY(box->text().isEmpty());
        QVERIFY(box->maxLength() >= 32767 * 1000); // no length limit
    }
}

void TestForm3::coloursOfTheWindowAndTheAxisLines()
{
    View view;
    QVERIFY(view.open());
    const QImage window = view.form->grab().toImage();
    const QColor green(0xC0, 0xFF, 0xC0);
    QCOMPARE(window.pixelColor(2, 300), green);
    QCOMPARE(window.pixelColor(100, 550), green);
    // Shape1: a 4-pixel #00C000 frame inside (8, 104) - (176, 272), with the window inside it.
    const QColor frame(0x00, 0xC0, 0x00);
    for (int x = 8; x < 12; ++x)
        QCOMPARE(window.pixelColor(x, 240), frame);
    QCOMPARE(window.pixelColor(12, 240), green);
    for (int y = 269; y < 273; ++y)
        QCOMPARE(window.pixelColor(100, y), frame);
    QCOMPARE(window.pixelColor(100, 268), green);
    QCOMPARE(window.pixelColor(100, 273), green);
    // label5: #FFE0C0 with a black single-line border and red text.
    const QImage label5 = view.child("label5")->grab().toImage();
    QCOMPARE(label5.pixelColor(label5.width() - 3, label5.height() - 3), QColor(0xFF, 0xE0, 0xC0));
    QCOMPARE(label5.pixelColor(label5.width() - 1, label5.height() / 2), QColor(Qt::black));
    QVERIFY(countColour(label5, label5.rect(), kRed) > 100);
    // Label6: teal text on the window's green.
    const QImage label6 = view.child("Label6")->grab().toImage();
    QCOMPARE(label6.pixelColor(label6.width() - 1, label6.height() - 1), green);
    QVERIFY(countPixels(label6, label6.rect(),
                        [](QColor c) { return near(c, QColor(0x00, 0x80, 0x80)); }) > 20);

    // Picture1: white inside its frame, with the axis lines 3 pixels wide in #0000C0: Line2 from
    // (64, 528) to (592, 528) and Line3 from (64, 528) up to (64, 16) of the drawing area,
    // which starts one pixel inside the frame. They stay when the box is cleared by a drawing.
    for (const bool drawn : {false, true}) {
        if (drawn)
            view.draw();
        const QImage box = view.picture()->grab().toImage();
        if (!drawn)
            QCOMPARE(box.pixelColor(300, 300), QColor(Qt::white));
        QCOMPARE(countColour(box, QRect(301, 520, 1, 20), kAxis), 3);
        QCOMPARE(countColour(box, QRect(55, 301, 20, 1), kAxis), 3);
        QCOMPARE(countColour(box, QRect(70, 520, 500, 20), kAxis), 500 * 3);
        QCOMPARE(countColour(box, QRect(70, 20, 500, 20), kAxis), 0);
        QCOMPARE(countColour(box, QRect(596, 520, 10, 20), kAxis), 0); // Line2 ends at 8880
        QCOMPARE(countColour(box, QRect(55, 5, 20, 10), kAxis), 0);    // Line3 ends at 240
    }
}

void TestForm3::focusStartsOnPicture1AndTabFollowsTheDesignedOrder()
{
    View view;
    QVERIFY(view.open());
    const QStringList expected = {"Picture1", "xxmax",    "xxmin",    "yymax",    "yymin",
                                  "Command1", "Command2", "Command4", "Command5", "Picture1"};
    QTRY_VERIFY(QApplication::focusWidget());
    QStringList walked = {QApplication::focusWidget()->objectName()};
    for (int step = 1; step < expected.size(); ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        walked.append(QApplication::focusWidget()->objectName());
    }
    QCOMPARE(walked, expected);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Command5"));
}

void TestForm3::xxmaxTakesSeveralLinesAndTabLeavesIt()
{
    View view;
    QVERIFY(view.open());
    writeWorkFile({});
    auto *xxmax = view.child<QPlainTextEdit>("xxmax");
    xxmax->setFocus();
    QTest::keyClicks(xxmax, QStringLiteral("1"));
    QTest::keyClick(xxmax, Qt::Key_Return);
    QTest::keyClicks(xxmax, QStringLiteral("00"));
    QTest::keyClick(xxmax, Qt::Key_Tab);
    QCOMPARE(xxmax->toPlainText(), QStringLiteral("1\n00"));
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("xxmin"));
    // Enter in a single-line box presses no button.
    QTest::keyClicks(view.child("yymax"), QStringLiteral("1"));
    QCOMPARE(answerModals([&] { QTest::keyClick(view.child("yymax"), Qt::Key_Return); }).size(), 0);
    QVERIFY(drawnItems(view.surface().displayList()).empty());
    // Nor does Escape close the window: it has no cancel button.
    QSignalSpy rejected(view.form.get(), &QDialog::rejected);
    QTest::keyClick(view.child("yymax"), Qt::Key_Escape);
    QCOMPARE(rejected.count(), 0);
    QVERIFY(view.form->isVisible());

    // The blanks between the lines are skipped: xxmax reads as 100.
    QCOMPARE(view.draw().size(), 0);
    QCOMPARE(itemsOf<DrawnText>(view.surface().displayList()).back().text, QStringLiteral(" 100 "));
}

void TestForm3::aHugePasteIntoXxmaxKeepsTheWindowResponsive()
{
    View view;
    QVERIFY(view.open());
    auto *xxmax = view.child<QPlainTextEdit>("xxmax");
    xxmax->setFocus();
    // Word-boundary wrapping of one word of 10^5 digits took 14 s here; the whole paste and a key
    // after it must take a fraction of a second.
    QElapsedTimer timer;
    timer.start();
    xxmax->insertPlainText(QString(100000, QLatin1Char('7')));
    QTest::keyClicks(xxmax, QStringLiteral("8"));
    QApplication::processEvents();
    QVERIFY2(timer.elapsed() < 2000, qPrintable(QString::number(timer.elapsed())));
    QCOMPARE(xxmax->toPlainText().size(), 100001);
    QCOMPARE(xxmax->wordWrapMode(), QTextOption::WrapAnywhere);
    // Back to a range value: the designed wrapping at word boundaries.
    xxmax->setPlainText(QStringLiteral("1200 1300"));
    QCOMPARE(xxmax->wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
}

void TestForm3::aFullWidthPasteIntoXxmaxIsConvertedInOneEdit()
{
    View view;
    QVERIFY(view.open());
    auto *xxmax = view.child<QPlainTextEdit>("xxmax");
    xxmax->setFocus();
    xxmax->setPlainText(QStringLiteral("1"));
    xxmax->moveCursor(QTextCursor::End);
    // A long line of full-width digits, then a few short ones: converted one character at a time,
    // each time laying the long line out again, 4 000 characters took 6 s and 16 000 minutes.
    // Each line is a number once converted, so each is converted.
    const QString pasted = QString(4000, QChar(0xFF11)) + QStringLiteral("\n１\n２３");
    const QString expected =
        QStringLiteral("1") + QString(4000, QLatin1Char('1')) + QStringLiteral("\n1\n23");
    QApplication::clipboard()->setText(pasted);
    QSignalSpy changes(xxmax->document(), &QTextDocument::contentsChange);
    QElapsedTimer timer;
    timer.start();
    QTest::keyClick(xxmax, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClicks(xxmax, QStringLiteral("8"));
    QApplication::processEvents();
    QVERIFY2(timer.elapsed() < 1000, qPrintable(QString::number(timer.elapsed())));
    QCOMPARE(xxmax->toPlainText(), expected + QLatin1Char('8'));
    // The paste, one conversion per pasted line and the key, not one edit per character.
    QVERIFY2(changes.count() <= 5, qPrintable(QString::number(changes.count())));
    // The conversion is part of the paste: one undo after the key takes both back.
    xxmax->undo();
    xxmax->undo();
    QCOMPARE(xxmax->toPlainText(), QStringLiteral("1"));
}

void TestForm3::accessKeysPressTheButtons_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("button");
    QTest::newRow("Alt+H draws") << int(Qt::Key_H) << "Command1";
    QTest::newRow("Alt+P prints") << int(Qt::Key_P) << "Command5";
    QTest::newRow("Alt+K opens the test") << int(Qt::Key_K) << "Command2";
    QTest::newRow("Alt+E ends") << int(Qt::Key_E) << "Command4";
}

void TestForm3::accessKeysPressTheButtons()
{
    QFETCH(int, key);
    QFETCH(QString, button);
    View view;
    QVERIFY(view.open());
    writeWorkFile({"1", "2"});
    view.type({"5", "0", "5", ""});
    printToPdf(view);
    QSignalSpy pressed(view.child<QPushButton>(button), &QPushButton::clicked);
    // From a range box, as a user who has just typed a value.
    auto *yymin = view.child<QLineEdit>("yymin");
    yymin->setFocus();
    QTest::keyClicks(yymin, QStringLiteral("0"));
    const auto modals = answerModals([&] {
        QTest::keyClick(yymin, Qt::Key(key), Qt::AltModifier);
        (void)QTest::qWaitFor([&] { return pressed.count() > 0; });
    });
    QCOMPARE(pressed.count(), 1);
    QCOMPARE(yymin->text(), QStringLiteral("0"));
    QCOMPARE(view.quits, button == QLatin1String("Command4") ? 1 : 0);
    QCOMPARE(drawnItems(view.surface().displayList()).empty(), button != QLatin1String("Command1"));
    if (button == QLatin1String("Command2")) {
        QCOMPARE(modals.size(), 1);
        QCOMPARE(modals[0].objectName, QStringLiteral("Form4"));
    }
    if (button == QLatin1String("Command5")) {
        QCOMPARE(modals.size(), 1);
        QVERIFY(modals[0].text.contains(QStringLiteral("「相関図」をPDFファイルに保存しました。")));
    }
}

void TestForm3::labelsShowTheRanges_data()
{
    QTest::addColumn<QString>("xmax");
    QTest::addColumn<QString>("xmin");
    QTest::addColumn<QString>("ymax");
    QTest::addColumn<QString>("ymin");
    QTest::addColumn<QStringList>("yLabels"); // bottom to top
    QTest::addColumn<QStringList>("xLabels"); // left to right

    QTest::newRow("x 0-100, y 0-1")
        << "100"
        << "0"
        << "1"
        << "0" << QStringList{" 0 ", " 0.2 ", " 0.4 ", " 0.6 ", " 0.8 ", " 1 "}
        << QStringList{" 0 ", " 20 ", " 40 ", " 60 ", " 80 ", " 100 "};
    QTest::newRow("all boxes empty") << ""
                                     << ""
                                     << ""
                                     << "" << QStringList(6, " 0 ") << QStringList(6, " 0 ");
    QTest::newRow("text reads as its leading number, else 0")
        << "1,5"
        << "abc"
        << " 1 0"
        << "-" << QStringList{" 0 ", " 2 ", " 4 ", " 6 ", " 8 ", " 10 "}
        << QStringList{" 0 ", " 0.2 ", " 0.4 ", " 0.6 ", " 0.8 ", " 1 "};
    QTest::newRow("a maximum below its minimum mirrors the axis")
        << "0"
        << "100"
        << "-1"
        << "1" << QStringList{" 1 ", " 0.6 ", " 0.2 ", "-0.2 ", "-0.6 ", "-1 "}
        << QStringList{" 100 ", " 80 ", " 60 ", " 40 ", " 20 ", " 0 "};
    // The x range keeps 15 significant digits, the y range is a single with 7.
    QTest::newRow("x in double, y in single")
        << "1234567.891"
        << "0"
        << "1234567.891"
        << "0"
        << QStringList{" 0 ", " 246913.6 ", " 493827.2 ", " 740740.8 ", " 987654.4 ", " 1234568 "}
        << QStringList{" 0 ",           " 246913.5782 ", " 493827.1564 ",
                       " 740740.7346 ", " 987654.3128 ", " 1234567.891 "};
    // Five single steps of 0.02 fall just short of 0.1, and 7 digits show it.
    QTest::newRow("steps in double and in single")
        << "0.3"
        << "0"
        << "0.1"
        << "0" << QStringList{" 0 ", " 0.02 ", " 0.04 ", " 0.06 ", " 0.08 ", " 0.09999999 "}
        << QStringList{" 0 ", " 0.06 ", " 0.12 ", " 0.18 ", " 0.24 ", " 0.3 "};
}

void TestForm3::labelsShowTheRanges()
{
    QFETCH(QString, xmax);
    QFETCH(QString, xmin);
    QFETCH(QString, ymax);
    QFETCH(QString, ymin);
    QFETCH(QStringList, yLabels);
    QFETCH(QStringList, xLabels);
    TemporaryCurrentDir here;
    writeWorkFile({});
    ScreenTextMeasure measure;
    RecordingSurface surface(measure, fontSpecOf(QGuiApplication::font()));
    const Diagram diagram = readDiagram(rangeTexts({xmax, xmin, ymax, ymin}));
    QVERIFY(!diagram.problem);
    drawDiagram(surface, diagram);

    const std::vector<DrawnText> labels = itemsOf<DrawnText>(surface.displayList());
    verifyLabelPlaces(labels);
    QCOMPARE(texts(labels), yLabels + xLabels);
    // The first drawing writes in the desktop's standard text colour.
    for (const DrawnText &label : labels)
        QCOMPARE(label.colour, QColor(Qt::black));
    verifyGrid(itemsOf<DrawnLine>(surface.displayList()), 1);
    QCOMPARE(itemsOf<DrawnLine>(surface.displayList()).size(), std::size_t(51));
    QVERIFY(itemsOf<DrawnCircle>(surface.displayList()).empty());
}

void TestForm3::pointsArePlacedOnTheRangesScale_data()
{
    QTest::addColumn<QStringList>("ranges"); // xmax, xmin, ymax, ymin
    QTest::addColumn<QStringList>("pairs");  // the work file's lines
    QTest::addColumn<QList<QPointF>>("centres");

    const QStringList unit = {"100", "0", "1", "0"};
    QTest::newRow("(xmin, ymin) on the origin")
        << unit << QStringList{"0", "0"} << QList<QPointF>{{960, 7920}};
    QTest::newRow("(xmax, ymax) on the far corner")
        << unit << QStringList{"100", "1"} << QList<QPointF>{{8460, 420}};
    QTest::newRow("in file order") << unit << QStringList{"50", "0.5", "20", "0.8", "100", "0"}
                                   << QList<QPointF>{{4710, 4170}, {2460, 1920}, {8460, 7920}};
    // Pairs and ranges enter as the decimals typed, so the corner is met exactly.
    QTest::newRow("typed decimals")
        << QStringList{"0.3", "0", "0.1", "0"} << QStringList{"0.3", "0.1", "0.1", "0.05"}
        << QList<QPointF>{{8460, 420}, {3460, 4170}};
    QTest::newRow("outside the ranges, beyond the box")
        << unit << QStringList{"150", "-0.5"} << QList<QPointF>{{12210, 11670}};
    QTest::newRow("mirrored axes")
        << QStringList{"0", "100", "0", "1"} << QStringList{"25", "0.25", "100", "1"}
        << QList<QPointF>{{6585, 2295}, {960, 7920}};
}

void TestForm3::pointsArePlacedOnTheRangesScale()
{
    QFETCH(QStringList, ranges);
    QFETCH(QStringList, pairs);
    QFETCH(QList<QPointF>, centres);
    View view;
    QVERIFY(view.open());
    writeWorkFile(pairs);
    view.type({ranges[0], ranges[1], ranges[2], ranges[3]});

    QCOMPARE(view.draw().size(), 0);
    const std::vector<DrawnCircle> circles = itemsOf<DrawnCircle>(view.surface().displayList());
    QCOMPARE(circles.size(), std::size_t(centres.size()));
    const QImage image = view.picture()->drawingImage();
    const auto red = [](QColor c) { return c.rgb() == kRed.rgb(); };
    int redInside = 0;
    for (std::size_t k = 0; k < circles.size(); ++k) {
        const QPointF centre = centres[static_cast<qsizetype>(k)];
        QCOMPARE(circles[k].centre, centre);
        QCOMPARE(circles[k].radius, 50.0f);
        QCOMPARE(circles[k].colour, kRed);
        QCOMPARE(circles[k].width, 4);
        QCOMPARE(circles[k].style, LineStyle::Solid);
        // A ring of about 3 pixels' radius: red round the centre, not at it.
        const int ring = countPixels(image, pixelsAround(centre, 6), red);
        if (image.rect().contains(pixelsAround(centre, 6))) {
            QVERIFY2(ring > 30, qPrintable(QString::number(ring)));
            redInside += ring;
        }
    }
    // Only the markers are red; one beyond the box is cut off and leaves nothing.
    QCOMPARE(countPixels(image, image.rect(), red), redInside);
    // The points come after the grid and the labels.
    const auto &items = drawnItems(view.surface().displayList());
    QCOMPARE(items.size(), std::size_t(51 + 12) + circles.size());
    QVERIFY(std::holds_alternative<DrawnCircle>(items.back()));
}

void TestForm3::firstDrawingIsThinAndDottedLaterOnesInheritThePoints()
{
    const auto dark = [](QColor c) {
        return c.red() < 0x80 && c.green() < 0x80 && c.blue() < 0x80;
    };
    const auto reddish = [](QColor c) { return c.red() > 0xC0 && c.green() < 0x60; };
    View view;
    QVERIFY(view.open());
    writeWorkFile({"100", "1"});
    view.type({"100", "0", "1", "0"});

    for (int opening = 1; opening <= 2; ++opening) {
        // First drawing: 1-pixel lines, dotted minor ones, labels in the standard text colour.
        QCOMPARE(view.draw().size(), 0);
        verifyGrid(itemsOf<DrawnLine>(view.surface().displayList()), 1);
        for (const DrawnText &label : itemsOf<DrawnText>(view.surface().displayList()))
            QCOMPARE(label.colour, QColor(Qt::black));
        QImage image = view.picture()->drawingImage();
        const int dots = countColour(image, kMinorLineBand, kMinor);
        QVERIFY2(dots > 0 && dots < kMinorLineBand.width(), qPrintable(QString::number(dots)));
        // A major line (i = 5, pixel row 428) is continuous.
        QCOMPARE(countColour(image, QRect(67, 424, 15, 9), kMajor), 15);
        QVERIFY(countPixels(image, kFirstYLabel, dark) > 5);
        QCOMPARE(countPixels(image, kFirstYLabel, reddish), 0);

        // Second drawing: the points' width 4 and red ink carry over.
        QCOMPARE(view.draw().size(), 0);
        verifyGrid(itemsOf<DrawnLine>(view.surface().displayList()), 4);
        for (const DrawnText &label : itemsOf<DrawnText>(view.surface().displayList()))
            QCOMPARE(label.colour, kRed);
        image = view.picture()->drawingImage();
        QCOMPARE(countColour(image, kMinorLineBand, kMinor), 4 * kMinorLineBand.width());
        QCOMPARE(countColour(image, QRect(67, 420, 15, 17), kMajor), 4 * 15);
        QVERIFY(countPixels(image, kFirstYLabel, reddish) > 5);
        QCOMPARE(countPixels(image, kFirstYLabel, dark), 0);

        // Closing and opening again brings the first look back.
        view.form.reset();
        QVERIFY(view.open());
        view.type({"100", "0", "1", "0"});
    }
}

void TestForm3::drawingWithoutPointsLeavesTheLook()
{
    View view;
    QVERIFY(view.open());
    writeWorkFile({});
    view.type({"100", "0", "1", "0"});
    view.draw();
    view.draw();
    verifyGrid(itemsOf<DrawnLine>(view.surface().displayList()), 1);
    QCOMPARE(itemsOf<DrawnText>(view.surface().displayList()).front().colour, QColor(Qt::black));
    // A later drawing with points leaves them for the one after.
    writeWorkFile({"1", "1"});
    view.draw();
    verifyGrid(itemsOf<DrawnLine>(view.surface().displayList()), 1);
    writeWorkFile({});
    view.draw();
    verifyGrid(itemsOf<DrawnLine>(view.surface().displayList()), 4);
    QCOMPARE(itemsOf<DrawnText>(view.surface().displayList()).front().colour, kRed);
}

void TestForm3::clickingThePictureDraws()
{
    View view;
    QVERIFY(view.open());
    writeWorkFile({"0", "0"});
    view.type({"100", "0", "1", "0"});
    const auto modals = answerModals(
        [&] { QTest::mouseClick(view.picture(), Qt::LeftButton, {}, QPoint(300, 300)); });
    QCOMPARE(modals.size(), 0);
    QCOMPARE(itemsOf<DrawnLine>(view.surface().displayList()).size(), std::size_t(51));
    QCOMPARE(itemsOf<DrawnText>(view.surface().displayList()).size(), std::size_t(12));
    QCOMPARE(itemsOf<DrawnCircle>(view.surface().displayList()).size(), std::size_t(1));
    // Each drawing starts on a cleared box: a second click draws the same, not twice as much.
    answerModals([&] { QTest::mouseClick(view.picture(), Qt::LeftButton, {}, QPoint(300, 300)); });
    QCOMPARE(drawnItems(view.surface().displayList()).size(), std::size_t(51 + 12 + 1));
}

void TestForm3::doubleClickOnAFreshPictureDrawsTheFirstLook()
{
    View view;
    QVERIFY(view.open());
    writeWorkFile({"50", "0.5"});
    view.type({"100", "0", "1", "0"});
    // What the window system delivers for a double-click: press, release, press, double-click,
    // release. On the designed platform that is one Click and one DblClick: one drawing.
    const QPoint at(300, 300);
    answerModals([&] {
        QTest::mousePress(view.picture(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(view.picture(), Qt::LeftButton, {}, at);
        QTest::mousePress(view.picture(), Qt::LeftButton, {}, at);
        QMouseEvent doubleClick(QEvent::MouseButtonDblClick, at, view.picture()->mapToGlobal(at),
                                Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view.picture(), &doubleClick);
        QTest::mouseRelease(view.picture(), Qt::LeftButton, {}, at);
    });
    // Thin dotted grid and labels in the standard text colour: the first look, drawn once.
    for (const DrawnLine &line : itemsOf<DrawnLine>(view.surface().displayList()))
        QCOMPARE(line.width, 1);
    for (const DrawnText &text : itemsOf<DrawnText>(view.surface().displayList()))
        QVERIFY(!(text.colour == QColor(0xFF, 0x00, 0x00)));
    QCOMPARE(itemsOf<DrawnCircle>(view.surface().displayList()).size(), std::size_t(1));
}

void TestForm3::printingWithoutDrawingFirstPrintsTheWholeDiagram()
{
    View view;
    QVERIFY(view.open());
    const QString pdf = printToPdf(view);
    writeWorkFile({"0", "0", "100", "1"});
    view.type({"100", "0", "1", "0"});
    // A first page starts with its own settings: 1 dot wide, black ink.
    const Printer &page = view.form->printer();
    const int width = 1;
    const QColor ink(Qt::black);

    const auto modals = view.click(QStringLiteral("Command5"));
    QCOMPARE(modals.size(), 1);
    QCOMPARE(modals[0].text, savedAsPdfMessage(QStringLiteral("相関図"), pdf));
    QCOMPARE(pdfPageCount(pdf), 1);

    // The grid, the labels and the points as on the window, from the page's own settings; then
    // the axes over them, in palette 1 and 3 dots wide, the x axis ending at 8800.
    const std::vector<DrawnLine> lines = itemsOf<DrawnLine>(page.lastPage());
    QCOMPARE(lines.size(), std::size_t(51 + 2));
    verifyGrid(lines, width);
    const DrawnLine xAxis{{960, 7920}, {8800, 7920}, rgbOf(kMajor), 3, LineStyle::Solid};
    const DrawnLine yAxis{{960, 240}, {960, 7920}, rgbOf(kMajor), 3, LineStyle::Solid};
    QCOMPARE(lines[51], xAxis);
    QCOMPARE(lines[52], yAxis);
    QVERIFY(std::holds_alternative<DrawnLine>(drawnItems(page.lastPage()).back()));
    const std::vector<DrawnText> labels = itemsOf<DrawnText>(page.lastPage());
    verifyLabelPlaces(labels);
    QCOMPARE(texts(labels), (QStringList{" 0 ", " 0.2 ", " 0.4 ", " 0.6 ", " 0.8 ", " 1 ", " 0 ",
                                         " 20 ", " 40 ", " 60 ", " 80 ", " 100 "}));
    for (const DrawnText &label : labels)
        QCOMPARE(label.colour, ink);
    const std::vector<DrawnCircle> circles = itemsOf<DrawnCircle>(page.lastPage());
    QCOMPARE(circles.size(), std::size_t(2));
    QCOMPARE(circles[0].centre, QPointF(960, 7920));
    QCOMPARE(circles[1].centre, QPointF(8460, 420));
    QCOMPARE(circles[1].colour, kRed);
    QCOMPARE(circles[1].width, 4);
    // The window is not drawn on.
    QVERIFY(drawnItems(view.surface().displayList()).empty());
}

void TestForm3::printerPageCarriesItsSettingsToTheNextPrint()
{
    View view;
    QVERIFY(view.open());
    printToPdf(view);
    writeWorkFile({"50", "0.5"});
    view.type({"100", "0", "1", "0"});
    view.click(QStringLiteral("Command5"));
    // The axes left the page at width 3 and palette 1: the next print's grid and labels take
    // them, whatever the window has drawn meanwhile.
    view.draw();
    const QString pdf = printToPdf(view);
    view.click(QStringLiteral("Command5"));
    const Printer &page = view.form->printer();
    verifyGrid(itemsOf<DrawnLine>(page.lastPage()), 3);
    for (const DrawnText &label : itemsOf<DrawnText>(page.lastPage()))
        QCOMPARE(label.colour, kMajor);
    QCOMPARE(pdfPageCount(pdf), 1);
}

void TestForm3::inputsThatGiveNoPoints_data()
{
    QTest::addColumn<bool>("print");
    QTest::addColumn<QStringList>("ranges"); // xmax, xmin, ymax, ymin
    QTest::addColumn<QStringList>("pairs");
    QTest::addColumn<QString>("problem"); // empty: none
    QTest::addColumn<int>("labels");      // written on the window

    const QStringList unit = {"100", "0", "1", "0"};
    const QString differ = QStringLiteral("異なる値を入力してください。");
    const QString same = QStringLiteral("%1の最大目盛と最小目盛が同じ値です。") + differ;
    const QString tooLarge = QStringLiteral(
        "ｙの%1の値が大きすぎて扱えません。絶対値が 3.402823E+38 以下の値を入力してください。");
    struct Case
    {
        const char *name;
        QStringList ranges;
        QStringList pairs;
        QString problem;
        int labels;
    };
    const Case cases[] = {
        {"empty work file", unit, {}, {}, 12},
        {"after the exit procedure", unit, {""}, pairMessage({""}), 12},
        {"a value that is no number", unit, {"1", "abc"}, pairMessage({"1", "abc"}), 12},
        {"a last x without its y", unit, {"1", "2", "3"}, pairMessage({"1", "2", "3"}), 12},
        {"xmax equals xmin", {"5", "5", "1", "0"}, {"5", "0.5"}, same.arg(QStringLiteral("χ")), 12},
        {"ymax equals ymin",
         {"100", "0", "0.5", "0.5"},
         {"5", "0.5"},
         same.arg(QStringLiteral("ｙ")),
         12},
        // Two singles that widen to the same 7-digit value would divide by zero all the same.
        {"y values equal in 7 digits",
         {"100", "0", "16777218", "16777216"},
         {"5", "5"},
         same.arg(QStringLiteral("ｙ")),
         12},
        {"all boxes empty, with pairs",
         {"", "", "", ""},
         {"1", "1"},
         QStringLiteral("χとｙのどちらも、最大目盛と最小目盛が同じ値です。それぞれ") + differ,
         12},
        {"all boxes empty, without pairs", {"", "", "", ""}, {}, {}, 12},
        {"ymax beyond the single range",
         {"100", "0", "1E39", "0"},
         {"5", "0.5"},
         tooLarge.arg(QStringLiteral("最大目盛")),
         6},
        {"ymin beyond the single range",
         {"100", "0", "1", "-4E38"},
         {},
         tooLarge.arg(QStringLiteral("最小目盛")),
         6},
    };
    for (const bool print : {false, true}) {
        for (const Case &c : cases)
            QTest::addRow("%s: %s", print ? "print" : "window", c.name)
                << print << c.ranges << c.pairs << c.problem << c.labels;
    }
}

void TestForm3::inputsThatGiveNoPoints()
{
    QFETCH(bool, print);
    QFETCH(QStringList, ranges);
    QFETCH(QStringList, pairs);
    QFETCH(QString, problem);
    QFETCH(int, labels);
    View view;
    QVERIFY(view.open());
    const QString pdf = printToPdf(view);
    writeWorkFile(pairs);
    view.type({ranges[0], ranges[1], ranges[2], ranges[3]});
    const Drawn surface = print ? Drawn(view.form->printer()) : Drawn(view.surface());

    std::size_t linesWhileShown = 0;
    std::size_t textsWhileShown = 0;
    const auto modals =
        view.click(print ? QStringLiteral("Command5") : QStringLiteral("Command1"), [&](QWidget *) {
            linesWhileShown = itemsOf<DrawnLine>(surface.displayList()).size();
            textsWhileShown = itemsOf<DrawnText>(surface.displayList()).size();
        });
    QStringList shown;
    for (const ModalWindow &modal : modals)
        shown.append(modal.text);

    if (print) {
        // A print that could show no point takes no paper; the others print the whole page.
        if (!problem.isEmpty()) {
            QCOMPARE(shown, QStringList{problem + soukan::test::shown(diagramNotPrintedNote())});
            QVERIFY(!QFile::exists(pdf));
            return;
        }
        QCOMPARE(shown, QStringList{savedAsPdfMessage(QStringLiteral("相関図"), pdf)});
        QCOMPARE(pdfPageCount(pdf), 1);
        QCOMPARE(itemsOf<DrawnLine>(surface.displayList()).size(), std::size_t(51 + 2));
        QCOMPARE(itemsOf<DrawnText>(surface.displayList()).size(), std::size_t(12));
        QVERIFY(itemsOf<DrawnCircle>(surface.displayList()).empty());
        return;
    }

    if (problem.isEmpty()) {
        QCOMPARE(shown, QStringList());
    } else {
        const QString consequence = soukan::test::shown(diagramNotDrawnNote(true, labels == 12));
        QCOMPARE(shown, QStringList{problem + consequence});
        // The grid and the labels are on the window while the message shows.
        QCOMPARE(linesWhileShown, std::size_t(51));
        QCOMPARE(textsWhileShown, std::size_t(labels));
    }
    QCOMPARE(itemsOf<DrawnLine>(surface.displayList()).size(), std::size_t(51));
    QCOMPARE(itemsOf<DrawnText>(surface.displayList()).size(), std::size_t(labels));
    // The x labels are always there; without the y labels they come first.
    QCOMPARE(itemsOf<DrawnText>(surface.displayList()).front().position,
             labels == 12 ? QPointF(150, 7850) : QPointF(800, 8000));
    QVERIFY(itemsOf<DrawnCircle>(surface.displayList()).empty());
    QCOMPARE(countPixels(view.picture()->drawingImage(), QRect(0, 0, 607, 567),
                         [](QColor c) { return c.rgb() == kRed.rgb(); }),
             0);
    // No point was drawn, so the next drawing still has the first look.
    answerModals([&] { view.draw(); });
    verifyGrid(itemsOf<DrawnLine>(view.surface().displayList()), 1);
}

void TestForm3::testWindowOpensOverTheViewAndLeavesIt()
{
    View view;
    QVERIFY(view.open());
    writeWorkFile({"1", "2", "2", "4", "3", "5"});
    view.type({"5", "0", "5", "0"});
    view.draw();
    const QImage before = view.picture()->drawingImage();
    const auto drawnBefore = drawnItems(view.surface().displayList());

    bool modalOverForm3 = false;
    const auto modals = view.click(QStringLiteral("Command2"), [&](QWidget *window) {
        modalOverForm3 = window->isModal() && window->parentWidget() == view.form.get();
    });
    QCOMPARE(modals.size(), 1);
    QCOMPARE(modals[0].objectName, QStringLiteral("Form4"));
    QCOMPARE(modals[0].title, QStringLiteral("相関関係の検定結果の表示"));
    QVERIFY(modalOverForm3);
    // Back in the view: the diagram, the boxes and the work file as they were.
    QVERIFY(drawnItems(view.surface().displayList()) == drawnBefore);
    QCOMPARE(view.picture()->drawingImage(), before);
    QCOMPARE(view.child<QPlainTextEdit>("xxmax")->toPlainText(), QStringLiteral("5"));
    QCOMPARE(readWorkFile(), crlfLines({"1", "2", "2", "4", "3", "5"}));
    QTRY_COMPARE(view.form->findChildren<QDialog *>().size(), 0);
}

void TestForm3::exitCommandRunsTheExitProcedure()
{
    View view;
    QVERIFY(view.open());
    writeWorkFile({"1", "2"});
    QCOMPARE(view.click(QStringLiteral("Command4")).size(), 0);
    QCOMPARE(view.quits, 1);
    // The procedure itself resets the work file; the window only hands over to it.
    QCOMPARE(readWorkFile(), crlfLines({"1", "2"}));
}

void TestForm3::typicalRoadFromDataEntryToVerdict()
{
    TemporaryCurrentDir dir;
    int quits = 0;
    Form1 entry([&] { ++quits; });
    QVERIFY(showActive(entry));
    // x = 1 ... 5, y = 2, 4, ... 10: r = 1, significant at 5 % only (five pairs).
    const QStringList typed = {"1", "2", "2", "4", "3", "6", "4", "8", "5", "10"};
    for (int i = 0; i < typed.size(); ++i) {
        auto *box = control<QLineEdit>(entry, QStringLiteral("Text1(%1)").arg(i));
        box->setFocus();
        QTest::keyClicks(box, typed[i]);
    }
    QStringList gridBefore;
    for (int i = 0; i < static_cast<int>(kGridBoxes); ++i)
        gridBefore.append(control<QLineEdit>(entry, QStringLiteral("Text1(%1)").arg(i))->text());

    bool viewSeen = false;
    bool testSeen = false;
    std::size_t circles = 0;
    QStringList report;
    bool fivePercentPicture = false;
    QList<ModalWindow> testModals;
    const auto inspectView = [&](QWidget *view) {
        if (view->objectName() != QLatin1String("Form3"))
            return;
        viewSeen = true;
        QVERIFY(activate(*view));
        auto *xxmax = control<QPlainTextEdit>(*view, QStringLiteral("xxmax"));
        const std::pair<QWidget *, QString> ranges[] = {
            {xxmax, QStringLiteral("5")},
            {control(*view, QStringLiteral("xxmin")), QStringLiteral("0")},
            {control(*view, QStringLiteral("yymax")), QStringLiteral("10")},
            {control(*view, QStringLiteral("yymin")), QStringLiteral("0")},
        };
        xxmax->setFocus();
        for (const auto &[box, text] : ranges) {
            QTest::keyClicks(box, text);
            QTest::keyClick(box, Qt::Key_Tab);
        }
        const auto *picture = control<PictureBox>(*view, QStringLiteral("Picture1"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_H, Qt::AltModifier);
        QVERIFY(QTest::qWaitFor(
            [&] { return !itemsOf<DrawnCircle>(picture->surface().displayList()).empty(); }));
        circles = itemsOf<DrawnCircle>(picture->surface().displayList()).size();

        testModals = answerModals(
            [&] {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_K, Qt::AltModifier);
                (void)QTest::qWaitFor([&] { return testSeen; });
            },
            [&](QWidget *test) {
                testSeen = true;
                QVERIFY(activate(*test));
                auto *start = control<QPushButton>(*test, QStringLiteral("Command1"));
                QVERIFY2(start, "Form4 has no Command1");
                QCOMPARE(start->text(), QStringLiteral("計算開始(&K)"));
                QTest::mouseClick(start, Qt::LeftButton);
                const auto *reportBox = control<PictureBox>(*test, QStringLiteral("Picture1"));
                const auto *verdict = control<PictureBox>(*test, QStringLiteral("Picture2"));
                const auto *store = control<PictureBox>(*test, QStringLiteral("Picture4"));
                QVERIFY(reportBox && verdict && store);
                report = texts(itemsOf<DrawnText>(reportBox->surface().displayList()));
                fivePercentPicture = store->picture() && verdict->picture() == store->picture();
            });
    };
    const auto modals = answerModals(
        [&] {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::AltModifier);
            (void)QTest::qWaitFor([&] { return viewSeen; });
        },
        inspectView);

    QCOMPARE(modals.size(), 1);
    QCOMPARE(modals[0].title, QStringLiteral("相関図を作成する"));
    QCOMPARE(circles, std::size_t(5));
    QCOMPARE(testModals.size(), 1);
    QCOMPARE(testModals[0].objectName, QStringLiteral("Form4"));
    QVERIFY2(report.contains(QStringLiteral("対立仮説  H1 を採択する")),
             qPrintable(report.join('|')));
    QVERIFY(report.contains(QStringLiteral("（　危険率　５％）")));
    QVERIFY(report.contains(QStringLiteral("つまり　ｘ と ｙ の間に相関関係がある")));
    QVERIFY(fivePercentPicture);

    // Both windows closed by their frames: the data entry window as it was, the work file as
    // it wrote it.
    QTRY_VERIFY(QApplication::activeModalWidget() == nullptr);
    QStringList gridAfter;
    for (int i = 0; i < static_cast<int>(kGridBoxes); ++i)
        gridAfter.append(control<QLineEdit>(entry, QStringLiteral("Text1(%1)").arg(i))->text());
    QCOMPARE(gridAfter, gridBefore);
    QCOMPARE(readWorkFile(), crlfLines(typed));
    QCOMPARE(quits, 0);
    QVERIFY(entry.isVisible());
}

// Every row of the window's table as a widget, and a few figures of the design read by hand, so
// that a wrong row is caught too.
void TestForm3::builtAsItsTable()
{
    View view;
    QVERIFY(view.open());
    QWidget *window = view.form.get();
    checkBuiltAsTable(window, form3Table());
    if (QTest::currentTestFailed())
        return;
    checkDesignedFigures(window,
                         {
                             {"", 0, 0, 11730, 8370},
                             {"Picture1", 2760, 0, 9135, 8535},
                             {"Command5", 240, 5760, 2295, 495, QStringLiteral("相関図印刷(&P)")},
                             {"xxmax", 1680, 2520, 855, 270},
                         });
}

QTEST_MAIN(TestForm3)
#include "test_form3.moc"
