// What reaches the boxes: spreadsheet paste, copy and undo in the grid, dropped files, one-line
// boxes and half-width numbers in the grid and the range boxes.
#include "data/grid.h"
#include "support/message_texts.h"
#include "support/widget_test_support.h"
#include "ui/dir_list_box.h"
#include "ui/file_list_box.h"
#include "ui/form1.h"
#include "ui/form2.h"
#include "ui/form3.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QUrl>

#include <fcntl.h>
#include <memory>
#include <unistd.h>

using namespace soukan;
using namespace soukan::test;

namespace {

// Feeds text and files into the input windows by the routes a user has (keys, input method,
// clipboard, context menu, drag and drop) and checks what the boxes then hold, which messages
// appear and which bytes reach the files. Session opens Form1 in an empty current directory and
// reads or sets its grid by box index, where even indexes are the χ column and odd ones the ｙ
// column. Actions expected to raise a dialog run inside answerModals(), since a modal dialog would
// otherwise block the test, and messagesOf() picks the message boxes out of its result.
struct Session
{
    // Declared before `form`, so the directory is in place when the window is built and outlives
    // it.
    TemporaryCurrentDir dir;
    std::unique_ptr<Form1> form;

    Session()
    {
        // The window is built inside answerModals() because it loads the work file at once, and a
        // message about that file would stop the test here.
        answerModals([this] { form = std::make_unique<Form1>([] {}); });
    }
    QLineEdit *box(int i) const
    {
        // Box i belongs to row i / 2 + 1: Text1(3) is the ｙ of DATA2.
        return control<QLineEdit>(*form, QStringLiteral("Text1(%1)").arg(i));
    }
    QLineEdit *fileName() const
    {
        return control<QLineEdit>(*form, QStringLiteral("txtTargetFile"));
    }
    QStringList grid() const
    {
        QStringList texts;
        for (int i = 0; i < int(kGridBoxes); ++i)
            texts.append(box(i)->text());
        return texts;
    }
    void setGrid(const QStringList &texts) const
    {
        // value() gives an empty string past the end of the list, so a short list also clears the
        // rest of the grid and an empty list clears all of it.
        for (int i = 0; i < int(kGridBoxes); ++i)
            box(i)->setText(texts.value(i));
    }
    QList<ModalWindow> click(const QString &button) const
    {
        return answerModals(
            [&] { QTest::mouseClick(control<QPushButton>(*form, button), Qt::LeftButton); });
    }
    // The bytes that 相関図と相関検定 hands to the view.
    QByteArray workFileOfGrid() const
    {
        // The click writes the file, so calling this changes the directory. Windows that the click
        // opens are answered and not reported.
        click(QStringLiteral("Command1"));
        return readWorkFile();
    }
};

QStringList padded(QStringList texts)
{
    // Fills up to the full grid, so a comparison with Session::grid() also proves that the boxes
    // after the listed ones are empty.
    while (texts.size() < int(kGridBoxes))
        texts.append(QString());
    return texts;
}

QStringList messagesOf(const QList<ModalWindow> &modals)
{
    // Other dialogs are passed over: an empty result means no message box, not that no window
    // opened.
    QStringList texts;
    for (const ModalWindow &modal : modals)
        if (modal.className == QLatin1String("QMessageBox"))
            texts.append(modal.text);
    return texts;
}

// The menu that the box opens for a right click, while it is open.
QMenu *openContextMenu(QWidget *box)
{
    // sendEvent() returns once the event is handled while the menu stays open, so the menu can be
    // looked up as the active popup. The result is null if no menu came up, and the caller closes
    // the menu.
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), box->mapToGlobal(QPoint(5, 5)));
    QCoreApplication::sendEvent(box, &event);
    return qobject_cast<QMenu *>(QApplication::activePopupWidget());
}

QAction *actionStartingWith(QMenu *menu, const QString &text)
{
    // Compares only the beginning because Qt's edit menus append the shortcut to the text of an
    // entry. Without a match the result is null, which callers check before using it.
    for (QAction *action : menu->actions())
        if (action->text().startsWith(text))
            return action;
    return nullptr;
}

// Form1, Form2 or Form3 by name, made as the application makes it (Form1 loads the work file).
std::unique_ptr<QWidget> openWindow(const QString &name)
{
    std::unique_ptr<QWidget> form;
    // Built inside answerModals() for the same reason as in Session. A name other than Form1 or
    // Form2 gives Form3.
    answerModals([&] {
        if (name == QLatin1String("Form1"))
            form = std::make_unique<Form1>([] {});
        else if (name == QLatin1String("Form2"))
            form = std::make_unique<Form2>([] {});
        else
            form = std::make_unique<Form3>([] {});
    });
    return form;
}

QList<ModalWindow> pasteBy(const QString &way, QLineEdit *box)
{
    // The focus goes to the box first, as with a user who has clicked into it before pasting.
    box->setFocus();
    return answerModals([&] {
        // A value of `way` other than the two shortcuts means the context menu.
        if (way == QLatin1String("Ctrl+V")) {
            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        } else if (way == QLatin1String("Shift+Insert")) {
            QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier);
        } else {
            QMenu *menu = openContextMenu(box);
            QAction *paste = menu ? actionStartingWith(menu, QStringLiteral("貼り付け")) : nullptr;
            // A failure here leaves only the lambda, so pasteBy() still returns a list, while the
            // test is marked as failed.
            QVERIFY(paste);
            // The menu is closed before the action runs, as when a user picks an entry. The action
            // is triggered at once because a menu that deletes itself on closing goes when control
            // returns to the event loop.
            menu->close();
            paste->trigger();
        }
    });
}

void sendCommit(QWidget *box, const QString &preedit, const QString &commit)
{
    // One event can carry both parts: `preedit` is text still being composed, `commit` is text
    // handed over for good. An empty preedit ends a composition.
    QInputMethodEvent event(preedit, {});
    event.setCommitString(commit);
    QCoreApplication::sendEvent(box, &event);
}

std::unique_ptr<QMimeData> filesData(const QStringList &paths)
{
    // The events hold only a pointer to this object, so the caller keeps it until the drop is
    // over.
    auto data = std::make_unique<QMimeData>();
    QList<QUrl> urls;
    for (const QString &path : paths)
        urls.append(QUrl::fromLocalFile(path));
    data->setUrls(urls);
    // File managers offer the paths as text too, which a text box would take.
    data->setText(paths.join(QLatin1Char('\n')));
    return data;
}

// A text dragged onto the box and dropped there; true when the box took it.
bool dropText(QWidget *box, const QString &text)
{
    // Lives until the end of the function and so outlasts both events that point to it.
    QMimeData data;
    data.setText(text);
    // Qt delivers a drop only to a widget that has taken the drag's entry.
    QDragEnterEvent enter(QPoint(3, 3), Qt::CopyAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(box, &enter);
    // Goes to the box itself, unlike dragAndDrop(), which hands the drop to the window.
    QDropEvent drop(QPointF(3, 3), Qt::CopyAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(box, &drop);
    // A drop event starts out ignored, so an accepted one has been taken by a handler.
    return drop.isAccepted();
}

// A drag from the file manager over `target` and its drop; true when the drag was taken.
bool dragAndDrop(QWidget *target, QWidget *window, const QMimeData *data)
{
    // Qt offers an entry that a widget does not take to its parents in turn, so a drag over a box
    // or a button can still be accepted by the window.
    QDragEnterEvent enter(QPoint(3, 3), Qt::CopyAction, data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(target, &enter);
    // A refused drag ends here, as no drop can follow it.
    if (!enter.isAccepted())
        return false;
    // The platform drops onto the widget that took the drag.
    QDropEvent drop(QPointF(window->mapFromGlobal(target->mapToGlobal(QPoint(3, 3)))),
                    Qt::CopyAction, data, Qt::LeftButton, {});
    // The point is given in window coordinates, mapped from the same spot in the target.
    QCoreApplication::sendEvent(window, &drop);
    return drop.isAccepted();
}

} // namespace

// Tests with many cases get their rows from the slot of the same name plus _data. They share
// nothing but the clipboard, so each test that pastes sets it first.
class TestGridInput : public QObject
{
    Q_OBJECT
private slots:
    void pasteFillsTheGridLikeASpreadsheet_data();
    void pasteFillsTheGridLikeASpreadsheet();
    void everyWayToPasteIsTheSamePaste_data();
    void everyWayToPasteIsTheSamePaste();
    void undoRightAfterAPasteTakesAllOfItBack();
    void undoAfterTypingIsTheBoxsOwn();
    void copyOfTheDataSetPastesBackIntoTheSameGrid();
    void textDroppedOntoTheGridPastes();
    void boxesNeverHoldALineBreak_data();
    void boxesNeverHoldALineBreak();
    void committedFullWidthNumbersBecomeAscii_data();
    void committedFullWidthNumbersBecomeAscii();
    void textBeingComposedStaysFullWidth();
    void textThatIsNoNumberStaysAsTyped_data();
    void textThatIsNoNumberStaysAsTyped();
    void whatAFileCannotHoldStaysOutOfTheBoxes();
    void fileOfMoreColumnsAsksForTheTwo();
    void droppedFileLoadsAsDataLoadDoes();
    void droppedFileOntoAnyControlReachesTheWindow();
    void severalDroppedFilesLoadNothing();
    void fileListShowsASavedFileAtOnce();
    void aDroppedNameWithALineBreakLoadsThatFile();
    void namesThatAreNotUtf8AreListedLoadedAndSaved();
};

void TestGridInput::pasteFillsTheGridLikeASpreadsheet_data()
{
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<int>("box");
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<QByteArray>("workFile");
    QTest::addColumn<QString>("message"); // a part of the one message, or empty for none

    // Three full rows: (1, 2), (3, 4) and (5, 6). Boxes that a paste must leave alone can be told
    // by their old values.
    const QStringList three{"1", "2", "3", "4", "5", "6"};
    // One column goes down the column of the box: from box 0 it fills 0, 2 and 4 and leaves 1, 3
    // and 5. The line break after the last value does not count as a fourth row.
    QTest::newRow("one column into χ")
        << "10\r\n20\r\n30\r\n"
        << 0 << three << QStringList{"10", "2", "20", "4", "30", "6"}
        << QByteArray("10\r\n2\r\n20\r\n4\r\n30\r\n6\r\n") << QString();
    // Box 3 is the ｙ of DATA2, so the values go to boxes 3 and 5. Plain LF ends a row just as CRLF
    // does, while the work file is written with CRLF.
    QTest::newRow("one column into ｙ of DATA2, LF rows")
        << "7\n8\n"
        << 3 << three << QStringList{"1", "2", "3", "7", "5", "8"}
        << QByteArray("1\r\n2\r\n3\r\n7\r\n5\r\n8\r\n") << QString();
    // The first row holds no numbers and is dropped as a heading, so the data start in DATA1.
    QTest::newRow("two columns with a heading")
        << QStringLiteral("身長\t体重\r\n170\t60.5\r\n165\t55\r\n") << 0 << QStringList{}
        << QStringList{"170", "60.5", "165", "55"} << QByteArray("170\r\n60.5\r\n165\r\n55\r\n")
        << QString();
    // Starts in the second row, so DATA1 keeps 1 and 2. The last row counts although nothing ends
    // it.
    QTest::newRow("two columns from DATA2, no last row end")
        << "7\t8\n9\t10" << 2 << three << QStringList{"1", "2", "7", "8", "9", "10"}
        << QByteArray("1\r\n2\r\n7\r\n8\r\n9\r\n10\r\n") << QString();
    // The TAB at the end of each row opens a third, empty cell; it must not be taken for a third
    // column, which would be refused.
    QTest::newRow("trailing TAB") << "1\t2\t\r\n3\t4\t\r\n"
                                  << 0 << QStringList{} << QStringList{"1", "2", "3", "4"}
                                  << QByteArray("1\r\n2\r\n3\r\n4\r\n") << QString();
    // The short row empties its ｙ box, so the data set ends there, as the view will read it,
    // and the rows after it drop out: the message says so at once.
    QTest::newRow("ragged rows") << "1\t2\r\n3\r\n5\t6\r\n"
                                 << 0 << three << QStringList{"1", "2", "3", "", "5", "6"}
                                 << QByteArray("1\r\n2\r\n3\r\n")
                                 << QStringLiteral("DATA2 のｙが空です");
    // The same ending as in the ragged paste, but here the row that drops out, (5, 6), was already
    // in the grid, and the message speaks of the rows from DATA3 on.
    QTest::newRow("a short last row before the grid's own rows")
        << "1\t2\r\n3\r\n"
        << 0 << three << QStringList{"1", "2", "3", "", "5", "6"} << QByteArray("1\r\n2\r\n3\r\n")
        << QStringLiteral("DATA3 から後の行はデータに入らず");
    // The same clipboard over an empty grid: no row follows the short one, so nothing is lost and
    // no message is due.
    QTest::newRow("a short last row ending the grid's data")
        << "1\t2\r\n3\r\n"
        << 0 << QStringList{} << QStringList{"1", "2", "3"} << QByteArray("1\r\n2\r\n3\r\n")
        << QString();
    // Cells are cleaned in two ways: blanks around them go, the full-width one included, and
    // full-width digits, sign and point become ASCII.
    QTest::newRow("cells trimmed and full-width made ASCII")
        << QStringLiteral(" １２ \t\u3000－３．５\r\n") << 0 << QStringList{}
        << QStringList{"12", "-3.5"} << QByteArray("12\r\n-3.5\r\n") << QString();
    // Without a row break or TAB this is no table. The text is inserted at the cursor, behind the
    // 2, and keeps its blanks, also in the work file.
    QTest::newRow("one line without a break goes into the box as typed")
        << " 5 " << 1 << QStringList{"1", "2"} << QStringList{"1", "2 5 "}
        << QByteArray("1\r\n2 5 \r\n") << QString();
    // Refused as a whole: the first two columns are not pasted either.
    QTest::newRow("more than two columns: nothing pasted")
        << "1\t2\t3\r\n"
        << 0 << three << three << QByteArray("1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n")
        << QStringLiteral("2 列まで");
    // Box 1 is in the ｙ column, which has no column to its right for the second value of a row.
    QTest::newRow("two columns into ｙ: nothing pasted")
        << "1\t2\r\n"
        << 1 << three << three << QByteArray("1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n")
        << QStringLiteral("ｙの欄に 2 列は貼り付けられません");

    // 62 rows of (i, -i) from DATA2 on. The grid ends at DATA60, so 59 of them fit and 62 - 59 = 3
    // are reported as not pasted; DATA1 keeps its zeros.
    QString rows;
    QStringList after{"0", "0"};
    QByteArray bytes("0\r\n0\r\n");
    for (int i = 1; i <= 62; ++i) {
        rows += QStringLiteral("%1\t-%1\r\n").arg(i);
        // Only the 59 rows that fit go into the expected grid and the expected file.
        if (i <= 59) {
            after << QString::number(i) << QStringLiteral("-%1").arg(i);
            bytes += QByteArray::number(i) + "\r\n-" + QByteArray::number(i) + "\r\n";
        }
    }
    QTest::newRow("beyond DATA60 from DATA2")
        << rows << 2 << QStringList{"0", "0"} << after << bytes
        << QStringLiteral("3 行は貼り付けていません");
}

void TestGridInput::pasteFillsTheGridLikeASpreadsheet()
{
    QFETCH(QString, clipboard);
    QFETCH(int, box);
    QFETCH(QStringList, before);
    QFETCH(QStringList, after);
    QFETCH(QByteArray, workFile);
    QFETCH(QString, message);
    Session session;
    session.setGrid(before);
    QApplication::clipboard()->setText(clipboard);
    // Decides where text that is no table goes: behind what the box already holds.
    session.box(box)->setCursorPosition(int(session.box(box)->text().size()));

    const QStringList messages = messagesOf(pasteBy(QStringLiteral("Ctrl+V"), session.box(box)));
    // Compares the number of messages in both directions, so an unexpected message fails the test
    // as well as a missing one.
    QCOMPARE(messages.size(), message.isEmpty() ? 0 : 1);
    if (!message.isEmpty())
        QVERIFY2(messages.front().contains(message), qPrintable(messages.front()));
    // The grid is compared before the work file because reading the latter clicks a button.
    QCOMPARE(session.grid(), padded(after));
    // The file shows where the data set ends: boxes behind the first empty one are in the grid but
    // not in the file.
    QCOMPARE(session.workFileOfGrid(), workFile);
}

void TestGridInput::everyWayToPasteIsTheSamePaste_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("Ctrl+V") << "Ctrl+V";
    QTest::newRow("Shift+Insert") << "Shift+Insert";
    // pasteBy() treats any text other than the two shortcuts as the menu.
    QTest::newRow("context menu") << "menu";
}

void TestGridInput::everyWayToPasteIsTheSamePaste()
{
    QFETCH(QString, way);
    Session session;
    // The text in box 0 stands before the pasted range and must survive each way of pasting.
    session.setGrid({"x"});
    // Full-width digits in the second row show that each way also converts them.
    QApplication::clipboard()->setText(QStringLiteral("1\t2\r\n３\t４\r\n"));
    QVERIFY(messagesOf(pasteBy(way, session.box(2))).isEmpty());
    QCOMPARE(session.grid(), padded({"x", "", "1", "2", "3", "4"}));
    // A single line without a break, but the TABs make it a table of three columns, so it is
    // refused and not inserted as text.
    QApplication::clipboard()->setText(QStringLiteral("1\t2\t3"));
    QCOMPARE(messagesOf(pasteBy(way, session.box(2))).size(), 1);
    QCOMPARE(session.grid(), padded({"x", "", "1", "2", "3", "4"}));
}

void TestGridInput::undoRightAfterAPasteTakesAllOfItBack()
{
    Session session;
    const QStringList before{"1", "2", "3", "4"};
    session.setGrid(before);
    // Three rows for a grid whose second row is the last: the paste overwrites 3 and 4 and fills
    // four empty boxes, so undo has to restore both kinds.
    QApplication::clipboard()->setText(QStringLiteral("7\t8\r\n9\t10\r\n11\t12\r\n"));
    pasteBy(QStringLiteral("Ctrl+V"), session.box(2));
    QCOMPARE(session.grid(), padded({"1", "2", "7", "8", "9", "10", "11", "12"}));
    // A single key press: six boxes go back together, not one after the other.
    QTest::keyClick(session.box(2), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(session.grid(), padded(before));

    // The context menu's 元に戻す does the same.
    pasteBy(QStringLiteral("Ctrl+V"), session.box(4));
    QCOMPARE(session.grid(), padded({"1", "2", "3", "4", "7", "8", "9", "10", "11", "12"}));
    // The menu is opened on box 7, which the paste filled but which was not the one pasted into.
    // The undo thus belongs to the grid and not to one box.
    QMenu *menu = openContextMenu(session.box(7));
    QAction *undo = menu ? actionStartingWith(menu, QStringLiteral("元に戻す")) : nullptr;
    // The check of the pointer comes first, and a disabled entry would make the trigger below do
    // nothing.
    QVERIFY(undo && undo->isEnabled());
    menu->close();
    undo->trigger();
    QCOMPARE(session.grid(), padded(before));
}

void TestGridInput::undoAfterTypingIsTheBoxsOwn()
{
    Session session;
    // One column of two values: boxes 0 and 2 are filled and box 1 stays empty.
    QApplication::clipboard()->setText(QStringLiteral("1\n2\n"));
    pasteBy(QStringLiteral("Ctrl+V"), session.box(0));
    // Typing into a pasted box ends the chance to take the paste back as a whole.
    QTest::keyClicks(session.box(0), QStringLiteral("5"));
    QTest::keyClick(session.box(0), Qt::Key_Z, Qt::ControlModifier);
    // Only the typing is taken back; the paste is no longer the last change.
    QCOMPARE(session.grid(), padded({"1", "", "2"}));
    // A second undo finds nothing more to take back in the box, so the pasted values stay in both
    // boxes.
    QTest::keyClick(session.box(0), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(session.grid(), padded({"1", "", "2"}));
}

void TestGridInput::copyOfTheDataSetPastesBackIntoTheSameGrid()
{
    Session session;
    // Five values, then an empty box and a 99 behind it. The data set ends at the empty box, so
    // the 99 must not be copied.
    const QStringList data{"12.5", "3", "-4", " 0.25", "7"};
    session.setGrid(QStringList(data) << ""
                                      << "99");
    // Box 50 is empty and far behind the data: the entry copies the data set wherever the menu is
    // opened.
    QMenu *menu = openContextMenu(session.box(50));
    QAction *copyAll =
        menu ? actionStartingWith(menu, QStringLiteral("データ全体をコピー")) : nullptr;
    QVERIFY(copyAll);
    menu->close();
    copyAll->trigger();
    // The copy starts with a heading row, and the last row is the single 7 without a TAB, since
    // its ｙ is empty.
    QCOMPARE(QApplication::clipboard()->text(),
             QStringLiteral("χ\tｙ\r\n12.5\t3\r\n-4\t 0.25\r\n7\r\n"));

    Session other;
    // The heading is recognised and dropped again, so the values return to the boxes they came
    // from.
    pasteBy(QStringLiteral("Ctrl+V"), other.box(0));
    // The blank before 0.25 goes: cells are trimmed as a spreadsheet trims them.
    QCOMPARE(other.grid(), padded({"12.5", "3", "-4", "0.25", "7", ""}));
}

void TestGridInput::textDroppedOntoTheGridPastes()
{
    Session session;
    // A dropped table spreads over the grid from the box it falls on, like a paste.
    QVERIFY(dropText(session.box(0), QStringLiteral("1\t2\r\n3\t4\r\n")));
    QCOMPARE(session.grid(), padded({"1", "2", "3", "4"}));
}

void TestGridInput::boxesNeverHoldALineBreak_data()
{
    // The x maximum of Form3 has no row here because it is a box of several lines.
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("box");
    QTest::newRow("grid box") << "Form1"
                              << "Text1(0)";
    QTest::newRow("file name") << "Form1"
                               << "txtTargetFile";
    QTest::newRow("相関表 xxmax") << "Form2"
                                  << "xxmax";
    QTest::newRow("相関表 yymin") << "Form2"
                                  << "yymin";
    QTest::newRow("相関図 xxmin") << "Form3"
                                  << "xxmin";
    QTest::newRow("相関図 yymax") << "Form3"
                                  << "yymax";
}

void TestGridInput::boxesNeverHoldALineBreak()
{
    QFETCH(QString, window);
    QFETCH(QString, box);
    TemporaryCurrentDir dir;
    const std::unique_ptr<QWidget> form = openWindow(window);
    auto *edit = control<QLineEdit>(*form, box);
    QVERIFY(edit);

    // Three kinds of break in one text: CRLF counts once, a lone CR counts too, and the break at
    // the end leaves no blank behind.
    edit->setText(QStringLiteral("1\r\n2\r3\n"));
    QCOMPARE(edit->text(), QStringLiteral("1 2 3"));

    // A paste outside the grid's own (the file name, the range boxes) and a text drop.
    edit->clear();
    QApplication::clipboard()->setText(QStringLiteral("100\r\n"));
    // Calls the box's own paste directly, so even in a grid box the text does not pass through the
    // table paste of the grid.
    edit->paste();
    QCOMPARE(edit->text(), QStringLiteral("100"));
    edit->clear();
    // The line break at the end of a dropped text would otherwise become part of the file name.
    QVERIFY(dropText(edit, QStringLiteral("data.txt\n")));
    QCOMPARE(edit->text(), QStringLiteral("data.txt"));
}

void TestGridInput::committedFullWidthNumbersBecomeAscii_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("shown");
    // A full number with sign, point and exponent, followed by a full-width blank. The blank
    // becomes an ordinary space and is kept, since typed text is not trimmed as cells are.
    const QString typed = QStringLiteral("－１．５ｅ＋２\u3000");
    for (const char *way : {"input method", "key", "paste", "menu", "drop"}) {
        // Adds one row for the current way, and the row's name holds all three parts so that a
        // failure tells them apart.
        const auto row = [&](const char *window, const char *box, const QString &shown) {
            QTest::newRow(qPrintable(QStringLiteral("%1 %2, %3").arg(window, box, way)))
                << window << box << way << shown;
        };
        row("Form1", "Text1(0)", "-1.5e+2 ");
        // The last box of the grid, to show that the conversion covers its whole range.
        row("Form1", "Text1(119)", "-1.5e+2 ");
        row("Form2", "xxmax", "-1.5e+2 ");
        row("Form2", "yymin", "-1.5e+2 ");
        row("Form3", "yymax", "-1.5e+2 ");
        // A file name is free Japanese text.
        row("Form1", "txtTargetFile", typed);
    }
    // The x maximum of 相関図 holds several lines; Qt pastes into it itself.
    for (const char *way : {"input method", "key", "paste"})
        QTest::newRow(qPrintable(QStringLiteral("Form3 xxmax, %1").arg(way)))
            << "Form3"
            << "xxmax" << way << "-1.5e+2 ";
}

void TestGridInput::committedFullWidthNumbersBecomeAscii()
{
    QFETCH(QString, window);
    QFETCH(QString, box);
    QFETCH(QString, way);
    QFETCH(QString, shown);
    TemporaryCurrentDir dir;
    const std::unique_ptr<QWidget> form = openWindow(window);
    // Looked up as a plain widget because the box may be a QLineEdit or, for the x maximum of
    // Form3, a QPlainTextEdit.
    QWidget *edit = control(*form, box);
    QVERIFY(edit);
    // Key presses and the focus need an active window.
    QVERIFY(showActive(*form));
    edit->setFocus();
    const QString typed = QStringLiteral("－１．５ｅ＋２\u3000");
    if (way == QLatin1String("input method")) {
        sendCommit(edit, QString(), typed);
    } else if (way == QLatin1String("key")) {
        // The characters arrive one at a time, so the text passes through unfinished states such
        // as a lone minus sign. They have no key code of their own, hence the unknown key with a
        // text.
        for (const QChar c : typed)
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), {});
    } else if (way == QLatin1String("paste")) {
        QApplication::clipboard()->setText(typed);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    } else if (way == QLatin1String("menu")) {
        QApplication::clipboard()->setText(typed);
        // The grid's own menu, or Qt's standard one in the other boxes.
        QMenu *menu = openContextMenu(edit);
        QVERIFY(menu);
        QAction *paste = actionStartingWith(menu, QStringLiteral("貼り付け"));
        // Falls back to the English entry of Qt's standard menu, which the boxes outside the grid
        // use.
        if (!paste)
            paste = actionStartingWith(menu, QStringLiteral("&Paste"));
        QVERIFY(paste);
        menu->close();
        paste->trigger();
    } else {
        QVERIFY(dropText(edit, typed));
    }
    // The cast gives null for the box of several lines, and its text is then read the other way.
    const auto *line = qobject_cast<QLineEdit *>(edit);
    QCOMPARE(line ? line->text() : qobject_cast<QPlainTextEdit *>(edit)->toPlainText(), shown);
}

void TestGridInput::textBeingComposedStaysFullWidth()
{
    Session session;
    QLineEdit *box = session.box(0);
    QVERIFY(showActive(*session.form));
    box->setFocus();
    // Starts a composition, takes a picture of the box and ends the composition without a commit,
    // so that the next call begins with an empty box again.
    const auto shownWhileComposing = [&](const QString &preedit) {
        sendCommit(box, preedit, QString());
        const QImage image = box->grab().toImage();
        sendCommit(box, QString(), QString());
        return image;
    };
    // The box shows the composition as the input method gives it, and holds nothing yet.
    const QImage fullWidth = shownWhileComposing(QStringLiteral("１２"));
    // Composed text is not part of text(), so it is checked by its look: if the box converted it
    // too early, both pictures would be the same.
    QVERIFY(fullWidth != shownWhileComposing(QStringLiteral("12")));
    // While the composition runs the box counts as empty; only the commit puts in the converted
    // 12.
    sendCommit(box, QStringLiteral("１２"), QString());
    QCOMPARE(box->text(), QString());
    sendCommit(box, QString(), QStringLiteral("１２"));
    QCOMPARE(box->text(), QStringLiteral("12"));

    Form3 form3([] {});
    auto *xxmax = control<QPlainTextEdit>(form3, QStringLiteral("xxmax"));
    sendCommit(xxmax, QStringLiteral("１２"), QString());
    // A box of several lines keeps the composition in the layout of its text block, so there it
    // can be read directly.
    QCOMPARE(xxmax->document()->firstBlock().layout()->preeditAreaText(), QStringLiteral("１２"));
    sendCommit(xxmax, QString(), QStringLiteral("１２"));
    QCOMPARE(xxmax->toPlainText(), QStringLiteral("12"));
    // The conversion is part of the typing it came with: one undo takes both back.
    xxmax->undo();
    QCOMPARE(xxmax->toPlainText(), QString());
}

void TestGridInput::textThatIsNoNumberStaysAsTyped_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("typed");
    // The texts contain characters that also occur in numbers, such as ｅ, Ｅ and ＋, or a full-width
    // blank. Converting character by character would change them; the text as a whole decides.
    for (const char *way : {"input method", "key", "paste"}) {
        const auto row = [&](const char *window, const char *box, const QString &typed) {
            QTest::newRow(qPrintable(QStringLiteral("%1 %2, %3, %4").arg(window, box, way, typed)))
                << window << box << way << typed;
        };
        row("Form1", "Text1(0)", QStringLiteral("ｄａｔｅ"));
        row("Form1", "Text1(3)", QStringLiteral("ＥＸＥ＋"));
        row("Form1", "Text1(5)", QStringLiteral("相関\u3000係数"));
        row("Form2", "yymin", QStringLiteral("ｄａｔｅ"));
        row("Form3", "xxmax", QStringLiteral("ＥＸＥ＋"));
    }
}

void TestGridInput::textThatIsNoNumberStaysAsTyped()
{
    QFETCH(QString, window);
    QFETCH(QString, box);
    QFETCH(QString, way);
    QFETCH(QString, typed);
    TemporaryCurrentDir dir;
    const std::unique_ptr<QWidget> form = openWindow(window);
    QWidget *edit = control(*form, box);
    QVERIFY(edit);
    QVERIFY(showActive(*form));
    edit->setFocus();
    if (way == QLatin1String("input method")) {
        sendCommit(edit, QString(), typed);
    } else if (way == QLatin1String("key")) {
        // After the first key of ＥＸＥ＋ the box holds a lone Ｅ. If that were converted at once, the
        // ASCII letter would remain in the final text.
        for (const QChar c : typed)
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), {});
    } else {
        QApplication::clipboard()->setText(typed);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    }
    const auto *line = qobject_cast<QLineEdit *>(edit);
    QCOMPARE(line ? line->text() : qobject_cast<QPlainTextEdit *>(edit)->toPlainText(), typed);
}

void TestGridInput::whatAFileCannotHoldStaysOutOfTheBoxes()
{
    Session session;
    QVERIFY(showActive(*session.form));
    QLineEdit *box = session.box(0);
    box->setFocus();
    // A NUL would make the work file unreadable at the next start; it never enters a box.
    QApplication::clipboard()->setText(QString::fromUtf8("1\0"
                                                         "2\x01",
                                                         4));
    // The control characters are dropped without a message, and the digits around them close up to
    // 12.
    QVERIFY(messagesOf(pasteBy(QStringLiteral("Ctrl+V"), box)).isEmpty());
    QCOMPARE(box->text(), QStringLiteral("12"));
    // Text set by the program is filtered as well. The length is given because the string would
    // otherwise end at the NUL, and the literal is split because \04 would be read as one octal
    // character.
    box->setText(QString::fromUtf8("3\0"
                                   "4",
                                   3));
    QCOMPARE(box->text(), QStringLiteral("34"));

    // A box holds what a file line can: a paste past the limit is cut there, and says so.
    box->clear();
    // 5000 characters against a limit of 4096, so the first 4096 stay and the message names the
    // limit.
    QApplication::clipboard()->setText(QString(5000, QLatin1Char('1')));
    QStringList messages = messagesOf(pasteBy(QStringLiteral("Ctrl+V"), box));
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages.front().contains(QStringLiteral("4096")), qPrintable(messages.front()));
    QCOMPARE(box->text(), QString(4096, QLatin1Char('1')));
    // Typing on at the limit adds nothing.
    QVERIFY(activate(*session.form));
    // The message box took the activation away, and the box needs the focus back before keys reach
    // it.
    box->setFocus();
    // Puts the cursor at the end without selecting; a typed character replacing a selection would
    // fit within the limit.
    box->end(false);
    messages = messagesOf(answerModals([&] { QTest::keyClicks(box, QStringLiteral("2")); }));
    QCOMPARE(messages.size(), 1);
    QCOMPARE(box->text(), QString(4096, QLatin1Char('1')));

    // A cell of a spreadsheet paste, too.
    QVERIFY(activate(*session.form));
    // A table of two rows in which only the second cell is too long, so the first must arrive
    // unharmed.
    QApplication::clipboard()->setText(QStringLiteral("5\n") + QString(3000, QChar(0x76F8)));
    messages = messagesOf(pasteBy(QStringLiteral("Ctrl+V"), session.box(2)));
    QCOMPARE(messages.size(), 1);
    QCOMPARE(session.box(2)->text(), QStringLiteral("5"));
    // The limit counts bytes, not characters. This character takes three bytes in UTF-8: 1365 of
    // them make 4095, and one more would make 4098.
    QCOMPARE(session.box(4)->text(), QString(1365, QChar(0x76F8)));
    // What the boxes hold now goes to the work file and back.
    session.box(1)->setText(QStringLiteral("1"));
    session.box(3)->setText(QStringLiteral("1"));
    session.box(5)->setText(QStringLiteral("1"));
    const QStringList grid = session.grid();
    session.workFileOfGrid();
    std::unique_ptr<Form1> next;
    // A second window in the same directory loads the file at its start and must do so without a
    // message.
    QVERIFY(answerModals([&] { next = std::make_unique<Form1>([] {}); }).isEmpty());
    for (int i = 0; i < int(kGridBoxes); ++i)
        QCOMPARE(control<QLineEdit>(*next, QStringLiteral("Text1(%1)").arg(i))->text(), grid[i]);
}

void TestGridInput::fileOfMoreColumnsAsksForTheTwo()
{
    Session session;
    QVERIFY(showActive(*session.form));
    // Three columns, of which the first only numbers the rows. The heading is in CP932: the bytes
    // for 身長 are the same as in the file name test further down.
    writeFileBytes(session.dir.filePath(QStringLiteral("身体測定.csv")),
                   QByteArray("\x94\xd4\x8d\x86,\x90\x67\x92\xb7,\x91\xcc\x8f\x64\r\n"
                              "1,153,46.9\r\n2,160,50\r\n3,148.5,41\r\n"));
    session.fileName()->setText(QStringLiteral("身体測定.csv"));
    session.setGrid({"7", "8"});

    // Cancelled: the grid stays as it was.
    QList<ModalWindow> modals = session.click(QStringLiteral("Command5"));
    QCOMPARE(modals.size(), 1);
    // The window asks for columns; it is no message box, so messagesOf() would not show it.
    QVERIFY(modals.front().className != QLatin1String("QMessageBox"));
    QCOMPARE(session.grid(), padded({"7", "8"}));

    // Enter takes the columns chosen at first: 身長 and 体重, not the row count 番号.
    QStringList shown;
    modals = answerModals(
        [&] { QTest::mouseClick(control<QPushButton>(*session.form, "Command5"), Qt::LeftButton); },
        [&](QWidget *window) {
            // Collects the labels and the chosen entries of the lists, so the check does not
            // depend on which of them names the columns.
            for (const QLabel *label : window->findChildren<QLabel *>())
                shown << label->text();
            for (const QComboBox *list : window->findChildren<QComboBox *>())
                shown << list->currentText();
            // Return goes to the widget with the focus, or to the window if there is none, and
            // accepts the choice as it was preset.
            QTest::keyClick(window->focusWidget() ? window->focusWidget() : window, Qt::Key_Return);
        });
    QCOMPARE(modals.size(), 1);
    QVERIFY2(shown.join(u'|').contains(QStringLiteral("身長")) &&
                 shown.join(u'|').contains(QStringLiteral("体重")),
             qPrintable(shown.join(u'|')));
    // Second and third column of the file, row by row; the heading is left out.
    QCOMPARE(session.grid(), padded({"153", "46.9", "160", "50", "148.5", "41"}));
}

void TestGridInput::droppedFileLoadsAsDataLoadDoes()
{
    Session session;
    // Six values against four in the file: the last two boxes must be empty afterwards, because a
    // load replaces the grid and does not merge with it.
    session.setGrid({"9", "9", "9", "9", "9", "9"});
    // The file lies in a folder below the current one, so the folder shown in the window has to
    // change with the drop.
    QDir(session.dir.path()).mkdir(QStringLiteral("class"));
    const QString path = session.dir.filePath(QStringLiteral("class/組1.txt"));
    writeFileBytes(path, QByteArray("12.5\r\n3\r\n-4\r\n0.25\r\n"));
    const auto data = filesData({path});
    QList<ModalWindow> modals;
    modals = answerModals(
        [&] { QVERIFY(dragAndDrop(session.form.get(), session.form.get(), data.get())); });
    QVERIFY(modals.isEmpty());
    QCOMPARE(session.grid(), padded({"12.5", "3", "-4", "0.25"}));
    // The box gets the bare name; the folder part goes to the directory list and the file list.
    QCOMPARE(session.fileName()->text(), QStringLiteral("組1.txt"));
    auto *dir1 = control<DirListBox>(*session.form, QStringLiteral("Dir1"));
    auto *file1 = control<FileListBox>(*session.form, QStringLiteral("File1"));
    QCOMPARE(dir1->path(), QDir(session.dir.filePath(QStringLiteral("class"))).absolutePath());
    QCOMPARE(file1->path(), dir1->path());
    // Found exactly once: the list was filled for the new folder and not added to.
    QCOMPARE(file1->findItems(QStringLiteral("組1.txt"), Qt::MatchExactly).size(), 1);

    // What a spreadsheet saves (CSV in UTF-8 with its BOM) loads the same way.
    const QString csv = session.dir.filePath(QStringLiteral("class/表.csv"));
    // The BOM must not become part of the first heading cell, and the heading is dropped as in a
    // paste.
    writeFileBytes(csv, QByteArray("\xEF\xBB\xBFx,y\r\n1,2\r\n3,4\r\n"));
    const auto csvData = filesData({csv});
    QVERIFY(answerModals([&] {
                QVERIFY(dragAndDrop(session.form.get(), session.form.get(), csvData.get()));
            }).isEmpty());
    QCOMPARE(session.grid(), padded({"1", "2", "3", "4"}));
    QCOMPARE(session.fileName()->text(), QStringLiteral("表.csv"));

    // A file that cannot be read gives データ読み込み's message; the grid stays.
    const auto missing = filesData({session.dir.filePath(QStringLiteral("class/none.txt"))});
    // The result of the drop is not checked here, since the message and the unchanged grid are
    // what counts.
    modals =
        answerModals([&] { dragAndDrop(session.form.get(), session.form.get(), missing.get()); });
    QCOMPARE(messagesOf(modals).size(), 1);
    QVERIFY(messagesOf(modals).front().contains(QStringLiteral("none.txt")));
    QCOMPARE(session.grid(), padded({"1", "2", "3", "4"}));
}

void TestGridInput::droppedFileOntoAnyControlReachesTheWindow()
{
    Session session;
    const QString path = session.dir.filePath(QStringLiteral("a.txt"));
    writeFileBytes(path, QByteArray("1\r\n2\r\n"));
    // A grid box, the file name box, a button and a label: two kinds that could take text
    // themselves and two that could not.
    for (const QString &name : {QStringLiteral("Text1(7)"), QStringLiteral("txtTargetFile"),
                                QStringLiteral("Command1"), QStringLiteral("Label5(3)")}) {
        // Both are cleared in each round, so the result cannot come from the control before.
        session.setGrid({});
        session.fileName()->clear();
        const auto data = filesData({path});
        QWidget *target = control(*session.form, name);
        QVERIFY2(dragAndDrop(target, session.form.get(), data.get()), qPrintable(name));
        QCOMPARE(session.grid(), padded({"1", "2"}));
        // The box does not take the path as text.
        QCOMPARE(session.fileName()->text(), QStringLiteral("a.txt"));
        // Box 7 lies behind the two loaded values, so a path taken as text would show in it.
        QCOMPARE(session.box(7)->text(), QString());
    }
}

void TestGridInput::severalDroppedFilesLoadNothing()
{
    Session session;
    // Values that occur in neither file, so that a load of either would be noticed.
    session.setGrid({"5", "6"});
    const QString a = session.dir.filePath(QStringLiteral("a.txt"));
    const QString b = session.dir.filePath(QStringLiteral("b.txt"));
    writeFileBytes(a, QByteArray("1\r\n2\r\n"));
    writeFileBytes(b, QByteArray("3\r\n4\r\n"));
    const auto data = filesData({a, b});
    const QStringList messages = messagesOf(
        answerModals([&] { dragAndDrop(session.form.get(), session.form.get(), data.get()); }));
    // One message for the whole drop, not one for each file.
    QCOMPARE(messages.size(), 1);
    QVERIFY(messages.front().contains(QStringLiteral("1 つずつ")));
    QCOMPARE(session.grid(), padded({"5", "6"}));
    QCOMPARE(session.fileName()->text(), QString());

    // Nothing that is not a local file is taken.
    QMimeData web;
    web.setUrls({QUrl(QStringLiteral("https://example.org/data.txt"))});
    QVERIFY(!dragAndDrop(session.form.get(), session.form.get(), &web));
}

void TestGridInput::fileListShowsASavedFileAtOnce()
{
    Session session;
    auto *file1 = control<FileListBox>(*session.form, QStringLiteral("File1"));
    session.setGrid({"1", "2"});
    session.fileName()->setText(QStringLiteral("new.txt"));
    // Makes sure that the name comes into the list through the save and was not there before.
    QVERIFY(file1->findItems(QStringLiteral("new.txt"), Qt::MatchExactly).isEmpty());
    QVERIFY(messagesOf(session.click(QStringLiteral("Command6"))).isEmpty());
    QCOMPARE(file1->findItems(QStringLiteral("new.txt"), Qt::MatchExactly).size(), 1);

    // A load shows the folder as it is now, too.
    writeFileBytes(session.dir.filePath(QStringLiteral("other.txt")), QByteArray("3\r\n"));
    // Loads new.txt, whose name is still in the box. The other file was written behind the
    // window's back and appears because the load reads the folder again.
    session.click(QStringLiteral("Command5"));
    QCOMPARE(file1->findItems(QStringLiteral("other.txt"), Qt::MatchExactly).size(), 1);
}

void TestGridInput::aDroppedNameWithALineBreakLoadsThatFile()
{
    Session session;
    // A grid of values that neither file contains, so the two possible loads can be told apart.
    session.setGrid({"9", "9"});
    // The one-line box would show the break as a blank: the name of another file.
    const QString broken = session.dir.filePath(QStringLiteral("a\nb.txt"));
    writeFileBytes(broken, QByteArray("1\r\n2\r\n"));
    // The file that the shown name would point to. Its different content reveals a load of the
    // wrong one.
    writeFileBytes(session.dir.filePath(QStringLiteral("a b.txt")), QByteArray("7\r\n8\r\n"));
    const auto data = filesData({broken});
    const QList<ModalWindow> modals = answerModals(
        [&] { QVERIFY(dragAndDrop(session.form.get(), session.form.get(), data.get())); });
    // The data come from the name with the line break, so the load used the dropped path and not
    // the text of the box.
    QCOMPARE(session.grid(), padded({"1", "2"}));
    QCOMPARE(messagesOf(modals),
             QStringList{shown(unshownFileNameMessage(QFile::encodeName(broken).toStdString()))});
    // Nothing names the other file: a save asks for a name first.
    QCOMPARE(session.fileName()->text(), QString());
    // The file with the blank in its name keeps its content, as nothing was written to it.
    QCOMPARE(readFileBytes(session.dir.filePath(QStringLiteral("a b.txt"))),
             QByteArray("7\r\n8\r\n"));
}

void TestGridInput::namesThatAreNotUtf8AreListedLoadedAndSaved()
{
    Session session;
    // 身長.txt in CP932, as a folder unpacked from an old Windows archive holds it, and a name
    // that is neither CP932 nor UTF-8.
    const QByteArray folder = QFile::encodeName(session.dir.path());
    const QByteArray cp932 = folder + "/\x90\x67\x92\xB7.txt";
    const QByteArray invalid = folder + "/\xFF\xFE.txt";
    for (const QByteArray &path : {cp932, invalid}) {
        // Created with the system call, which takes the name byte by byte, with no conversion in
        // between.
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        QVERIFY(fd >= 0);
        QVERIFY(::write(fd, "1\r\n2\r\n", 6) == 6);
        ::close(fd);
    }
    auto *file1 = control<FileListBox>(*session.form, QStringLiteral("File1"));
    // Setting the path that is already set reports no change, yet it reads the folder again and so
    // picks up the two new files.
    QVERIFY(!file1->setPath(file1->path())); // lists the folder again
    QCOMPARE(file1->findItems(QStringLiteral("身長.txt"), Qt::MatchExactly).size(), 1);
    // Each of the two undecodable bytes is shown as one replacement character.
    QCOMPARE(file1->findItems(QStringLiteral("\uFFFD\uFFFD.txt"), Qt::MatchExactly).size(), 1);

    // Typed as shown, the name loads and saves the file by its own bytes.
    session.fileName()->setText(QStringLiteral("身長.txt"));
    QVERIFY(messagesOf(session.click(QStringLiteral("Command5"))).isEmpty());
    QCOMPARE(session.grid(), padded({"1", "2"}));
    session.setGrid({"3", "4"});
    QVERIFY(messagesOf(session.click(QStringLiteral("Command6"))).isEmpty());
    // Reads by the raw name as well, up to 64 bytes, which is plenty for the 12 expected. A file
    // that cannot be opened gives a text of its own, so it cannot be taken for an empty file.
    const auto bytesOf = [](const QByteArray &path) {
        QByteArray bytes(64, '\0');
        const int fd = ::open(path.constData(), O_RDONLY);
        const ssize_t n = fd < 0 ? -1 : ::read(fd, bytes.data(), bytes.size());
        if (fd >= 0)
            ::close(fd);
        return n < 0 ? QByteArray("<missing>") : bytes.left(int(n));
    };
    // The save went to the file with the CP932 name and added its two values behind the first two.
    QCOMPARE(bytesOf(cp932), QByteArray("1\r\n2\r\n3\r\n4\r\n"));
    // No second file with the UTF-8 form of the name may appear beside it.
    QVERIFY(!QFileInfo::exists(session.dir.filePath(QStringLiteral("身長.txt"))));

    // Dropped, each loads by its bytes and shows its name decoded.
    for (const QByteArray &path : {invalid, cp932}) {
        // Sets a value other than the expected 1, so the check after the drop cannot pass on the
        // grid left by the round before.
        session.setGrid({"9"});
        auto data = std::make_unique<QMimeData>();
        // Percent encoding carries the raw bytes through the address; the slashes are left as they
        // are so that the path keeps its parts.
        data->setUrls({QUrl::fromEncoded("file://" + path.toPercentEncoding("/"))});
        QVERIFY(answerModals([&] {
                    QVERIFY(dragAndDrop(session.form.get(), session.form.get(), data.get()));
                }).isEmpty());
        // Only the first value is compared because the CP932 file now holds four values and the
        // other still two.
        QVERIFY(session.grid().at(0) == QStringLiteral("1"));
    }
    // The CP932 file was dropped last, so its decoded name is the one left in the box.
    QCOMPARE(session.fileName()->text(), QStringLiteral("身長.txt"));
}

// Supplies main() with the QApplication that the widgets and the clipboard need. The moc output of
// the class above is included after it.
QTEST_MAIN(TestGridInput)
#include "test_grid_input.moc"
