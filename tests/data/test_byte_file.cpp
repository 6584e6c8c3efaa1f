// Whole files from bytes: what stands at the name before, and what stands there after.
#include "data/byte_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

using namespace soukan;

namespace {

enum class Before
{
    Nothing,
    File,         // "old"
    DanglingLink, // to elsewhere/target, which does not exist
    LinkToFile,   // to elsewhere/target, which holds "kept"
    Pipe,
    Folder,
};

void plant(Before before, const QString &path, const QString &elsewhere)
{
    const QString target = elsewhere + QStringLiteral("/target");
    switch (before) {
    case Before::Nothing:
        break;
    case Before::File: {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("old");
        break;
    }
    case Before::LinkToFile: {
        QFile file(target);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("kept");
    }
        [[fallthrough]];
    case Before::DanglingLink:
        QVERIFY(QFile::link(target, path));
        break;
    case Before::Pipe:
        QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0644) == 0);
        break;
    case Before::Folder:
        QVERIFY(QDir().mkdir(path));
        break;
    }
}

// What the name holds: "file:<bytes>", "link", "pipe", "folder" or "missing".
QString state(const QString &path)
{
    struct stat info
    {
    };
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return QStringLiteral("missing");
    if (S_ISLNK(info.st_mode))
        return QStringLiteral("link");
    if (S_ISFIFO(info.st_mode))
        return QStringLiteral("pipe");
    if (S_ISDIR(info.st_mode))
        return QStringLiteral("folder");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("unreadable");
    return QStringLiteral("file:") + QString::fromLatin1(file.readAll());
}

} // namespace

Q_DECLARE_METATYPE(Before)

class TestByteFile : public QObject
{
    Q_OBJECT
private slots:
    void newFileNeverTakesAnExistingName_data()
    {
        QTest::addColumn<Before>("before");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<QString>("after");
        QTest::newRow("free name") << Before::Nothing << false << "file:%PDF";
        QTest::newRow("a file") << Before::File << true << "file:old";
        QTest::newRow("a dangling link") << Before::DanglingLink << true << "link";
        QTest::newRow("a pipe") << Before::Pipe << true << "pipe";
        QTest::newRow("a folder") << Before::Folder << true << "folder";
    }
    void newFileNeverTakesAnExistingName()
    {
        QFETCH(Before, before);
        QFETCH(bool, taken);
        QFETCH(QString, after);
        QTemporaryDir dir;
        const QString elsewhere = dir.filePath(QStringLiteral("elsewhere"));
        QVERIFY(QDir().mkdir(elsewhere));
        const QString path = dir.filePath(QStringLiteral("page.pdf"));
        plant(before, path, elsewhere);

        const NewFileResult result = writeNewFile(QFile::encodeName(path).toStdString(), "%PDF");
        QCOMPARE(result.nameTaken, taken);
        QVERIFY(!result.error);
        QCOMPARE(state(path), after);
        // Nothing is created where a link points.
        QCOMPARE(state(elsewhere + QStringLiteral("/target")), QStringLiteral("missing"));
    }

    void replacingPutsANewFileInPlace_data()
    {
        QTest::addColumn<Before>("before");
        QTest::addColumn<bool>("replaced");
        QTest::addColumn<QString>("after");
        QTest::newRow("free name") << Before::Nothing << true << "file:%PDF";
        QTest::newRow("a file") << Before::File << true << "file:%PDF";
        QTest::newRow("a dangling link") << Before::DanglingLink << true << "file:%PDF";
        QTest::newRow("a link to a file") << Before::LinkToFile << true << "file:%PDF";
        QTest::newRow("a pipe") << Before::Pipe << false << "pipe";
        QTest::newRow("a folder") << Before::Folder << false << "folder";
    }
    void replacingPutsANewFileInPlace()
    {
        QFETCH(Before, before);
        QFETCH(bool, replaced);
        QFETCH(QString, after);
        QTemporaryDir dir;
        const QString elsewhere = dir.filePath(QStringLiteral("elsewhere"));
        QVERIFY(QDir().mkdir(elsewhere));
        const QString path = dir.filePath(QStringLiteral("page.pdf"));
        plant(before, path, elsewhere);
        const QString targetBefore = state(elsewhere + QStringLiteral("/target"));

        const std::optional<FileError> error =
            replaceFileWith(QFile::encodeName(path).toStdString(), "%PDF");
        QCOMPARE(!error, replaced);
        QCOMPARE(state(path), after);
        // A link's target is left as it was; no temporary file stays beside the page.
        QCOMPARE(state(elsewhere + QStringLiteral("/target")), targetBefore);
        QCOMPARE(
            QDir(dir.path())
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
            (QStringList{QStringLiteral("elsewhere"), QStringLiteral("page.pdf")}));
    }

    void aDeviceIsNeverReplaced()
    {
        const std::optional<FileError> error = replaceFileWith("/dev/full", "%PDF");
        QVERIFY(error);
        QCOMPARE(error->kind, FileErrorKind::NotAFile);
        QVERIFY(QFileInfo(QStringLiteral("/dev/full")).exists());
        QCOMPARE(writeNewFile("/dev/full", "%PDF").nameTaken, true);
    }
};

QTEST_MAIN(TestByteFile)
#include "test_byte_file.moc"
