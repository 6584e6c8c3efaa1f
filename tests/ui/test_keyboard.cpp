// Keys as on the designed platform, in all four windows: Enter presses the focused command button
// and nothing else, Escape closes no window, and the focused control is framed plainly.
#include "draw/picture_box.h"
#include "draw/printer_page.h"
#include "printer_of.h"
#include "support/drawing.h"
#include "support/widget_test_support.h"
#include "ui/focus_frame.h"
#include "ui/form1.h"
#include "ui/form2.h"
#include "ui/form3.h"
#include "ui/form4.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace soukan;
using namespace soukan::test;

namespace {

// One of the four windows, made as its opener makes it, with an exit procedure that counts.
struct Window
{
    // Held as the common base, so one struct can carry any of the four forms; QWidget's virtual
    // destructor makes deleting through it correct.
    std::unique_ptr<QWidget> widget;
    // Shared with the exit procedure given to the form, so the count stays at one address when the
    // Window is moved out of makeWindow, and lives as long as either holder.
    std::shared_ptr<int> quits = std::make_shared<int>(0);
};

// Any name other than the first three makes a Form4, so a misspelt name in a row fails later, at
// its controls, not here. Form4 takes no exit procedure, and its count therefore stays 0.
Window makeWindow(const QString &name)
{
    Window window;
    // Captures the shared pointer by value: a reference to the local window would dangle once the
    // function returns.
    auto quit = [quits = window.quits] { ++*quits; };
    if (name == QLatin1String("Form1"))
        window.widget = std::make_unique<Form1>(quit);
    else if (name == QLatin1String("Form2"))
        window.widget = std::make_unique<Form2>(quit);
    else if (name == QLatin1String("Form3"))
        window.widget = std::make_unique<Form3>(quit);
    else
        window.widget = std::make_unique<Form4>();
    return window;
}

// The widget's outer band of the frame's width, in the window's image.
bool framed(const QImage &image, const QRect &place, const QColor &ink)
{
    // True only if every pixel of the band has exactly the ink colour; the inside is ignored.
    // Place is in logical coordinates, so they match the image's pixels at a device pixel ratio of
    // 1.
    const int w = FocusFrame::kWidth;
    for (int y = place.top(); y <= place.bottom(); ++y) {
        for (int x = place.left(); x <= place.right(); ++x) {
            // QRect's right and bottom are inclusive. For a control with left 10 and width 20,
            // right is 29, and a frame width of 2 would make columns 10, 11, 28 and 29 the band.
            const bool band = x < place.left() + w || x > place.right() - w ||
                              y < place.top() + w || y > place.bottom() - w;
            if (band && image.pixelColor(x, y) != ink)
                return false;
        }
    }
    return true;
}

// The control may sit inside another container, where its own geometry would be relative to that
// container. The mapping needs the window to be an ancestor of the control.
QRect placeIn(const QWidget &window, const QWidget &control)
{
    return {control.mapTo(&window, QPoint(0, 0)), control.size()};
}

} // namespace

class TestKeyboard : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs the slots in the order declared, and fills a test's rows from the slot of the
    // same name ending in _data.
    void enterPressesTheFocusedButton_data();
    void enterPressesTheFocusedButton();
    void enterAtStartOpensTheScatterWindow();
    void heldAccessKeyPressesOnce();
    void enterInABoxPressesNothing_data();
    void enterInABoxPressesNothing();
    void escapeKeepsTheTestWindowAndItsReport();
    void focusedControlIsFramedInTheWindowTextColour_data();
    void focusedControlIsFramedInTheWindowTextColour();
    void frameLeavesAWindowThatAModalWindowCovers();
};

void TestKeyboard::enterPressesTheFocusedButton_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("quits");
    // Stored as int because the column is int, and Qt Test rejects a value of another type when
    // the row is filled.
    const int enter = Qt::Key_Return;
    QTest::newRow("Form1 新規入力") << "Form1"
                                    << "Command4" << enter << 0;
    QTest::newRow("Form1 読み込み") << "Form1"
                                    << "Command5" << enter << 0;
    QTest::newRow("Form1 保存") << "Form1"
                                << "Command6" << enter << 0;
    QTest::newRow("Form1 相関図") << "Form1"
                                  << "Command1" << enter << 0;
    QTest::newRow("Form1 相関表") << "Form1"
                                  << "Command3" << enter << 0;
    // Only the 終了 rows expect 1: the press must run the exit procedure, and run it once.
    QTest::newRow("Form1 終了") << "Form1"
                                << "Command2" << enter << 1;
    // The keypad's Enter has a key code of its own, so handling Return alone would fail this row.
    QTest::newRow("Form1 keypad Enter") << "Form1"
                                        << "Command4" << int(Qt::Key_Enter) << 0;
    QTest::newRow("Form2 表示") << "Form2"
                                << "Command1" << enter << 0;
    QTest::newRow("Form2 印刷") << "Form2"
                                << "Command5" << enter << 0;
    QTest::newRow("Form2 検定") << "Form2"
                                << "Command2" << enter << 0;
    QTest::newRow("Form2 終了") << "Form2"
                                << "Command4" << enter << 1;
    QTest::newRow("Form3 描く") << "Form3"
                                << "Command1" << enter << 0;
    QTest::newRow("Form3 印刷") << "Form3"
                                << "Command5" << enter << 0;
    QTest::newRow("Form3 検定") << "Form3"
                                << "Command2" << enter << 0;
    QTest::newRow("Form3 終了") << "Form3"
                                << "Command4" << enter << 1;
    QTest::newRow("Form4 計算開始") << "Form4"
                                    << "Command1" << enter << 0;
}

void TestKeyboard::enterPressesTheFocusedButton()
{
    QFETCH(QString, window);
    QFETCH(QString, button);
    QFETCH(int, key);
    QFETCH(int, quits);
    // Declared before the window, so the folder outlives it: locals are destroyed in reverse
    // order.
    TemporaryCurrentDir dir;
    QVERIFY(dir.isValid());
    // Prints go to a file of the folder rather than to a printer.
    Window w = makeWindow(window);
    // Set before any key is sent, because the 印刷 rows print at the first press. Form4 has no such
    // row.
    if (window != QLatin1String("Form4"))
        printerOf(*w.widget).setOutputPdf(dir.filePath(QStringLiteral("enter.pdf")));
    QVERIFY(showActive(*w.widget));
    auto *pushButton = control<QPushButton>(*w.widget, button);
    QVERIFY(pushButton);
    pushButton->setFocus();
    QSignalSpy clicks(pushButton, &QPushButton::clicked);
    // A press can open a modal window, whose event loop would keep keyClick from returning.
    // answerModals deals with such windows while the press runs.
    answerModals([&] { QTest::keyClick(pushButton, Qt::Key(key)); });
    QCOMPARE(clicks.size(), 1);
    // Compared before the second round, in which a 終了 button is pressed again and would raise the
    // count.
    QCOMPARE(*w.quits, quits);

    // Held down, Enter presses once.
    clicks.clear();
    answerModals([&] {
        QTest::keyEvent(QTest::Press, pushButton, Qt::Key(key), Qt::NoModifier);
        // QTest::keyEvent cannot mark a key as auto-repeated, so the repeat is built by hand; the
        // last argument is that mark. sendEvent delivers at once, so the event can live on the
        // stack.
        QKeyEvent repeat(QEvent::KeyPress, key, Qt::NoModifier, QString(), true);
        QApplication::sendEvent(pushButton, &repeat);
        QTest::keyEvent(QTest::Release, pushButton, Qt::Key(key), Qt::NoModifier);
    });
    QCOMPARE(clicks.size(), 1);
}

// Held down, Alt+I presses データ新規入力(&I) once (Qt pressed it 4 times in these 10), and
// none of its repeats is typed into the box that has the focus.
void TestKeyboard::heldAccessKeyPressesOnce()
{
    TemporaryCurrentDir dir;
    QVERIFY(dir.isValid());
    Window w = makeWindow(QStringLiteral("Form1"));
    QVERIFY(showActive(*w.widget));
    auto *box = control<QLineEdit>(*w.widget, QStringLiteral("Text1(0)"));
    auto *button = control<QPushButton>(*w.widget, QStringLiteral("Command4"));
    QVERIFY(box && button);
    // The focus is in a box, not on the button, so the press can only come through the access key.
    box->setFocus();
    QSignalSpy clicks(button, &QPushButton::clicked);
    answerModals([&] {
        for (int i = 0; i < 10; ++i) {
            // The first round is a real press, and the nine after it are marked as repeats. Each
            // carries the text "i", which the box would show if the key reached it as typing.
            QTest::simulateEvent(box, true, Qt::Key_I, Qt::AltModifier, QStringLiteral("i"), i > 0);
            // Ten rounds of 40 ms last 400 ms, so repeats arrive both while the button shows its
            // press and after it has clicked.
            QTest::qWait(40);
        }
        QTest::simulateEvent(box, false, Qt::Key_I, Qt::AltModifier, QStringLiteral("i"), false);
    });
    // The button's press shows for 100 ms before it clicks; one more would come as soon.
    QTRY_VERIFY(!clicks.isEmpty());
    QTest::qWait(300);
    QCOMPARE(clicks.size(), 1);
    QCOMPARE(box->text(), QString());
}

void TestKeyboard::enterAtStartOpensTheScatterWindow()
{
    TemporaryCurrentDir dir;
    QVERIFY(dir.isValid());
    Window w = makeWindow(QStringLiteral("Form1"));
    QVERIFY(showActive(*w.widget));
    // No focus is set here: the test relies on the control that has it at opening. It is null when
    // no window of the application is active, hence the check before the key is sent.
    QWidget *focused = QApplication::focusWidget();
    QVERIFY(focused);
    const QList<ModalWindow> seen = answerModals([&] { QTest::keyClick(focused, Qt::Key_Return); });
    // A failed comparison leaves the test, so the index below is never used on an empty list.
    QCOMPARE(seen.size(), 1);
    QCOMPARE(seen[0].objectName, QStringLiteral("Form3"));
}

void TestKeyboard::enterInABoxPressesNothing_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("box");
    QTest::newRow("Form1 grid") << "Form1"
                                << "Text1(0)";
    QTest::newRow("Form1 file name") << "Form1"
                                     << "txtTargetFile";
    QTest::newRow("Form2 range") << "Form2"
                                 << "xxmin";
    QTest::newRow("Form3 range") << "Form3"
                                 << "yymax";
}

void TestKeyboard::enterInABoxPressesNothing()
{
    QFETCH(QString, window);
    QFETCH(QString, box);
    TemporaryCurrentDir dir;
    QVERIFY(dir.isValid());
    Window w = makeWindow(window);
    QVERIFY(showActive(*w.widget));
    // Looked up as a plain QWidget, since the test only needs to focus it and send it a key.
    QWidget *target = control(*w.widget, box);
    QVERIFY(target);
    target->setFocus();
    QList<QSignalSpy *> spies;
    // Watches every button at any depth, so a default button pressed from the box is caught
    // wherever it stands. The list holds pointers because a spy cannot be copied.
    for (QPushButton *button : w.widget->findChildren<QPushButton *>())
        spies.append(new QSignalSpy(button, &QPushButton::clicked));
    const QList<ModalWindow> seen = answerModals([&] { QTest::keyClick(target, Qt::Key_Return); });
    QCOMPARE(seen.size(), 0);
    for (QSignalSpy *spy : spies) {
        QCOMPARE(spy->size(), 0);
        delete spy;
    }
    // No click and no modal window would still miss an Enter that closes the window itself.
    QVERIFY(w.widget->isVisible());
}

void TestKeyboard::escapeKeepsTheTestWindowAndItsReport()
{
    TemporaryCurrentDir dir;
    QVERIFY(dir.isValid());
    // Values alternate between x and y, giving five pairs from (1, 2) to (5, 10).
    writeWorkFile({"1", "2", "2", "4", "3", "6", "4", "8", "5", "10"});
    Window w = makeWindow(QStringLiteral("Form4"));
    // The cast is unchecked and holds because makeWindow was asked for Form4; open() and result()
    // need the dialog type.
    auto *form = static_cast<QDialog *>(w.widget.get());
    // Unlike exec(), open() returns at once, so the test can go on to send clicks and keys.
    form->open();
    QVERIFY(QTest::qWaitForWindowActive(form));
    QTest::mouseClick(control<QPushButton>(*form, "Command1"), Qt::LeftButton);
    auto *report = control<PictureBox>(*form, "Picture1");
    // The count of drawn texts stands for the report. It must be above zero, or the equal count at
    // the end would prove nothing.
    const std::size_t written = itemsOf<DrawnText>(report->surface().displayList()).size();
    QVERIFY(written > 0);

    // Escape goes first to the focused control, then straight to the dialog, because a control may
    // consume the key before the dialog sees it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTest::keyClick(form, Qt::Key_Escape);
    QVERIFY(form->isVisible());
    // QDialog's Rejected is 0 as well, so this rules out an accepted dialog, while the visibility
    // check above catches a rejected one.
    QCOMPARE(form->result(), 0);
    QCOMPARE(itemsOf<DrawnText>(report->surface().displayList()).size(), written);
}

void TestKeyboard::focusedControlIsFramedInTheWindowTextColour_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("focused"); // empty: the control that has the focus at opening
    QTest::addColumn<QString>("expected");
    QTest::newRow("Form1 at start") << "Form1"
                                    << ""
                                    << "Command1";
    // With no entries the list has no current item to highlight, so the frame alone shows the
    // focus.
    QTest::newRow("Form1 empty file list") << "Form1"
                                           << "File1"
                                           << "File1";
    QTest::newRow("Form1 grid box") << "Form1"
                                    << "Text1(2)"
                                    << "Text1(2)";
    QTest::newRow("Form2 at start") << "Form2"
                                    << ""
                                    << "Picture1";
    QTest::newRow("Form3 several lines") << "Form3"
                                         << "xxmax"
                                         << "xxmax";
    QTest::newRow("Form4 button") << "Form4"
                                  << "Command1"
                                  << "Command1";
}

void TestKeyboard::focusedControlIsFramedInTheWindowTextColour()
{
    QFETCH(QString, window);
    QFETCH(QString, focused);
    QFETCH(QString, expected);
    TemporaryCurrentDir dir;
    QVERIFY(dir.isValid());
    Window w = makeWindow(window);
    QVERIFY(showActive(*w.widget));
    if (!focused.isEmpty())
        control(*w.widget, focused)->setFocus(Qt::TabFocusReason);
    QWidget *target = control(*w.widget, expected);
    QVERIFY(target);
    // Activation and focus changes can arrive through the event loop, so the comparison is retried
    // instead of made once.
    QTRY_COMPARE(QApplication::focusWidget(), target);
    const QColor ink = QApplication::palette().color(QPalette::WindowText);
    const QRect place = placeIn(*w.widget, *target);
    // grab() renders the window with its children, so the frame, itself a child of the window, is
    // in the picture.
    QVERIFY(framed(w.widget->grab().toImage(), place, ink));

    // The frame goes with the focus.
    QTest::keyClick(target, Qt::Key_Tab);
    // If Tab left the focus where it was, the old frame would rightly remain and the next check
    // would blame the frame.
    QVERIFY(QApplication::focusWidget() != target);
    // One picture serves both checks, so they describe the same moment: the old place bare and the
    // new one framed.
    const QImage after = w.widget->grab().toImage();
    QVERIFY(!framed(after, place, ink));
    QVERIFY(framed(after, placeIn(*w.widget, *QApplication::focusWidget()), ink));
}

void TestKeyboard::frameLeavesAWindowThatAModalWindowCovers()
{
    TemporaryCurrentDir dir;
    QVERIFY(dir.isValid());
    Window w = makeWindow(QStringLiteral("Form1"));
    QVERIFY(showActive(*w.widget));
    auto *frame = w.widget->findChild<FocusFrame *>();
    QVERIFY(frame && frame->isVisible());
    bool hiddenMeanwhile = false;
    // The second function runs while the modal window is open, the only time the opener's frame is
    // expected to be hidden. It waits because the hiding may follow a later event.
    answerModals(
        [&] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); },
        [&](QWidget *) { hiddenMeanwhile = QTest::qWaitFor([&] { return !frame->isVisible(); }); });
    QVERIFY(hiddenMeanwhile);
    // The window system activates the opener again when the modal window is gone.
    w.widget->activateWindow();
    QTRY_VERIFY(frame->isVisible());
    // Coming back is not enough: the frame must again surround the button that Enter pressed. The
    // two rectangles are comparable because both are in the window's coordinates.
    QCOMPARE(frame->geometry(), placeIn(*w.widget, *control(*w.widget, "Command1")));
}

QTEST_MAIN(TestKeyboard)
#include "test_keyboard.moc"
