// Data entry's own menu beside the designed controls: one undo of the whole grid after a command
// that replaced it, and files chosen in the platform's dialog (ファイルを開く…, CSV
// として書き出す…).
#include "data/grid.h"
#include "support/context_menu.h"
#include "support/widget_test_support.h"
#include "ui/form1.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QUrl>

#include <memory>

using namespace soukan;
using namespace soukan::test;

namespace {

// Drives data entry as a user would, by clicks, keys, drops and menu choices, and judges the
// outcome by the texts left in the grid and the name box. Each test makes its own Session, which
// owns the temporary directory and the window, so no grid, undo step or file carries over.
// Commands that ask for a file get their answer from functions handed to setFileDialogs, which has
// to happen before the menu entry is chosen. Every menu call opens the menu afresh, so the entries
// it returns show whether an undo is on offer at that moment.
struct Session
{
    // Comes before form: members are destroyed in reverse order, so the window goes first and the
    // directory last.
    TemporaryCurrentDir dir;
    std::unique_ptr<Form1> form;

    Session()
    {
        // A modal window raised while the form is being built would stop the constructor, so
        // building happens where such windows are answered.
        answerModals([this] { form = std::make_unique<Form1>([] {}); });
        showActive(*form);
    }
    QLineEdit *box(int i) const
    {
        return control<QLineEdit>(*form, QStringLiteral("Text1(%1)").arg(i));
    }
    QLineEdit *fileName() const { return control<QLineEdit>(*form, "txtTargetFile"); }
    QPushButton *button(const char *name) const { return control<QPushButton>(*form, name); }
    // The grid's boxes up to the last filled one.
    QStringList grid() const
    {
        // Gaps between filled boxes are kept and only the empty tail is cut: "7", "", "8" followed
        // by blanks gives three entries. A blank grid gives an empty list, which the tests compare
        // with QStringList().
        QStringList texts;
        for (int i = 0; i < int(kGridBoxes); ++i)
            texts.append(box(i)->text());
        while (!texts.isEmpty() && texts.back().isEmpty())
            texts.removeLast();
        return texts;
    }
    void setGrid(const QStringList &texts) const
    {
        // Writes every box: value(i) is an empty string past the end of the list, so a short list
        // also clears what was there. setText() does not emit textEdited, unlike real typing,
        // which the tests do with keyClicks.
        for (int i = 0; i < int(kGridBoxes); ++i)
            box(i)->setText(texts.value(i));
    }
    // Form1's own menu, by a right click on its background.
    QStringList menu(const QString &choose = {}) const
    {
        // With choose left empty the menu is only read. In the returned texts a disabled entry
        // ends in " (off)".
        return shownEntries(pickFromContextMenu(form.get(), QPoint(20, 20), choose));
    }
};

// Plays a file drop without a real drag. The events only point to data, which is enough because
// sendEvent delivers each one before it returns.
void dropOnto(QWidget &window, const QString &path)
{
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    // A widget is offered the drag before it gets the drop, so the enter event goes first.
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(&window, &enter);
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(&window, &drop);
}

// Longer than the one or two pairs the commands bring in, so boxes that were not cleared, or not
// given back, show in the comparison.
const QStringList kBefore = {"1", "2", "3", "4", "5", "6"};

} // namespace

class TestDataMenu : public QObject
{
    Q_OBJECT
private slots:
    void menuEntriesHaveAccessKeys();
    void undoGivesTheWholeGridBack_data();
    void undoGivesTheWholeGridBack();
    void oneStepAndOnlyUntilTheNextTyping();
    void openFileLoadsTheChosenFile();
    void csvIsWrittenAsTheColumnFilesAreRead();
};

void TestDataMenu::menuEntriesHaveAccessKeys()
{
    Session session;
    // In a new window nothing has been replaced yet, so the undo entry is present but disabled.
    QCOMPARE(session.menu(), (QStringList{"元に戻す(&U) (off)", "ファイルを開く(&O)…",
                                          "CSV として書き出す(&V)…", "このソフトについて(&A)"}));
}

void TestDataMenu::undoGivesTheWholeGridBack_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("undoBy"); // Ctrl+Z on the focused button, or the menu
    // Four commands, each taken back in two ways, give eight rows.
    for (const char *command : {"データ新規入力", "データ読み込み", "paste", "drop"}) {
        QTest::addRow("%s, Ctrl+Z", command) << command << "Ctrl+Z";
        QTest::addRow("%s, menu", command) << command << "menu";
    }
}

void TestDataMenu::undoGivesTheWholeGridBack()
{
    QFETCH(QString, command);
    QFETCH(QString, undoBy);
    Session session;
    writeFileBytes(session.dir.filePath("b.txt"), crlfLines({"7", "8"}));
    session.setGrid(kBefore);
    // Only a name to be restored later; the test never creates a file called a.txt.
    session.fileName()->setText(QStringLiteral("a.txt"));

    QWidget *focus = session.button("Command1");
    if (command == QLatin1String("データ新規入力")) {
        focus = session.button("Command4");
        QTest::mouseClick(focus, Qt::LeftButton);
        QCOMPARE(session.grid(), QStringList());
        QCOMPARE(session.fileName()->text(), QString());
    } else if (command == QLatin1String("データ読み込み")) {
        // The test itself overwrites a.txt here, before the command runs, which is why the name is
        // not checked after this command's undo.
        session.fileName()->setText(QStringLiteral("b.txt"));
        focus = session.button("Command5");
        QTest::mouseClick(focus, Qt::LeftButton);
        QCOMPARE(session.grid(), (QStringList{"7", "8"}));
    } else if (command == QLatin1String("paste")) {
        QApplication::clipboard()->setText(QStringLiteral("7\t8\n9\t10\n"));
        focus = session.box(0);
        focus->setFocus();
        QTest::keyClick(focus, Qt::Key_V, Qt::ControlModifier);
        // Pasting overwrites from the focused box onwards and clears nothing behind it: four
        // values replace 1 to 4, while 5 and 6 stay.
        QCOMPARE(session.grid(), (QStringList{"7", "8", "9", "10", "5", "6"}));
    } else {
        dropOnto(*session.form, session.dir.filePath("b.txt"));
        QCOMPARE(session.grid(), (QStringList{"7", "8"}));
        QCOMPARE(session.fileName()->text(), QStringLiteral("b.txt"));
    }
    // Ctrl+Z is sent to the widget that ran the command, or to Command1 after a drop. After a
    // paste that is a grid box, where the key must bring back the whole grid and not just that
    // box's text.
    focus->setFocus();

    if (undoBy == QLatin1String("Ctrl+Z"))
        QTest::keyClick(focus, Qt::Key_Z, Qt::ControlModifier);
    else
        QCOMPARE(session.menu(QStringLiteral("元に戻す(&U)")).value(0),
                 QStringLiteral("元に戻す(&U)"));
    QCOMPARE(session.grid(), kBefore);
    if (command != QLatin1String("データ読み込み"))
        QCOMPARE(session.fileName()->text(), QStringLiteral("a.txt"));
    // One step: nothing more to take back.
    QCOMPARE(session.menu().value(0), QStringLiteral("元に戻す(&U) (off)"));
}

// Covers when the step is lost and when it survives: typing into a box ends it, a load that fails
// does not.
void TestDataMenu::oneStepAndOnlyUntilTheNextTyping()
{
    Session session;
    session.setGrid(kBefore);
    QTest::mouseClick(session.button("Command4"), Qt::LeftButton);
    QTest::keyClicks(session.box(0), QStringLiteral("9"));
    QCOMPARE(session.menu().value(0), QStringLiteral("元に戻す(&U) (off)"));
    // The box's own undo takes the typing back; the grid stays cleared.
    QTest::keyClick(session.box(0), Qt::Key_Z, Qt::ControlModifier);
    // Had the key reached the grid's undo, kBefore would be back here.
    QCOMPARE(session.grid(), QStringList());

    // A load that fails changes nothing, and the clear before it stays undoable.
    session.setGrid(kBefore);
    QTest::mouseClick(session.button("Command4"), Qt::LeftButton);
    session.fileName()->setText(QStringLiteral("missing.txt"));
    // The missing file must give exactly one message.
    QCOMPARE(
        answerModals([&] { QTest::mouseClick(session.button("Command5"), Qt::LeftButton); }).size(),
        1);
    // The message took the activation away, so the window is made active again before focus and
    // keys are sent to it.
    QVERIFY(activate(*session.form));
    session.button("Command5")->setFocus();
    QTest::keyClick(session.button("Command5"), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(session.grid(), kBefore);
}

void TestDataMenu::openFileLoadsTheChosenFile()
{
    Session session;
    QDir(session.dir.path()).mkdir(QStringLiteral("sub"));
    const QString path = session.dir.filePath(QStringLiteral("sub/pairs.csv"));
    // The line x,y is a heading and must not reach the grid, which should hold just the two pairs
    // below it.
    writeFileBytes(path, QByteArray("x,y\r\n1,2\r\n3,4\r\n"));
    QString askedIn;
    session.form->setFileDialogs(
        [&](QWidget *, const QString &start) -> std::optional<QString> {
            askedIn = start;
            return path;
        },
        {});
    session.menu(QStringLiteral("ファイルを開く(&O)…"));
    // The dialog should start in the current folder. Both sides are made canonical because a
    // temporary directory can be reached through a symbolic link.
    QCOMPARE(QDir(askedIn).canonicalPath(), QDir(session.dir.path()).canonicalPath());
    QCOMPARE(session.grid(), (QStringList{"1", "2", "3", "4"}));
    // As a dropped file: the lists go to its folder and the name box names it.
    QCOMPARE(session.fileName()->text(), QStringLiteral("pairs.csv"));
    // Cancelled: nothing changes.
    session.form->setFileDialogs([](QWidget *, const QString &) { return std::nullopt; }, {});
    session.menu(QStringLiteral("ファイルを開く(&O)…"));
    QCOMPARE(session.grid(), (QStringList{"1", "2", "3", "4"}));
}

void TestDataMenu::csvIsWrittenAsTheColumnFilesAreRead()
{
    Session session;
    // An odd number of values leaves the last pair without its ｙ.
    session.setGrid({"12.5", "3", "-4", "0.25", "7"});
    session.fileName()->setText(QStringLiteral("身長.txt"));
    QString proposed;
    const QString path = session.dir.filePath(QStringLiteral("out.csv"));
    session.form->setFileDialogs({},
                                 [&](QWidget *, const QString &start) -> std::optional<QString> {
                                     proposed = start;
                                     return path;
                                 });
    QVERIFY(
        answerModals([&] { session.menu(QStringLiteral("CSV として書き出す(&V)…")); }).isEmpty());
    // The proposal keeps the base name from the name box and changes the extension to .csv.
    QCOMPARE(QFileInfo(proposed).fileName(), QStringLiteral("身長.csv"));
    // The file starts with the UTF-8 byte order mark and a heading line, and its lines end in
    // CRLF. The half pair 7 becomes "7," with the comma kept, so it still has two columns.
    QCOMPARE(readFileBytes(path),
             QByteArray("\xEF\xBB\xBF") +
                 QStringLiteral("χ,ｙ\r\n12.5,3\r\n-4,0.25\r\n7,\r\n").toUtf8());

    // Read back by データ読み込み: the same grid.
    QTest::mouseClick(session.button("Command4"), Qt::LeftButton);
    // The grid was cleared first, so the values compared below can only have come from the file.
    session.fileName()->setText(QStringLiteral("out.csv"));
    QVERIFY(answerModals([&] {
                QTest::mouseClick(session.button("Command5"), Qt::LeftButton);
            }).isEmpty());
    QCOMPARE(session.grid(), (QStringList{"12.5", "3", "-4", "0.25", "7"}));

    // A folder in the way: a message, and the folder stays.
    QDir(session.dir.path()).mkdir(QStringLiteral("taken.csv"));
    // The chosen path is an existing folder, which cannot be opened as a file for writing.
    session.form->setFileDialogs({}, [&](QWidget *, const QString &) -> std::optional<QString> {
        return session.dir.filePath(QStringLiteral("taken.csv"));
    });
    const QList<ModalWindow> shown =
        answerModals([&] { session.menu(QStringLiteral("CSV として書き出す(&V)…")); });
    QCOMPARE(shown.size(), 1);
    QVERIFY2(shown[0].text.startsWith(QStringLiteral("CSV ファイル「")), qPrintable(shown[0].text));
    QVERIFY(QFileInfo(session.dir.filePath(QStringLiteral("taken.csv"))).isDir());
}

QTEST_MAIN(TestDataMenu)
#include "test_data_menu.moc"
