// The data entry window driven as a user drives it: layout, keys, the grid and its files.
#include "data/grid.h"
#include "support/widget_test_support.h"
#include "support/window_table_check.h"
#include "ui/dir_list_box.h"
#include "ui/drive_list_box.h"
#include "ui/file_list_box.h"
#include "ui/form1.h"
#include "views/window_tables.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <cstdlib>
#include <memory>

using namespace soukan;
using namespace soukan::test;

namespace {

// The four texts and the bytes below must stay in step: tests put these into boxes 0 to 3 and
// compare the written file with kExampleBytes, in which each text is followed by CR LF.
const QString kExample[] = {QStringLiteral("12.5"), QStringLiteral("3"), QStringLiteral("-4"),
                            QStringLiteral("0.25")};
// The pairs (12.5, 3) and (-4, 0.25) as a file: 19 bytes.
const QByteArray kExampleBytes("12.5\r\n3\r\n-4\r\n0.25\r\n");

// Counts from 1, so numbered(3) gives "1", "2", "3" and numbered(2, "old") gives "old1", "old2".
// No text repeats, so a box that received its neighbour's line shows up in a comparison.
QStringList numbered(int count, const QString &prefix = QString())
{
    QStringList lines;
    for (int i = 0; i < count; ++i)
        lines.append(prefix + QString::number(i + 1));
    return lines;
}

// One start of the application in a fresh current directory.
struct Session
{
    // Declared before form, because members are destroyed in reverse order: the form goes first,
    // while its directory and the quit counter that its callback uses still exist.
    TemporaryCurrentDir dir;
    // Raised by the callback handed to Form1, so a test can see that the window asked to quit
    // without the test process ending.
    int quits = 0;
    std::unique_ptr<Form1> form;
    // The windows that opened while the form was being constructed. They are kept apart from the
    // lists returned by click(), so a message at start-up never counts as the answer to a button.
    QList<ModalWindow> startModals;

    void start()
    {
        // The constructor reads the work file and may open a message box, so it has to run inside
        // answerModals or the test would wait for a user. The callback holds this Session's
        // address, so the Session must not be moved while the form lives.
        startModals = answerModals([this] { form = std::make_unique<Form1>([this] { ++quits; }); });
    }
    // For tests that send keys or mouse clicks, look at the focus or grab pixels. Tests that only
    // read properties, such as geometry or captions, use start() alone. The result must be
    // verified, since key events depend on an active window.
    bool startShown()
    {
        start();
        return showActive(*form);
    }

    // Boxes count from 0 and alternate x and y: pair n has its x in box 2n - 2 and its y in box 2n
    // - 1. DATA3, for example, is boxes 4 and 5.
    QLineEdit *box(int i) const
    {
        return control<QLineEdit>(*form, QStringLiteral("Text1(%1)").arg(i));
    }
    QLineEdit *fileName() const
    {
        return control<QLineEdit>(*form, QStringLiteral("txtTargetFile"));
    }
    DirListBox *dir1() const { return control<DirListBox>(*form, QStringLiteral("Dir1")); }
    DriveListBox *drive1() const { return control<DriveListBox>(*form, QStringLiteral("Drive1")); }
    FileListBox *file1() const { return control<FileListBox>(*form, QStringLiteral("File1")); }

    // Returns kGridBoxes texts whatever the grid holds, with an empty string for an empty box. A
    // shorter expected list therefore has to go through padded() before it is compared.
    QStringList grid() const
    {
        QStringList texts;
        for (int i = 0; i < static_cast<int>(kGridBoxes); ++i)
            texts.append(box(i)->text());
        return texts;
    }
    // Writes to each box, not only to those the list covers: boxes past its end are emptied, so
    // nothing from an earlier call or from the work file remains. Texts beyond the last box are
    // ignored.
    void setGrid(const QStringList &texts) const
    {
        for (int i = 0; i < static_cast<int>(kGridBoxes); ++i)
            box(i)->setText(i < texts.size() ? texts[i] : QString());
    }

    // Returns the windows that the click opened; an empty list means that the command finished
    // without a message or a view. The optional inspect function receives such a window while it
    // is still open, for checks that would be too late after it closes.
    QList<ModalWindow> click(const QString &button,
                             const std::function<void(QWidget *)> &inspect = {}) const
    {
        return answerModals(
            [&] { QTest::mouseClick(control<QPushButton>(*form, button), Qt::LeftButton); },
            inspect);
    }
};

// Fills a list up to the length that grid() returns. {"1", "2"} becomes those two texts and 118
// empty ones, so a comparison also proves that the remaining boxes are empty.
QStringList padded(QStringList texts)
{
    while (texts.size() < static_cast<int>(kGridBoxes))
        texts.append(QString());
    return texts;
}

// Keeps the order of the rows, so comparing the result checks the sorting of a list as well as its
// contents.
QStringList itemTexts(const QListWidget *list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts.append(list->item(i)->text());
    return texts;
}

// The directory list shows the folders of the path from the root down and then the subfolders, so
// a name can occur twice. The last match is the deepest one, which is the one the tests mean.
// Gives null when nothing matches.
QListWidgetItem *itemNamed(QListWidget *list, const QString &text)
{
    const auto found = list->findItems(text, Qt::MatchExactly);
    return found.isEmpty() ? nullptr : found.last();
}

// visualItemRect answers in viewport coordinates, so the events go to the viewport and not to the
// list widget itself. The item must belong to the list as it stands now, because opening a folder
// changes the rows.
void doubleClickItem(QListWidget *list, QListWidgetItem *item)
{
    const QPoint centre = list->visualItemRect(item).center();
    // A double-click starts with a press and release, as a real one does.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, centre);
}

} // namespace

// QtTest runs the private slots in the order declared here. A slot ending in _data supplies rows
// to the test of the same name, which then runs once for each row. Tests that need a window make
// their own Session, so none depends on what another left behind.
class TestForm1 : public QObject
{
    Q_OBJECT
private slots:
    // Runs first although it is defined last, since the declaration order counts.
    void builtAsItsTable();
    void layout_data();
    void layout();
    void labelsShowTheirCaptionsInTheirColours_data();
    void labelsShowTheirCaptionsInTheirColours();
    void panelsArePaintedBeneathTheControls();
    void buttonsAndBoxesAsDesigned();
    void focusStartsOnCommand1AndTabFollowsTheDesignedOrder();
    void accessKeysPressTheButtons_data();
    void accessKeysPressTheButtons();
    void viewCommandsWriteTheWorkFileThenOpenTheView_data();
    void viewCommandsWriteTheWorkFileThenOpenTheView();
    void startUpLoadsTheWorkFile_data();
    void startUpLoadsTheWorkFile();
    void loadingReplacesTheDataSet();
    void loadingMoreThan120LinesKeepsTheFirst120();
    void unreadableFileLeavesTheGrid_data();
    void unreadableFileLeavesTheGrid();
    void savingTwiceAppendsTheDataSetTwice();
    void failedSaveKeepsTheFile_data();
    void failedSaveKeepsTheFile();
    void characterTheFileCannotHoldStopsTheWrite_data();
    void characterTheFileCannotHoldStopsTheWrite();
    void failedWorkFileWriteOpensNoView();
    void clearEmptiesEveryBoxAndTheFileName();
    void dataFilePathJoinsFolderAndTypedName_data();
    void dataFilePathJoinsFolderAndTypedName();
    void directoryListBrowsesWithoutMovingTheWorkFile();
    void folderThatCannotBeOpenedLeavesTheLists();
    void driveChangeOpensTheDriveRoot();
    void driveThatCannotBeReadLeavesTheLists();
    void driveListStartsWithTheRoot();
};

// Positions and sizes are in twips, 15 to a pixel, and each figure here is a multiple of 15, so
// the division in layout() loses nothing. Shape3 at (4920, 120), 6495 by 8655, becomes (328, 8),
// 433 by 577 pixels.
void TestForm1::layout_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("twips");

    const auto row = [](const QString &name, int left, int top, int width, int height) {
        QTest::newRow(qPrintable(name)) << name << QRect(left, top, width, height);
    };
    row(QStringLiteral("Shape3"), 4920, 120, 6495, 8655);
    row(QStringLiteral("Shape2"), 120, 2040, 4695, 3495);
    row(QStringLiteral("Shape1"), 120, 5760, 4695, 2655);
    row(QStringLiteral("Label1"), 360, 240, 4215, 1575);
    row(QStringLiteral("Label3"), 600, 2160, 3975, 495);
    row(QStringLiteral("Label4"), 480, 2760, 1095, 375);
    row(QStringLiteral("Label2"), 480, 5880, 3495, 495);
    row(QStringLiteral("Label7"), 5160, 8160, 6135, 255);
    row(QStringLiteral("Label6(0)"), 6000, 480, 855, 375);
    row(QStringLiteral("Label6(1)"), 6840, 480, 855, 375);
    row(QStringLiteral("Label6(2)"), 9120, 480, 855, 375);
    row(QStringLiteral("Label6(3)"), 9960, 480, 855, 375);
    row(QStringLiteral("txtTargetFile"), 1440, 2640, 2535, 375);
    row(QStringLiteral("Drive1"), 480, 3240, 1935, 300);
    row(QStringLiteral("Dir1"), 2520, 3240, 1935, 930);
    row(QStringLiteral("File1"), 2520, 4200, 2175, 1170);
    row(QStringLiteral("Command4"), 360, 4080, 2055, 375);
    row(QStringLiteral("Command5"), 360, 4560, 2055, 375);
    row(QStringLiteral("Command6"), 360, 5040, 2055, 375);
    row(QStringLiteral("Command1"), 240, 6480, 2535, 495);
    row(QStringLiteral("Command3"), 240, 7080, 2535, 495);
    row(QStringLiteral("Command2"), 240, 7680, 1215, 495);
    // The 60 pairs stand in two blocks of 30 rows. Pair 31 gives (31 - 1) % 30 = 0 and so starts
    // again at top 840 in the right-hand block; pair 60 ends at 840 + 240 * 29 = 7800 with
    // Text1(118) and Text1(119). Labels count from 0, so pair 1 belongs to Label5(0).
    for (int pair = 1; pair <= 60; ++pair) {
        const int top = 840 + 240 * ((pair - 1) % 30);
        const bool first = pair <= 30;
        row(QStringLiteral("Label5(%1)").arg(pair - 1), first ? 5160 : 8280, top, 855, 255);
        row(QStringLiteral("Text1(%1)").arg(2 * pair - 2), first ? 6000 : 9120, top, 855, 270);
        row(QStringLiteral("Text1(%1)").arg(2 * pair - 1), first ? 6840 : 9960, top, 855, 270);
    }
}

void TestForm1::layout()
{
    QFETCH(QString, name);
    QFETCH(QRect, twips);
    Session session;
    session.start();
    // The designed 11880 by 8595 twips divided by 15. Equal minimum and maximum sizes mean that
    // the user cannot resize the window, which the fixed positions of the controls rely on.
    QCOMPARE(session.form->size(), QSize(792, 573));
    QCOMPARE(session.form->minimumSize(), session.form->maximumSize());
    const QWidget *widget = control(*session.form, name);
    QVERIFY2(widget, qPrintable(name));
    // geometry() is relative to the parent and is not clipped by it. Shape3 may therefore reach
    // down to pixel row 584 although the window has only 573 rows.
    QCOMPARE(widget->geometry(),
             QRect(twips.left() / 15, twips.top() / 15, twips.width() / 15, twips.height() / 15));
}

// For the two label arrays only the first and last elements are listed, which is where a wrong
// index would show: Label5(0) must read DATA1 and Label5(59) DATA60. The italic column has no
// effect in a row whose points are 0.
void TestForm1::labelsShowTheirCaptionsInTheirColours_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<qreal>("points"); // 0: the platform's default font
    QTest::addColumn<bool>("italic");
    QTest::addColumn<QColor>("text");
    QTest::addColumn<QColor>("background");
    QTest::addColumn<bool>("bordered");

    const QColor grid(0x00, 0x40, 0x40);
    QTest::newRow("Label1") << "Label1" << QStringLiteral("相関図（表）\u3000と相関関係") << 36.0
                            << false << QColor(0xC0, 0x00, 0x00) << QColor(0xFF, 0xC0, 0xC0)
                            << true;
    QTest::newRow("Label3") << "Label3" << QStringLiteral("データの入力・保存") << 18.0 << false
                            << QColor(0x80, 0x00, 0x80) << QColor(0xFF, 0x80, 0xFF) << false;
    QTest::newRow("Label4") << "Label4" << QStringLiteral("ファイル名：") << 0.0 << false
                            << QColor(Qt::black) << QColor(0xFF, 0x80, 0xFF) << false;
    QTest::newRow("Label2") << "Label2" << QStringLiteral("データ入力後に選択") << 18.0 << false
                            << QColor(0x00, 0x00, 0x80) << QColor(0xFF, 0xC0, 0x80) << false;
    QTest::newRow("Label6(0)") << "Label6(0)" << QStringLiteral("\u03C7") << 11.25 << false
                               << QColor(0xFF, 0xFF, 0x00) << grid << true;
    QTest::newRow("Label6(3)") << "Label6(3)" << QStringLiteral("\uFF59") << 11.25 << false
                               << QColor(0xFF, 0xFF, 0x00) << grid << true;
    QTest::newRow("Label5(0)") << "Label5(0)" << QStringLiteral("DATA1") << 9.75 << true
                               << QColor(0x00, 0xC0, 0xC0) << grid << true;
    QTest::newRow("Label5(59)") << "Label5(59)" << QStringLiteral("DATA60") << 9.75 << true
                                << QColor(0x00, 0xC0, 0xC0) << grid << true;
    QTest::newRow("Label7") << "Label7"
                            << QStringLiteral(
                                   "数値を入力後、TABキーを押すと次の入力ボックスに移動できる")
                            << 9.75 << false << QColor(0xC0, 0xFF, 0xFF) << QColor(0x00, 0x80, 0x80)
                            << false;
}

void TestForm1::labelsShowTheirCaptionsInTheirColours()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(qreal, points);
    QFETCH(bool, italic);
    QFETCH(QColor, text);
    QFETCH(QColor, background);
    QFETCH(bool, bordered);
    Session session;
    QVERIFY(session.startShown());
    auto *label = control<QLabel>(*session.form, name);
    QVERIFY(label);
    QCOMPARE(label->text(), caption);
    QCOMPARE(label->focusPolicy(), Qt::NoFocus);
    // A label with a designed font is compared attribute by attribute. One without must carry
    // exactly the form's font, which shows that nobody set a font on it by accident.
    if (points > 0) {
        QCOMPARE(label->font().family(), QStringLiteral("ＭＳ Ｐゴシック"));
        QCOMPARE(label->font().pointSizeF(), points);
        QVERIFY(label->font().bold());
        QCOMPARE(label->font().italic(), italic);
    } else {
        QCOMPARE(label->font(), session.form->font());
    }

    const QImage image = label->grab().toImage();
    // Two pixels in from the right and bottom edges lies inside a 1-pixel border and clear of the
    // caption, so this pixel shows the plain background. The last column at half height, checked
    // after it, is the border itself, or background where there is none.
    const QPoint corner(image.width() - 2, image.height() - 2);
    QCOMPARE(image.pixelColor(corner), background);
    QCOMPARE(image.pixelColor(image.width() - 1, image.height() / 2),
             bordered ? QColor(Qt::black) : background);
    // Thin glyphs are smoothed into the background and may never reach the exact colour.
    const auto near = [](const QColor &a, const QColor &b) {
        // The tolerance of 0x30 per channel must stay below the distance between text and
        // background, or the background alone would pass. In each row at least one channel differs
        // by more: for Label5 green is C0 in the text and 40 in the background. The black borders
        // are as far from the text colours of their labels.
        return std::abs(a.red() - b.red()) <= 0x30 && std::abs(a.green() - b.green()) <= 0x30 &&
               std::abs(a.blue() - b.blue()) <= 0x30;
    };
    bool textColourSeen = false;
    for (int y = 0; y < image.height() && !textColourSeen; ++y)
        for (int x = 0; x < image.width() && !textColourSeen; ++x)
            textColourSeen = near(image.pixelColor(x, y), text);
    QVERIFY2(textColourSeen, "no pixel of the text colour");
}

// The probe points are pixels of the window, worked out from the twips in layout_data(). They are
// chosen in gaps between controls, so moving a control or a panel means choosing them again.
void TestForm1::panelsArePaintedBeneathTheControls()
{
    Session session;
    QVERIFY(session.startShown());
    const QImage image = session.form->grab().toImage();
    const auto colourAt = [&](int x, int y) { return image.pixelColor(x, y); };

    QCOMPARE(colourAt(2, 2), QColor(0xFF, 0xFF, 0xC0)); // the window
    // Right of Shape3, whose last column is 328 + 433 - 1 = 760, so the window's own colour must
    // show here.
    QCOMPARE(colourAt(780, 300), QColor(0xFF, 0xFF, 0xC0));
    // Shape3: teal with a 1-pixel black border; its lower border lies below the window.
    QCOMPARE(colourAt(328, 300), QColor(Qt::black));
    QCOMPARE(colourAt(329, 300), QColor(0x00, 0x80, 0x80));
    QCOMPARE(colourAt(760, 300), QColor(Qt::black));
    QCOMPARE(colourAt(540, 572), QColor(0x00, 0x80, 0x80));
    // Shape2: a 3-pixel border #C000C0 round #FF80FF, beneath Label3 and the buttons.
    for (int x = 8; x < 11; ++x)
        QCOMPARE(colourAt(x, 250), QColor(0xC0, 0x00, 0xC0));
    // Shape2 starts at x = 8 and has a 3-pixel border, so x = 11 is the first filled column. It
    // ends at row 136 + 233 - 1 = 368, so rows 366 to 368 are border and 365 is fill. At x = 160
    // that row lies just below Command6, which ends at row 360.
    QCOMPARE(colourAt(11, 250), QColor(0xFF, 0x80, 0xFF));
    QCOMPARE(colourAt(160, 367), QColor(0xC0, 0x00, 0xC0));
    QCOMPARE(colourAt(160, 365), QColor(0xFF, 0x80, 0xFF));
    // Shape1: a 4-pixel border #C04000 round #FFC080.
    for (int x = 8; x < 12; ++x)
        QCOMPARE(colourAt(x, 470), QColor(0xC0, 0x40, 0x00));
    // Shape1 also starts at x = 8, but its border takes 4 pixels, so the fill begins at 12. Row
    // 470 falls in the gap between Command1, which ends at row 464, and Command3, which begins at
    // 472.
    QCOMPARE(colourAt(12, 470), QColor(0xFF, 0xC0, 0x80));
    QCOMPARE(colourAt(200, 470), QColor(0xFF, 0xC0, 0x80));
    // The corners are rounded: the window shows through outside the curve.
    QCOMPARE(colourAt(9, 137), QColor(0xFF, 0xFF, 0xC0));
    // One pixel in from the lower left corner of Shape1, (8, 560). With square corners both this
    // point and the one before it would show a border colour.
    QCOMPARE(colourAt(9, 559), QColor(0xFF, 0xFF, 0xC0));
    // The controls lie in front: Label7 on Shape3, a grid box on Shape3.
    QCOMPARE(colourAt(750, 550), QColor(0x00, 0x80, 0x80));
    // Box 0 covers x from 400 to 456 and y from 56 to 73, so this point is inside it. The expected
    // colour comes from the box's palette because it depends on the platform's style.
    QCOMPARE(colourAt(430, 65), session.box(0)->palette().color(QPalette::Base));
}

void TestForm1::buttonsAndBoxesAsDesigned()
{
    Session session;
    session.start();
    // text() returns the caption with its ampersand, which marks the access key: "(&Z)" makes
    // Alt+Z press Command1. A changed letter here needs the same change in
    // accessKeysPressTheButtons_data().
    const std::pair<const char *, QString> captions[] = {
        {"Command1", QStringLiteral("相関図と相関検定(&Z)")},
        {"Command3", QStringLiteral("相関表と相関検定(&H)")},
        {"Command2", QStringLiteral("終了(&E)")},
        {"Command4", QStringLiteral("データ新規入力(&I)")},
        {"Command5", QStringLiteral("データ読み込み(&R)")},
        {"Command6", QStringLiteral("データ保存(&S)")},
    };
    for (const auto &[name, caption] : captions)
        QCOMPARE(control<QPushButton>(*session.form, QString::fromLatin1(name))->text(), caption);
    QCOMPARE(session.form->windowTitle(),
             QStringLiteral("相関図と相関表を作図して相関関係を検定する"));

    // The grid boxes ask the input method for single-byte input; the file name box does not.
    for (int i = 0; i < static_cast<int>(kGridBoxes); ++i) {
        // The hints are asked for in the way an input method asks, through inputMethodQuery, so
        // the test sees what reaches the input method and not just a stored property.
        const auto hints =
            Qt::InputMethodHints(session.box(i)->inputMethodQuery(Qt::ImHints).toInt());
        QVERIFY2(hints.testFlag(Qt::ImhPreferLatin), qPrintable(session.box(i)->objectName()));
        QCOMPARE(session.box(i)->text(), QString());
    }
    const auto fileHints =
        Qt::InputMethodHints(session.fileName()->inputMethodQuery(Qt::ImHints).toInt());
    QVERIFY(!fileHints.testFlag(Qt::ImhPreferLatin));
}

void TestForm1::focusStartsOnCommand1AndTabFollowsTheDesignedOrder()
{
    Session session;
    QVERIFY(session.startShown());
    // Ten controls, the 120 grid boxes and Command1 again: 131 names, reached with 130 presses of
    // Tab. The repeated Command1 proves that the order closes into a ring and that no further
    // control takes the focus.
    QStringList expected = {"Command1", "Command2", "Command3", "Drive1",   "Dir1",
                            "File1",    "Command4", "Command5", "Command6", "txtTargetFile"};
    for (int i = 0; i < static_cast<int>(kGridBoxes); ++i)
        expected.append(QStringLiteral("Text1(%1)").arg(i));
    expected.append(QStringLiteral("Command1"));

    // The window system may deliver the focus a little after the window is shown, so this waits
    // for it. Without the wait the next line could use a null focus widget.
    QTRY_VERIFY(QApplication::focusWidget());
    QStringList walked = {QApplication::focusWidget()->objectName()};
    for (int step = 1; step < expected.size(); ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        walked.append(QApplication::focusWidget()->objectName());
    }
    QCOMPARE(walked, expected);
    // Across the blocks: y of pair 30 leads to x of pair 31.
    QCOMPARE(walked.indexOf("Text1(60)"), walked.indexOf("Text1(59)") + 1);

    // The walk ended on Command1, so one step back must wrap round to the last grid box and a
    // second step must reach the one before it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Text1(119)"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Text1(118)"));
}

void TestForm1::accessKeysPressTheButtons_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("button");
    QTest::newRow("Alt+Z") << int(Qt::Key_Z) << "Command1";
    QTest::newRow("Alt+H") << int(Qt::Key_H) << "Command3";
    QTest::newRow("Alt+E") << int(Qt::Key_E) << "Command2";
    QTest::newRow("Alt+I") << int(Qt::Key_I) << "Command4";
    QTest::newRow("Alt+R") << int(Qt::Key_R) << "Command5";
    QTest::newRow("Alt+S") << int(Qt::Key_S) << "Command6";
}

void TestForm1::accessKeysPressTheButtons()
{
    QFETCH(int, key);
    QFETCH(QString, button);
    Session session;
    QVERIFY(session.startShown());
    // A file name and one pair of values are filled in so that loading and saving get past the
    // empty file name message. No data.txt exists in the fresh directory, so Alt+R ends in a
    // message, which answerModals closes.
    session.fileName()->setText(QStringLiteral("data.txt"));
    session.setGrid({kExample[0], kExample[1]});
    // Has to be connected before the key is pressed, or the click would be missed. It counts
    // clicked, so it proves the whole way from the key to the button's action.
    QSignalSpy pressed(control<QPushButton>(*session.form, button), &QPushButton::clicked);
    // From a grid box, as a user who has just typed a value.
    session.box(1)->setFocus();
    // A button pressed by its access key clicks after a short animation.
    answerModals([&] {
        // The key and the wait are both inside answerModals, because the click comes later and may
        // open a modal window at that point. The result of the wait can be dropped: after a
        // time-out the count is still 0 and the comparison below fails.
        QTest::keyClick(session.box(1), Qt::Key(key), Qt::AltModifier);
        (void)QTest::qWaitFor([&] { return pressed.count() > 0; });
    });
    QCOMPARE(pressed.count(), 1);
    // Only Command2 may call the quit callback, and only once; the other five keys must leave the
    // counter at 0.
    QCOMPARE(session.quits, button == QLatin1String("Command2") ? 1 : 0);
}

// The rows spell out the rule for the work file: texts are written in box order, one per line
// ended by CR LF, up to the first box whose text is empty. Neither complete pairs nor numbers are
// required, so three values or "abc" are written as they stand.
void TestForm1::viewCommandsWriteTheWorkFileThenOpenTheView_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("grid");
    QTest::addColumn<QByteArray>("workFile");
    QTest::addColumn<QString>("title");

    const QString scatter = QStringLiteral("相関図を作成する");
    const QString table = QStringLiteral("相関表を作る");
    QTest::newRow("empty grid: zero bytes")
        << "Command1" << QStringList() << QByteArray() << scatter;
    QTest::newRow("the 19-byte example")
        << "Command1" << QStringList(std::begin(kExample), std::end(kExample)) << kExampleBytes
        << scatter;
    // Box 3 is empty, so writing stops in the middle of the second pair: three lines come out, and
    // "5" and "6" are left out although they form a pair.
    QTest::newRow("stops at the first empty box")
        << "Command3" << QStringList{"1", "2", "3", "", "5", "6"} << QByteArray("1\r\n2\r\n3\r\n")
        << table;
    QTest::newRow("empty Text1(0) hides the rest")
        << "Command3" << QStringList{"", "2", "3", "4"} << QByteArray() << table;
    QTest::newRow("a blanks-only box is not empty")
        << "Command1" << QStringList{"1", "  ", "3"} << QByteArray("1\r\n  \r\n3\r\n") << scatter;
    // The file is in CP932, where the two full-width digits take two bytes each: 82 50 and 82 51.
    // They are not turned into ASCII digits, and the blanks round 1.5 stay.
    QTest::newRow("text exactly as typed")
        << "Command1" << QStringList{" 1.5 ", "abc", "１２"}
        << QByteArray(" 1.5 \r\nabc\r\n\x82\x50\x82\x51\r\n") << scatter;
    QTest::newRow("all 120 boxes")
        << "Command3" << numbered(120) << crlfLines(numbered(120)) << table;
}

void TestForm1::viewCommandsWriteTheWorkFileThenOpenTheView()
{
    QFETCH(QString, command);
    QFETCH(QStringList, grid);
    QFETCH(QByteArray, workFile);
    QFETCH(QString, title);
    Session session;
    // Written after the Session has entered its directory and before the form reads it. The old
    // file has other contents in each row, so a command that appended to it or did not write at
    // all would be noticed.
    writeWorkFile({"9", "9", "9", "9", "9", "9", "9", "9"});
    QVERIFY(session.startShown());
    session.setGrid(grid);

    // Starts with a text that no row expects. With an empty start value the empty-grid rows would
    // pass even if the view never opened and the function below never ran.
    QByteArray whileViewOpen = "not seen";
    bool viewIsModal = false;
    const auto modals = session.click(command, [&](QWidget *view) {
        // Read while the view is open: the file must be complete by then, since it is how the data
        // gets to the view. The second comparison, after closing, shows that the view left the
        // file alone.
        whileViewOpen = readWorkFile();
        viewIsModal = view->isModal();
    });
    QCOMPARE(modals.size(), 1);
    QCOMPARE(modals[0].title, title);
    QVERIFY(viewIsModal);
    // Some rows expect zero bytes, so the presence of the file is checked separately from its
    // contents.
    QVERIFY(QFile::exists(QStringLiteral("sagyoFile.txt")));
    QCOMPARE(whileViewOpen, workFile);
    QCOMPARE(readWorkFile(), workFile);
    QCOMPARE(session.grid(), padded(grid)); // the grid is not changed
    // A view is created afresh and gone once closed.
    QTRY_COMPARE(session.form->findChildren<QDialog *>().size(), 0);
}

// Each line of the file fills one box, and empty lines count too: "\r\n" is one empty line and
// leaves an empty grid. The rows also fix that LF alone ends a line and that a last line without
// an end is still loaded.
void TestForm1::startUpLoadsTheWorkFile_data()
{
    QTest::addColumn<QByteArray>("workFile"); // "missing": no work file; "folder": a folder
    QTest::addColumn<QStringList>("grid");
    QTest::addColumn<QStringList>("messageParts");

    QTest::newRow("missing: empty grid, no message")
        << QByteArray("missing") << QStringList() << QStringList();
    QTest::newRow("after the exit procedure")
        << QByteArray("\r\n") << QStringList{""} << QStringList();
    QTest::newRow("zero bytes") << QByteArray() << QStringList() << QStringList();
    QTest::newRow("six lines, the last without its end")
        << QByteArray("1\r\n2\r\n3\r\n4\r\n5\r\n6") << QStringList{"1", "2", "3", "4", "5", "6"}
        << QStringList();
    QTest::newRow("lines ended by LF alone")
        << QByteArray("1\n2\n") << QStringList{"1", "2"} << QStringList();
    QTest::newRow("CP932 text") << QByteArray("\x82\x50\r\n") << QStringList{"１"} << QStringList();
    QTest::newRow("125 lines: the first 120, and a message")
        << crlfLines(numbered(125)) << numbered(120)
        << QStringList{"sagyoFile.txt", "121 行目からは読み込んでいません"};
    QTest::newRow("a folder: a message")
        << QByteArray("folder") << QStringList() << QStringList{"sagyoFile.txt", "フォルダーです"};
}

void TestForm1::startUpLoadsTheWorkFile()
{
    QFETCH(QByteArray, workFile);
    QFETCH(QStringList, grid);
    QFETCH(QStringList, messageParts);
    Session session;
    // "folder" and "missing" are markers, not file contents. The file or folder has to be in place
    // before start(), because the form reads it while being constructed.
    if (workFile == "folder")
        QDir().mkdir(QStringLiteral("sagyoFile.txt"));
    else if (workFile != "missing")
        writeFileBytes(QStringLiteral("sagyoFile.txt"), workFile);
    session.start();

    QCOMPARE(session.grid(), padded(grid));
    if (messageParts.isEmpty()) {
        // A missing file and an empty one are normal at start-up and must not trouble the user
        // with a message. Only a file that is too long, or a folder in its place, is reported.
        QCOMPARE(session.startModals.size(), 0);
    } else {
        QCOMPARE(session.startModals.size(), 1);
        QCOMPARE(session.startModals[0].className, QStringLiteral("QMessageBox"));
        for (const QString &part : messageParts)
            QVERIFY2(session.startModals[0].text.contains(part),
                     qPrintable(session.startModals[0].text));
    }
    // Reading never changes the work file, and a missing one is not created.
    if (workFile == "missing")
        QVERIFY(!QFile::exists(QStringLiteral("sagyoFile.txt")));
    else if (workFile != "folder")
        QCOMPARE(readWorkFile(), workFile);
}

void TestForm1::loadingReplacesTheDataSet()
{
    Session session;
    QVERIFY(session.startShown());
    // Any text, exactly as read; the longest line that a box loads from a file included.
    const QStringList seven = {"1", " 2 ", "3", "abc", "5", QString(4096, '6'), "7"};
    writeFileBytes(session.dir.filePath("data.txt"), crlfLines(seven));
    // Twenty old texts against seven new lines: boxes 7 to 19 must come out empty. Any old text
    // left in box 7 would follow the new data without a gap and so would also be written to the
    // work file below.
    session.setGrid(numbered(20, "old"));
    QTest::keyClicks(session.fileName(), QStringLiteral("data.txt"));

    QCOMPARE(session.click("Command5").size(), 0);
    QCOMPARE(session.grid(), padded(seven));
    QCOMPARE(session.fileName()->text(), QStringLiteral("data.txt"));

    // A view then sees the loaded data set alone.
    session.click("Command1");
    QCOMPARE(readWorkFile(), crlfLines(seven));
}

// Too many lines are not a failure: the grid is filled, and the message names the first line left
// out, 120 + 1 = 121, together with the full path. The file itself must stay as it was.
void TestForm1::loadingMoreThan120LinesKeepsTheFirst120()
{
    Session session;
    QVERIFY(session.startShown());
    const QByteArray bytes = crlfLines(numbered(130));
    writeFileBytes(session.dir.filePath("long.txt"), bytes);
    session.fileName()->setText(QStringLiteral("long.txt"));

    const auto modals = session.click("Command5");
    QCOMPARE(modals.size(), 1);
    QVERIFY2(modals[0].text.contains(QStringLiteral("121 行目からは読み込んでいません")),
             qPrintable(modals[0].text));
    QVERIFY(modals[0].text.contains(session.dir.filePath("long.txt")));
    QCOMPARE(session.grid(), numbered(120));
    QCOMPARE(readFileBytes(session.dir.filePath("long.txt")), bytes);
}

void TestForm1::unreadableFileLeavesTheGrid_data()
{
    QTest::addColumn<QString>("typed"); // "<unreadable>": a file this process cannot read
    QTest::addColumn<QString>("reason");
    QTest::newRow("no such file") << "nosuch.txt" << QStringLiteral("ファイルが見つかりません");
    QTest::newRow("a folder") << "folder" << QStringLiteral("ファイルではなくフォルダーです");
    QTest::newRow("no permission")
        << "<unreadable>" << QStringLiteral("アクセスが許可されていません");
    QTest::newRow("empty file name") << "" << QStringLiteral("ファイル名が入力されていません");
}

void TestForm1::unreadableFileLeavesTheGrid()
{
    QFETCH(QString, typed);
    QFETCH(QString, reason);
    Session session;
    QVERIFY(session.startShown());
    QDir(session.dir.path()).mkdir(QStringLiteral("folder"));
    // Two spellings of one file: typed goes into the file name box, while named is what the
    // message must show. They differ only in the row without read permission.
    QString named = typed;
    if (typed == QLatin1String("<unreadable>")) {
        const QString path = unreadableFile(session.dir.path());
        if (path.isEmpty())
            QSKIP("this process can read every file");
        // A full path typed here is appended to the folder, so give the name from "/".
        QVERIFY(session.dir1()->setPath(QStringLiteral("/")) == std::nullopt);
        // Drops the leading slash, since the folder "/" supplies it again when the two are joined:
        // "/x/y" is typed as "x/y".
        typed = path.mid(1);
        named = path;
    }
    session.setGrid({"1", "2", "3"});
    session.fileName()->setText(typed);

    const auto modals = session.click("Command5");
    QCOMPARE(modals.size(), 1);
    QCOMPARE(modals[0].className, QStringLiteral("QMessageBox"));
    QVERIFY2(modals[0].text.contains(reason), qPrintable(modals[0].text));
    // With an empty file name there is no path to quote. In the other rows the message must give
    // the full path, so a relative name is completed with the session's folder before the
    // comparison.
    if (!typed.isEmpty())
        QVERIFY2(modals[0].text.contains(QStringLiteral("「%1」").arg(
                     named.startsWith('/') ? named : session.dir.filePath(named))),
                 qPrintable(modals[0].text));
    // A failed load must not clear or half fill the grid; the three values typed before it are
    // still there.
    QCOMPARE(session.grid(), padded({"1", "2", "3"}));
}

void TestForm1::savingTwiceAppendsTheDataSetTwice()
{
    Session session;
    QVERIFY(session.startShown());
    // Typed key by key, so the test also covers the boxes accepting a sign and a decimal point
    // from the keyboard.
    for (int i = 0; i < 4; ++i)
        QTest::keyClicks(session.box(i), kExample[i]);
    // Boxes 4 and 5 are empty, so saving stops at box 4 and this text never reaches the file. It
    // must still be on the screen afterwards.
    session.box(6)->setText(QStringLiteral("after the first empty box"));
    session.fileName()->setText(QStringLiteral("saved.txt"));

    QCOMPARE(session.click("Command6").size(), 0);
    QCOMPARE(readFileBytes(session.dir.filePath("saved.txt")), kExampleBytes);
    QCOMPARE(session.click("Command6").size(), 0);
    // Saving appends to a data file, unlike the work file, which is replaced each time. Two saves
    // of the 19 bytes give 38.
    QCOMPARE(readFileBytes(session.dir.filePath("saved.txt")), kExampleBytes + kExampleBytes);
    QCOMPARE(session.grid()[6], QStringLiteral("after the first empty box"));
}

// Each row fails for a different reason, and the message must tell them apart. "/dev" with "full"
// names a device, which exists and could be opened, so it has to be refused for not being a
// regular file.
void TestForm1::failedSaveKeepsTheFile_data()
{
    QTest::addColumn<QString>("folder"); // where Dir1 stands; empty: the current directory
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("reason");
    QTest::newRow("folder missing")
        << ""
        << "nosuch/saved.txt" << QStringLiteral("保存先のフォルダーが見つかりません");
    QTest::newRow("a folder") << ""
                              << "folder" << QStringLiteral("ファイルではなくフォルダーです");
    QTest::newRow("a device") << "/dev"
                              << "full" << QStringLiteral("普通のファイルではありません");
    QTest::newRow("empty file name") << ""
                                     << "" << QStringLiteral("ファイル名が入力されていません");
}

void TestForm1::failedSaveKeepsTheFile()
{
    QFETCH(QString, folder);
    QFETCH(QString, typed);
    QFETCH(QString, reason);
    Session session;
    QVERIFY(session.startShown());
    QDir(session.dir.path()).mkdir(QStringLiteral("folder"));
    if (!folder.isEmpty())
        QVERIFY(session.dir1()->setPath(folder) == std::nullopt);
    session.setGrid(QStringList(std::begin(kExample), std::end(kExample)));
    session.fileName()->setText(typed);

    const auto modals = session.click("Command6");
    QCOMPARE(modals.size(), 1);
    QVERIFY2(modals[0].text.contains(reason), qPrintable(modals[0].text));
    // The error must not be mixed with the wording that reports a successful save.
    QVERIFY(!modals[0].text.contains(QStringLiteral("保存しました")));
}

void TestForm1::characterTheFileCannotHoldStopsTheWrite_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("file");
    QTest::newRow("Command1: work file") << "Command1"
                                         << "sagyoFile.txt";
    QTest::newRow("Command3: work file") << "Command3"
                                         << "sagyoFile.txt";
    QTest::newRow("Command6: data file") << "Command6"
                                         << "saved.txt";
}

void TestForm1::characterTheFileCannotHoldStopsTheWrite()
{
    QFETCH(QString, command);
    QFETCH(QString, file);
    Session session;
    // Both files start with the same two lines, so one expected value serves whichever file the
    // command writes.
    const QByteArray before = crlfLines({"7", "8"});
    writeWorkFile({"7", "8"});
    writeFileBytes(session.dir.filePath("saved.txt"), before);
    QVERIFY(session.startShown());
    // U+1F600 has no code in CP932. It stands in box 5, and 5 / 2 + 1 = 3 with an odd index gives
    // the y of DATA3, as the message must say. Five good values come before it, so a write that
    // began before checking the whole grid would change the file.
    session.setGrid({"1", "2", "3", "4", "5", QStringLiteral("6\U0001F600")});
    session.fileName()->setText(QStringLiteral("saved.txt"));

    const auto modals = session.click(command);
    // Only the message: no view opens on a work file that was not written.
    QCOMPARE(modals.size(), 1);
    QCOMPARE(modals[0].className, QStringLiteral("QMessageBox"));
    QVERIFY2(modals[0].text.contains(QStringLiteral("DATA3 のｙ")), qPrintable(modals[0].text));
    QVERIFY(modals[0].text.contains(file));
    QCOMPARE(readFileBytes(session.dir.filePath(file)), before);

    // The message names the character, above all one that cannot be seen.
    session.setGrid({"1", QStringLiteral("2\u00A0")});
    const auto invisible = session.click(command);
    QCOMPARE(invisible.size(), 1);
    QVERIFY2(invisible[0].text.contains(QStringLiteral("DATA1 のｙ")) &&
                 invisible[0].text.contains(QStringLiteral("U+00A0")) &&
                 !invisible[0].text.contains(QStringLiteral("絵文字")),
             qPrintable(invisible[0].text));
    QCOMPARE(readFileBytes(session.dir.filePath(file)), before);
}

void TestForm1::failedWorkFileWriteOpensNoView()
{
    Session session;
    // A folder with the work file's name makes the write fail. It is there before the form starts,
    // so the form already reports it then; that message goes to startModals and not into the lists
    // checked below.
    QDir().mkdir(QStringLiteral("sagyoFile.txt"));
    QVERIFY(session.startShown());
    session.setGrid({"1", "2"});
    for (const char *command : {"Command1", "Command3"}) {
        const auto modals = session.click(QString::fromLatin1(command));
        // Exactly one window, and it is the message: a view opened after the failed write would be
        // a second one.
        QCOMPARE(modals.size(), 1);
        QCOMPARE(modals[0].className, QStringLiteral("QMessageBox"));
        QVERIFY2(modals[0].text.contains(QStringLiteral("作業ファイル「sagyoFile.txt」")),
                 qPrintable(modals[0].text));
    }
}

void TestForm1::clearEmptiesEveryBoxAndTheFileName()
{
    Session session;
    QVERIFY(session.startShown());
    // Fills all 120 boxes, so a single box forgotten by Command4 would be found. No window may
    // open, as clearing does not ask for confirmation.
    session.setGrid(numbered(120));
    session.fileName()->setText(QStringLiteral("data.txt"));
    QCOMPARE(session.click("Command4").size(), 0);
    QCOMPARE(session.grid(), padded({}));
    QCOMPARE(session.fileName()->text(), QString());
}

void TestForm1::dataFilePathJoinsFolderAndTypedName_data()
{
    QTest::addColumn<QString>("folder"); // relative to the test's folder; "/": the root
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("path"); // "~": the test's folder
    QTest::newRow("at the root: one slash") << "/"
                                            << "soukan-nosuch.txt"
                                            << "/soukan-nosuch.txt";
    QTest::newRow("in a folder") << "sub"
                                 << "a.txt"
                                 << "~/sub/a.txt";
    // The designed window appended a full path to the folder, and no file was found there.
    QTest::newRow("a typed full path is used as it stands") << "sub"
                                                            << "~/other/a.txt"
                                                            << "~/other/a.txt";
    // The blanks round the name are part of it, and nothing is added at the end, so the file is
    // really called " a ".
    QTest::newRow("blanks kept, no extension added") << "sub"
                                                     << " a "
                                                     << "~/sub/ a ";
}

void TestForm1::dataFilePathJoinsFolderAndTypedName()
{
    QFETCH(QString, folder);
    QFETCH(QString, typed);
    QFETCH(QString, path);
    Session session;
    QVERIFY(session.startShown());
    QDir(session.dir.path()).mkdir(QStringLiteral("sub"));
    QDir(session.dir.path()).mkdir(QStringLiteral("other"));
    const QString full = folder == QLatin1String("/") ? folder : session.dir.filePath(folder);
    QVERIFY(session.dir1()->setPath(full) == std::nullopt);
    typed.replace(QLatin1Char('~'), session.dir.path());
    session.fileName()->setText(typed);
    path.replace(QLatin1Char('~'), session.dir.path());

    // None of the files exists yet, so loading fails and the message quotes the path that the
    // window put together. That makes the joined path visible without reading it from the form.
    const auto modals = session.click("Command5");
    QCOMPARE(modals.size(), 1);
    QVERIFY2(modals[0].text.contains(QStringLiteral("「%1」").arg(path)),
             qPrintable(modals[0].text));

    // The same path is the one a save creates.
    if (folder != QLatin1String("/")) {
        // Skipped for the root, where the test should not create files. Elsewhere the folders
        // exist already, and a save must create the file at the very path that the message quoted.
        session.setGrid({"1", "2"});
        QCOMPARE(session.click("Command6").size(), 0);
        QCOMPARE(readFileBytes(path), QByteArray("1\r\n2\r\n"));
    }
}

void TestForm1::directoryListBrowsesWithoutMovingTheWorkFile()
{
    Session session;
    QDir here(session.dir.path());
    here.mkpath(QStringLiteral("a/b"));
    here.mkpath(QStringLiteral("a/C"));
    writeFileBytes(here.filePath("a/one.txt"), "1\r\n");
    writeFileBytes(here.filePath("a/b/two.txt"), "2\r\n");
    writeFileBytes(here.filePath("a/b/Three.txt"), "3\r\n");
    // The form takes its starting folder from the current directory, so this must come before
    // startShown(). The paths made from here stay valid because it was built from the session's
    // own path.
    QVERIFY(QDir::setCurrent(here.filePath("a")));
    QVERIFY(session.startShown());
    const QString start = QDir::currentPath();

    // From the root down to the current folder, then its folders.
    QStringList expected = {"/"};
    expected += start.split('/', Qt::SkipEmptyParts);
    expected += QStringList{"b", "C"};
    QCOMPARE(itemTexts(session.dir1()), expected);
    QCOMPARE(itemTexts(session.file1()), QStringList{"one.txt"});
    QCOMPARE(session.dir1()->currentItem()->text(), QStringLiteral("a"));

    // A highlighted folder is not opened; a double-clicked one is.
    QListWidgetItem *b = itemNamed(session.dir1(), "b");
    QTest::mouseClick(session.dir1()->viewport(), Qt::LeftButton, {},
                      session.dir1()->visualItemRect(b).center());
    // A single click only moves the highlight; the path, and with it the target of loading and
    // saving, stays the same until the double-click.
    QCOMPARE(session.dir1()->path(), start);
    doubleClickItem(session.dir1(), b);
    QCOMPARE(session.dir1()->path(), start + "/b");
    QCOMPARE(itemTexts(session.file1()), (QStringList{"Three.txt", "two.txt"}));
    // The folder b has no subfolders, so the opened folder itself is the last row.
    QCOMPARE(itemTexts(session.dir1()).last(), QStringLiteral("b"));

    // Back up through an open folder of the path.
    doubleClickItem(session.dir1(), itemNamed(session.dir1(), "a"));
    QCOMPARE(session.dir1()->path(), start);

    // Browsing must leave the process's current directory alone. The work file has a relative
    // name, so a changed directory would put it somewhere else.
    QCOMPARE(QDir::currentPath(), start);
    session.setGrid({"1", "2"});
    session.click("Command1");
    QCOMPARE(readFileBytes(start + "/sagyoFile.txt"), QByteArray("1\r\n2\r\n"));
    QVERIFY(!QFile::exists(start + "/b/sagyoFile.txt"));
}

void TestForm1::folderThatCannotBeOpenedLeavesTheLists()
{
    Session session;
    QDir here(session.dir.path());
    here.mkpath(QStringLiteral("gone"));
    writeFileBytes(here.filePath("kept.txt"), "1\r\n");
    QVERIFY(session.startShown());
    const QStringList folders = itemTexts(session.dir1());
    // Removed only after the list was filled, so the row for this folder is still there to be
    // double-clicked but the folder can no longer be opened.
    QVERIFY(here.rmdir(QStringLiteral("gone")));

    const auto modals =
        answerModals([&] { doubleClickItem(session.dir1(), itemNamed(session.dir1(), "gone")); });
    QCOMPARE(modals.size(), 1);
    QVERIFY2(modals[0].text.contains(QStringLiteral("フォルダー「%1」").arg(here.filePath("gone"))),
             qPrintable(modals[0].text));
    QVERIFY(modals[0].text.contains(QStringLiteral("フォルダーが見つかりません")));
    QCOMPARE(session.dir1()->path(), session.dir.path());
    // The failed step must leave the lists as they were, not half rebuilt: the row for the removed
    // folder is still shown, and the path and the files are those from before.
    QCOMPARE(itemTexts(session.dir1()), folders);
    QVERIFY(itemTexts(session.file1()).contains("kept.txt"));
}

void TestForm1::driveChangeOpensTheDriveRoot()
{
    Session session;
    QDir here(session.dir.path());
    here.mkpath(QStringLiteral("drive/inner"));
    writeFileBytes(here.filePath("drive/on-drive.txt"), "1\r\n");
    QVERIFY(session.startShown());
    // An ordinary folder is entered as a second drive, so the test needs no mounted medium. The
    // root stays the selected entry.
    session.drive1()->setRoots({"/", here.filePath("drive")});
    QCOMPARE(session.drive1()->drive(), QStringLiteral("/"));

    session.drive1()->setFocus();
    // Moving the selection with the keyboard is enough to open the drive. The change then runs on
    // from the drive list to the directory list and from there to the file list.
    QTest::keyClick(session.drive1(), Qt::Key_Down);
    QCOMPARE(session.drive1()->drive(), here.filePath("drive"));
    QCOMPARE(session.dir1()->path(), here.filePath("drive"));
    QCOMPARE(itemTexts(session.dir1()).last(), QStringLiteral("inner"));
    QCOMPARE(itemTexts(session.file1()), QStringList{"on-drive.txt"});
    QCOMPARE(QDir::currentPath(), session.dir.path());
}

void TestForm1::driveThatCannotBeReadLeavesTheLists()
{
    Session session;
    writeFileBytes(session.dir.filePath("kept.txt"), "1\r\n");
    QVERIFY(session.startShown());
    // This folder is never created, so selecting it fails like a drive that is not there.
    const QString missing = session.dir.filePath("unmounted");
    session.drive1()->setRoots({"/", missing});
    const QStringList folders = itemTexts(session.dir1());

    session.drive1()->setFocus();
    const auto modals = answerModals([&] { QTest::keyClick(session.drive1(), Qt::Key_Down); });
    QCOMPARE(modals.size(), 1);
    QVERIFY2(modals[0].text.contains(QStringLiteral("フォルダー「%1」").arg(missing)),
             qPrintable(modals[0].text));
    // The selection moved before the failure was known, so it must go back to "/". Otherwise the
    // drive list would show one drive and the directory list another.
    QCOMPARE(session.drive1()->drive(), QStringLiteral("/"));
    QCOMPARE(session.dir1()->path(), session.dir.path());
    QCOMPARE(itemTexts(session.dir1()), folders);
    QCOMPARE(itemTexts(session.file1()), QStringList{"kept.txt"});
}

void TestForm1::driveListStartsWithTheRoot()
{
    const QStringList roots = DriveListBox::mountedRoots();
    QVERIFY(!roots.isEmpty());
    QCOMPARE(roots.first(), QStringLiteral("/"));
    // The root may be listed once only, and kernel file systems such as /proc and /sys are left
    // out, as they hold no data files.
    QCOMPARE(roots.count(QStringLiteral("/")), 1);
    QVERIFY(!roots.contains(QStringLiteral("/proc")));
    QVERIFY(!roots.contains(QStringLiteral("/sys")));
}

// Every row of the window's table as a widget, and a few figures of the design read by hand, so
// that a wrong row is caught too.
void TestForm1::builtAsItsTable()
{
    Session session;
    session.start();
    QWidget *window = session.form.get();
    checkBuiltAsTable(window, form1Table());
    // A failed check inside a helper function returns from the helper only, not from this test.
    // Without this line the second check would go on and report more failures from the same cause.
    if (QTest::currentTestFailed())
        return;
    // The empty name stands for the window itself. These figures are in twips and are written out
    // here instead of being taken from form1Table(), so they still catch an error that the table
    // and the window share.
    checkDesignedFigures(
        window, {
                    {"", 0, 0, 11880, 8595},
                    {"Command1", 240, 6480, 2535, 495, QStringLiteral("相関図と相関検定(&Z)")},
                    {"Text1(119)", 9960, 7800, 855, 270},
                    {"Label5(59)", 8280, 7800, 855, 255, QStringLiteral("DATA60")},
                    {"Shape3", 4920, 120, 6495, 8655},
                });
}

// Supplies main() with the application object that widgets need. The moc file is included below
// because a class with Q_OBJECT defined in a .cpp file has no header through which its generated
// code could be built.
QTEST_MAIN(TestForm1)
#include "test_form1.moc"
