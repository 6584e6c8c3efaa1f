// Whole files from bytes: what stands at the name before, and what stands there after.
#include "data/byte_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <cstring>
#include <dirent.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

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

    // On a full disk neither call leaves a page, whole or cut short, and the old page stays:
    // a 1 MiB page on a 64 KiB file system of its own, in a mount namespace of a child process.
    void aFullDiskLeavesNoPage()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const std::string root = QFile::encodeName(dir.path()).toStdString();
        const std::string page(1 << 20, 'x');
        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            if (::unshare(CLONE_NEWNS) != 0 ||
                ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
                ::mount("tmpfs", root.c_str(), "tmpfs", 0, "size=64k") != 0)
                ::_exit(77);
            const std::string kept = root + "/kept.pdf";
            const bool planted = !writeNewFile(kept, "old").error;
            const NewFileResult created = writeNewFile(root + "/new.pdf", page);
            const std::optional<FileError> replaced = replaceFileWith(kept, page);
            struct stat info
            {
            };
            const bool right = planted && created.error &&
                               created.error->kind == FileErrorKind::DiskFull && replaced &&
                               replaced->kind == FileErrorKind::DiskFull &&
                               ::lstat((root + "/new.pdf").c_str(), &info) != 0 &&
                               ::lstat(kept.c_str(), &info) == 0 && info.st_size == 3;
            // Only system calls after the fork: the test's other threads may hold locks.
            std::string names;
            if (DIR *folder = ::opendir(root.c_str())) {
                while (const dirent *entry = ::readdir(folder)) {
                    if (std::strcmp(entry->d_name, ".") != 0 &&
                        std::strcmp(entry->d_name, "..") != 0)
                        names += std::string(entry->d_name) + " ";
                }
                ::closedir(folder);
            }
            ::_exit(right && names == "kept.pdf " ? 0 : 1);
        }
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        QVERIFY(WIFEXITED(status));
        if (WEXITSTATUS(status) == 77)
            QSKIP("no mount namespace with a small file system here (needs root)");
        QCOMPARE(WEXITSTATUS(status), 0);
    }
};

QTEST_MAIN(TestByteFile)
#include "test_byte_file.moc"
