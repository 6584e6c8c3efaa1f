// The exit procedure in a child process: it must end the process with status 0 and leave the
// work file as one empty line, whatever it held.
#include "app/quit_application.h"

#include <QApplication>
#include <QByteArray>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <sys/wait.h>
#include <unistd.h>

// Forks a child for each data row, because the call under test ends its own process and would take
// the test run with it. The child moves into a scratch folder, builds a QApplication and calls
// quitApplication; the parent waits, then judges by the exit status and by what is left on disk.
// The first test reads back the work file, the second the message text that the child copied to a
// file. Child statuses 3, 4 and 5 stand for a failed chdir, a quitApplication that returned, and a
// modal loop that ended with the process still alive.
class TestQuitApplication : public QObject
{
    Q_OBJECT
private slots:
    void resetsTheWorkFileAndEndsAtOnce_data();
    void resetsTheWorkFileAndEndsAtOnce();
    void failureSaysWhatTheNextStartShows_data();
    void failureSaysWhatTheNextStartShows();
};

void TestQuitApplication::resetsTheWorkFileAndEndsAtOnce_data()
{
    QTest::addColumn<QByteArray>("before"); // "missing": no work file yet
    QTest::addColumn<bool>("fromModalWindow");
    QTest::newRow("data") << QByteArray("12.5\r\n3\r\n-4\r\n0.25\r\n") << false;
    QTest::newRow("already reset") << QByteArray("\r\n") << false;
    QTest::newRow("empty") << QByteArray() << false;
    QTest::newRow("missing") << QByteArray("missing") << false;
    QTest::newRow("from a modal window") << QByteArray("1\r\n2\r\n") << true;
}

void TestQuitApplication::resetsTheWorkFileAndEndsAtOnce()
{
    QFETCH(QByteArray, before);
    QFETCH(bool, fromModalWindow);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString workFile = folder.filePath(QStringLiteral("sagyoFile.txt"));
    // An empty `before` still creates a file of zero bytes; the word "missing" leaves none. The
    // block closes the file, so its bytes are written before the fork.
    if (before != "missing") {
        QFile file(workFile);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(before);
    }

    // The child's fallbacks leave through _exit, which runs no destructors, so its copy of
    // `folder` does not delete the directory the parent still has to read.
    const pid_t child = ::fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        // The child is the application: a window system, the work file in its current folder.
        if (::chdir(QFile::encodeName(folder.path()).constData()) != 0)
            ::_exit(3);
        // QApplication keeps a reference to argc and uses argv for its whole life, so both are
        // locals that outlive it.
        int argc = 1;
        char name[] = "soukan";
        char *argv[] = {name, nullptr};
        QApplication application(argc, argv);
        if (fromModalWindow) {
            // An exit command of a view: the modal window is not asked, it just ends.
            QDialog view;
            // The zero timer fires once exec() runs its event loop, so the call comes while the
            // view is modal.
            QTimer::singleShot(0, &view, [] { soukan::quitApplication(); });
            view.exec();
            ::_exit(5);
        }
        soukan::quitApplication();
        ::_exit(4); // never reached: the exit procedure does not return
    }
    int status = 0;
    QCOMPARE(::waitpid(child, &status, 0), child);
    // WEXITSTATUS means something only after a normal exit; a child killed by a signal fails here.
    QVERIFY(WIFEXITED(status));
    QCOMPARE(WEXITSTATUS(status), 0);

    QFile file(workFile);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("\r\n"));
}

void TestQuitApplication::failureSaysWhatTheNextStartShows_data()
{
    QTest::addColumn<QString>("obstacle");
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("message");
    const QString head = QStringLiteral("作業ファイル「sagyoFile.txt」を空にできませんでした。\n");
    QTest::newRow("a folder in its place")
        << "folder" << QByteArray()
        << head + QStringLiteral("ファイルではなくフォルダーです。\n"
                                 "次に起動したときは、空の表で始まります。\n"
                                 "そのフォルダーの名前を変えるか移動するまで、\n"
                                 "相関図と相関表は開けません。");
    QTest::newRow("read-only folder, data kept")
        << "read-only" << QByteArray("1\r\n2\r\n")
        << head + QStringLiteral("アクセスが許可されていません。\n"
                                 "次に起動したとき、このデータがもう一度表に入ります。");
    // The file holds four bytes but no value, so the expected text announces an empty table
    // instead of returning data.
    QTest::newRow("read-only folder, no data")
        << "read-only" << QByteArray("\r\n\r\n")
        << head + QStringLiteral("アクセスが許可されていません。\n"
                                 "次に起動したときは、空の表で始まります。");
}

void TestQuitApplication::failureSaysWhatTheNextStartShows()
{
    QFETCH(QString, obstacle);
    QFETCH(QByteArray, before);
    QFETCH(QString, message);
    if (obstacle == QLatin1String("read-only") && ::geteuid() == 0)
        QSKIP("root writes into a read-only folder");
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // The work folder sits one level down, so shown.txt beside it stays writable when `work` is
    // locked.
    const QString work = folder.filePath(QStringLiteral("work"));
    QVERIFY(QDir().mkdir(work));
    const QString workFile = work + QStringLiteral("/sagyoFile.txt");
    const QString shown = folder.filePath(QStringLiteral("shown.txt"));
    if (obstacle == QLatin1String("folder")) {
        QVERIFY(QDir().mkdir(workFile));
    } else {
        QFile file(workFile);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(before);
        file.close();
        // Without the write bit no entry of the folder can be created, renamed or removed; the
        // execute bit stays so that the child can chdir into it.
        QFile::setPermissions(work, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    }

    const pid_t child = ::fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        if (::chdir(QFile::encodeName(work).constData()) != 0)
            ::_exit(3);
        int argc = 1;
        char name[] = "soukan";
        char *argv[] = {name, nullptr};
        QApplication application(argc, argv);
        // The user reads the message and closes it; the text goes to the parent through a file.
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            // The cast gives null while no message box is the active modal widget; that tick does
            // nothing and the next one looks again.
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            QFile out(shown);
            if (out.open(QIODevice::WriteOnly))
                out.write(box->text().toUtf8());
            // Closed before the box is dismissed, so the text is on disk before quitApplication
            // can go on and end the process.
            out.close();
            box->reject();
        });
        // Started before the call, because the ticks are delivered by the event loop that runs
        // while the box is open.
        poll.start(10);
        soukan::quitApplication();
        ::_exit(4);
    }
    int status = 0;
    QCOMPARE(::waitpid(child, &status, 0), child);
    // Write access returns before the checks below: a failing check leaves the function at once,
    // and `folder` could not delete the file from a locked directory.
    QFile::setPermissions(work,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QVERIFY(WIFEXITED(status));
    QCOMPARE(WEXITSTATUS(status), 0);
    QFile file(shown);
    // If no box appeared, shown.txt was never created and the test fails here.
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(file.readAll()), message);
}

// No application in the parent: the child makes its own after the fork.
QTEST_APPLESS_MAIN(TestQuitApplication)
#include "test_quit_application.moc"
