// Lines on disk: the encodings read, the bounds of reading, and writing that never blocks,
// never follows a planted link and never leaves a half-written or empty file.
#include "data/text_file.h"
#include "data_test_support.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QtTest>

#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace soukan;
using namespace soukan::test;

Q_DECLARE_METATYPE(soukan::TextEncoding)
Q_DECLARE_METATYPE(soukan::FileErrorKind)

namespace {

QStringList asList(const std::vector<std::string> &lines)
{
    QStringList list;
    for (const std::string &line : lines)
        list << QString::fromStdString(line);
    return list;
}

QByteArray utf16(const QString &text, bool bigEndian)
{
    QByteArray bytes(bigEndian ? "\xFE\xFF" : "\xFF\xFE");
    for (const QChar c : text) {
        const char high = static_cast<char>(c.unicode() >> 8);
        const char low = static_cast<char>(c.unicode() & 0xFF);
        bytes += bigEndian ? QByteArray{1, high} + low : QByteArray{1, low} + high;
    }
    return bytes;
}

// A child process that appends `chunk` to the file until it is stopped.
class Writer
{
public:
    Writer(const QString &path, const QByteArray &chunk)
    {
        const QByteArray name = QFile::encodeName(path);
        m_pid = ::fork();
        if (m_pid == 0) {
            const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_APPEND, 0644);
            for (;;) {
                if (::write(fd, chunk.constData(), static_cast<std::size_t>(chunk.size())) < 0)
                    ::_exit(1);
            }
        }
    }
    ~Writer()
    {
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
    }
    Writer(const Writer &) = delete;
    Writer &operator=(const Writer &) = delete;

private:
    pid_t m_pid = -1;
};

} // namespace

class TestTextFile : public QObject
{
    Q_OBJECT
private slots:
    void linesRead_data();
    void linesRead();
    void notText_data();
    void notText();
    void boundedReading_data();
    void boundedReading();
    void hugeAndGrowingFiles_data();
    void hugeAndGrowingFiles();
    void cp932RoundTrip();
    void unrepresentableLineLeavesFileAsItWas();
    void appendEndsTheLastLineFirst_data();
    void appendEndsTheLastLineFirst();
    void appendNeverBlocksOnAPipe();
    void failedWriteLeavesNothingBehind();
    void appendDoesNotFollowABrokenLink();
    void replaceGivesPermissionBitsOnly();
    void fileErrors_data();
    void fileErrors();
};

void TestTextFile::linesRead_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<TextEncoding>("encoding");
    const auto cp932 = TextEncoding::Cp932;
    QTest::newRow("zero bytes") << QByteArray() << QStringList{} << cp932;
    QTest::newRow("reset state: one empty line") << QByteArray("\r\n") << QStringList{""} << cp932;
    QTest::newRow("CR LF") << QByteArray("1\r\n2\r\n") << QStringList{"1", "2"} << cp932;
    QTest::newRow("last line without its end")
        << QByteArray("1\r\n2") << QStringList{"1", "2"} << cp932;
    QTest::newRow("bare LF from Linux") << QByteArray("1\n2\n") << QStringList{"1", "2"} << cp932;
    QTest::newRow("bare CR from an old Mac")
        << QByteArray("1\r2\r") << QStringList{"1", "2"} << cp932;
    QTest::newRow("one more CR LF is one more line")
        << QByteArray("1\r\n2\r\n\r\n") << QStringList{"1", "2", ""} << cp932;
    QTest::newRow("empty line inside")
        << QByteArray("1\r\n\r\n3") << QStringList{"1", "", "3"} << cp932;
    QTest::newRow("Japanese CP932")
        << QByteArray("\x91\x8a\x8a\xd6\r\n") << QStringList{"相関"} << cp932;
    QTest::newRow("UTF-8 whose bytes also pair up as CP932 is UTF-8")
        << QByteArray("\xE3\x81\x82\xE3\x81\x82\r\n") << QStringList{"ああ"} << TextEncoding::Utf8;
    QTest::newRow("CP932 ﾂｷ alone is also valid UTF-8 and reads as UTF-8")
        << QByteArray("\xC2\xB7\r\n") << QStringList{"\u00B7"} << TextEncoding::Utf8;
    QTest::newRow("UTF-8 headings 身長 and 体重")
        << QByteArray("身長\r\n体重\r\n") << QStringList{"身長", "体重"} << TextEncoding::Utf8;
    QTest::newRow("UTF-8 without BOM")
        << QByteArray("データ\r\n1.5\r\n") << QStringList{"データ", "1.5"} << TextEncoding::Utf8;
    QTest::newRow("UTF-8 with BOM") << QByteArray("\xEF\xBB\xBF"
                                                  "1\n相関\n")
                                    << QStringList{"1", "相関"} << TextEncoding::Utf8Bom;
    QTest::newRow("UTF-16 LE") << utf16("ｘ\r\n2.5\r\n", false) << QStringList{"ｘ", "2.5"}
                               << TextEncoding::Utf16Le;
    QTest::newRow("UTF-16 BE") << utf16("1\n\u0A0A\n", true) << QStringList{"1", "\u0A0A"}
                               << TextEncoding::Utf16Be;
}

void TestTextFile::linesRead()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, lines);
    QFETCH(TextEncoding, encoding);
    ScratchDir here;
    QVERIFY(writeBytes("data.txt", bytes));
    const ReadLinesResult result = readTextLines("data.txt", 121);
    QVERIFY(!result.error);
    QCOMPARE(asList(result.lines), lines);
    QCOMPARE(result.encoding, encoding);
    QVERIFY(!result.more);
    // The reader in memory gives the same.
    QCOMPARE(asList(textLinesFromBytes(bytes.toStdString(), 121).lines), lines);
}

void TestTextFile::notText_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("neither CP932 nor UTF-8") << QByteArray("1\r\n\x81\r\n\xff");
    QTest::newRow("a NUL byte") << QByteArray("1\0\r\n", 4);
    QTest::newRow("UTF-16 without its BOM") << QByteArray("1\0\r\0\n\0", 6);
    QTest::newRow("UTF-8 BOM, then bytes that are not UTF-8") << QByteArray("\xEF\xBB\xBF\x82\xa0");
    QTest::newRow("UTF-16 with an odd byte") << QByteArray("\xFF\xFE\x31\x00\x32", 5);
    QTest::newRow("UTF-16 lone surrogate") << QByteArray("\xFF\xFE\x00\xD8\x31\x00", 6);
}

void TestTextFile::notText()
{
    QFETCH(QByteArray, bytes);
    ScratchDir here;
    QVERIFY(writeBytes("data.bin", bytes));
    const ReadLinesResult result = readTextLines("data.bin", 121);
    QVERIFY(result.error);
    QCOMPARE(result.error->kind, FileErrorKind::NotText);
    QCOMPARE(result.error->path, std::string("data.bin"));
    QVERIFY(result.lines.empty());
}

void TestTextFile::boundedReading_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("lines");
    QTest::addColumn<bool>("more");
    QTest::addColumn<int>("tooLong"); // the line refused, or -1
    const QByteArray limit(int(kMaxLineBytes), '7');
    QTest::newRow("exactly the lines asked for")
        << QByteArray("1\r\n2\r\n3\r\n") << 3 << false << -1;
    QTest::newRow("the lines asked for, then an empty one")
        << QByteArray("1\r\n2\r\n3\r\n\r\n") << 3 << true << -1;
    QTest::newRow("the lines asked for, then a byte")
        << QByteArray("1\n2\n3\n4") << 3 << true << -1;
    QTest::newRow("a line of 64 KiB") << limit + "\r\n2" << 2 << false << -1;
    QTest::newRow("a line one byte longer") << "1\r\n" + limit + "7\r\n" << 0 << false << 1;
    QTest::newRow("a long line after the last one wanted")
        << QByteArray("1\n2\n3\n") + limit + limit << 3 << true << -1;
}

void TestTextFile::boundedReading()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, lines);
    QFETCH(bool, more);
    QFETCH(int, tooLong);
    ScratchDir here;
    QVERIFY(writeBytes("data.txt", bytes));
    const ReadLinesResult result = readTextLines("data.txt", 3);
    QCOMPARE(int(result.lines.size()), lines);
    QCOMPARE(result.more, more);
    if (tooLong < 0) {
        QVERIFY(!result.error);
    } else {
        QVERIFY(result.error);
        QCOMPARE(result.error->kind, FileErrorKind::LineTooLong);
        QCOMPARE(result.error->line, tooLong);
    }
}

void TestTextFile::hugeAndGrowingFiles_data()
{
    QTest::addColumn<QByteArray>("start");   // bytes written, then the file made 1 GiB (sparse)
    QTest::addColumn<QByteArray>("growing"); // or a child process appending these meanwhile
    QTest::addColumn<bool>("more");
    QTest::addColumn<int>("tooLong");
    QTest::newRow("1 GiB: empty lines, then NUL")
        << QByteArray(1 << 20, '\n') << QByteArray() << true << -1;
    QTest::newRow("1 GiB of NUL: one line") << QByteArray() << QByteArray() << false << 0;
    QTest::newRow("growing by values") << QByteArray() << QByteArray("1.5\r\n") << true << -1;
    QTest::newRow("growing by digits, never a line end")
        << QByteArray() << QByteArray(4096, '9') << false << 0;
}

void TestTextFile::hugeAndGrowingFiles()
{
    QFETCH(QByteArray, start);
    QFETCH(QByteArray, growing);
    QFETCH(bool, more);
    QFETCH(int, tooLong);
    ScratchDir here;
    QVERIFY(writeBytes("big.txt", start));
    std::unique_ptr<Writer> writer;
    if (growing.isEmpty()) {
        QVERIFY(::truncate("big.txt", off_t(1) << 30) == 0);
    } else {
        writer = std::make_unique<Writer>(QStringLiteral("big.txt"), growing);
        QTRY_VERIFY(QFileInfo("big.txt").size() > 2 * int(kMaxLineBytes));
    }
    QElapsedTimer timer;
    timer.start();
    const ReadLinesResult result = readTextLines("big.txt", 121);
    // Generous for sanitizer builds; the figures are measured in bench/bench_files.cpp.
    QVERIFY2(timer.elapsed() < 5000, qPrintable(QString::number(timer.elapsed())));
    QCOMPARE(result.more, more);
    if (tooLong < 0) {
        QVERIFY(!result.error);
        QCOMPARE(result.lines.size(), std::size_t(121));
    } else {
        QVERIFY(result.error);
        QCOMPARE(result.error->kind, FileErrorKind::LineTooLong);
        QCOMPARE(result.error->line, tooLong);
    }
}

void TestTextFile::cp932RoundTrip()
{
    ScratchDir here;
    // The wave dash typed on Linux (U+301C) and the full-width tilde (U+FF5E) both have a
    // CP932 byte pair; full-width letters and the ideographic space too.
    const std::vector<std::string> lines{"相関　ｙ", "〜", "～", "χ"};
    QVERIFY(!writeTextLines("jp.txt", lines, WriteMode::Replace));
    QCOMPARE(readBytes("jp.txt"), QByteArray("\x91\x8a\x8a\xd6\x81\x40\x82\x99\r\n"
                                             "\x81\x60\r\n\x81\x60\r\n\x83\xd4\r\n"));
    const ReadLinesResult back = readTextLines("jp.txt", 121);
    QVERIFY(!back.error);
    QCOMPARE(back.lines.size(), std::size_t(4));
    QCOMPARE(back.lines[0], lines[0]);
    QCOMPARE(back.lines[3], lines[3]);
}

void TestTextFile::unrepresentableLineLeavesFileAsItWas()
{
    ScratchDir here;
    QVERIFY(writeBytes("keep.txt", "1\r\n2\r\n"));
    for (const WriteMode mode : {WriteMode::Replace, WriteMode::Append}) {
        const auto error = writeTextLines("keep.txt", {"3", "4😀"}, mode);
        QVERIFY(error);
        QCOMPARE(error->kind, FileErrorKind::NotRepresentable);
        QCOMPARE(error->line, 1);
        QCOMPARE(readBytes("keep.txt"), QByteArray("1\r\n2\r\n"));
    }
}

void TestTextFile::appendEndsTheLastLineFirst_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");
    QTest::newRow("new file") << QByteArray("<missing>") << QByteArray("3\r\n4\r\n");
    QTest::newRow("empty file") << QByteArray() << QByteArray("3\r\n4\r\n");
    QTest::newRow("ends with CR LF")
        << QByteArray("1\r\n2\r\n") << QByteArray("1\r\n2\r\n3\r\n4\r\n");
    QTest::newRow("last line without its end")
        << QByteArray("1\r\n2") << QByteArray("1\r\n2\r\n3\r\n4\r\n");
    QTest::newRow("ends with LF alone") << QByteArray("1\n2\n") << QByteArray("1\n2\n3\r\n4\r\n");
    QTest::newRow("ends with CR alone") << QByteArray("1\r2\r") << QByteArray("1\r2\r\n3\r\n4\r\n");
}

void TestTextFile::appendEndsTheLastLineFirst()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    ScratchDir here;
    if (before != "<missing>")
        QVERIFY(writeBytes("set.txt", before));
    QVERIFY(!writeTextLines("set.txt", {"3", "4"}, WriteMode::Append));
    QCOMPARE(readBytes("set.txt"), after);
    const ReadLinesResult back = readTextLines("set.txt", 121);
    QCOMPARE(asList(back.lines).mid(asList(back.lines).size() - 2), QStringList({"3", "4"}));
}

void TestTextFile::appendNeverBlocksOnAPipe()
{
    ScratchDir here;
    QVERIFY(::mkfifo("pipe.txt", 0600) == 0);
    // A write that blocked would hang here; the alarm ends the test instead.
    ::alarm(20);
    auto error = writeTextLines("pipe.txt", {"1"}, WriteMode::Append);
    QVERIFY(error);
    QCOMPARE(error->kind, FileErrorKind::NotAFile);
    // With a reader on the other end the pipe is refused too, and gets nothing.
    const int reader = ::open("pipe.txt", O_RDONLY | O_NONBLOCK);
    QVERIFY(reader >= 0);
    error = writeTextLines("pipe.txt", {"1"}, WriteMode::Append);
    char byte = 0;
    const ssize_t got = ::read(reader, &byte, 1);
    ::close(reader);
    QVERIFY(error);
    QCOMPARE(error->kind, FileErrorKind::NotAFile);
    QCOMPARE(got, ssize_t(0));
    QCOMPARE(readTextLines("pipe.txt", 121).error->kind, FileErrorKind::NotAFile);
    ::alarm(0);
}

void TestTextFile::failedWriteLeavesNothingBehind()
{
    ScratchDir here;
    QVERIFY(writeBytes("old.txt", "1\r\n2"));
    // A file size limit fails the write as a full disk would, without root.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    QVERIFY(::getrlimit(RLIMIT_FSIZE, &saved) == 0);
    rlimit small = saved;
    small.rlim_cur = 8;
    QVERIFY(::setrlimit(RLIMIT_FSIZE, &small) == 0);
    const std::vector<std::string> lines{"123.25", "456.5"};
    const auto onNew = writeTextLines("new.txt", lines, WriteMode::Append);
    const auto onOld = writeTextLines("old.txt", lines, WriteMode::Append);
    const auto replaced = writeTextLines("old.txt", lines, WriteMode::Replace);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    for (const auto &error : {onNew, onOld, replaced}) {
        QVERIFY(error);
        QCOMPARE(error->systemError, EFBIG);
    }
    QCOMPARE(readBytes("new.txt"), QByteArray("<missing>"));
    QCOMPARE(readBytes("old.txt"), QByteArray("1\r\n2"));
    QCOMPARE(QDir().entryList(QDir::Files | QDir::Hidden), QStringList{"old.txt"});
}

void TestTextFile::appendDoesNotFollowABrokenLink()
{
    ScratchDir here;
    QVERIFY(QDir().mkdir("elsewhere"));
    QVERIFY(QFile::link("elsewhere/planted.txt", "data.txt"));
    const auto error = writeTextLines("data.txt", {"1"}, WriteMode::Append);
    QVERIFY(error);
    QCOMPARE(error->kind, FileErrorKind::BrokenLink);
    QVERIFY(!QFile::exists("elsewhere/planted.txt"));
    // A link to an existing file is the user's own: it is appended to.
    QVERIFY(writeBytes("elsewhere/planted.txt", "7\r\n"));
    QVERIFY(!writeTextLines("data.txt", {"1"}, WriteMode::Append));
    QCOMPARE(readBytes("elsewhere/planted.txt"), QByteArray("7\r\n1\r\n"));
}

void TestTextFile::replaceGivesPermissionBitsOnly()
{
    ScratchDir here;
    QVERIFY(writeBytes("plain", "1\r\n"));
    QVERIFY(::chmod("plain", 0640) == 0);
    QVERIFY(!writeTextLines("plain", {"2"}, WriteMode::Replace));
    struct stat info
    {
    };
    QVERIFY(::stat("plain", &info) == 0);
    QCOMPARE(info.st_mode & 07777, mode_t(0640));

    if (::geteuid() != 0)
        QSKIP("a set-user-ID file of another owner needs root to make");
    QVERIFY(writeBytes("target", "#!/bin/sh\n"));
    QVERIFY(::chown("target", 1, 1) == 0);
    QVERIFY(::chmod("target", 06755) == 0);
    QVERIFY(QFile::link("target", "sagyoFile.txt"));
    QVERIFY(!writeTextLines("sagyoFile.txt", {"1"}, WriteMode::Replace));
    QVERIFY(::lstat("sagyoFile.txt", &info) == 0);
    QVERIFY(S_ISREG(info.st_mode));
    QCOMPARE(info.st_mode & 07777, mode_t(0755));
    QVERIFY(::stat("target", &info) == 0);
    QCOMPARE(info.st_mode & 07777, mode_t(06755));
}

void TestTextFile::fileErrors_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("append");
    QTest::addColumn<bool>("read");
    QTest::addColumn<FileErrorKind>("kind");
    QTest::newRow("read: no such file")
        << "missing.txt" << false << true << FileErrorKind::NotFound;
    QTest::newRow("read: a folder") << "folder" << false << true << FileErrorKind::IsDirectory;
    QTest::newRow("read: empty name") << "" << false << true << FileErrorKind::EmptyName;
    QTest::newRow("read: path under a file")
        << "plain.txt/x" << false << true << FileErrorKind::NotADirectory;
    QTest::newRow("read: a device") << "/dev/zero" << false << true << FileErrorKind::NotAFile;
    QTest::newRow("read: a link loop") << "loop" << false << true << FileErrorKind::Other;
    QTest::newRow("replace: a folder") << "folder" << false << false << FileErrorKind::IsDirectory;
    QTest::newRow("replace: path under a file")
        << "plain.txt/x" << false << false << FileErrorKind::NotADirectory;
    QTest::newRow("replace: missing folder")
        << "nowhere/x.txt" << false << false << FileErrorKind::NotFound;
    QTest::newRow("append: a folder") << "folder" << true << false << FileErrorKind::IsDirectory;
    QTest::newRow("append: a device") << "/dev/full" << true << false << FileErrorKind::NotAFile;
    QTest::newRow("append: a link loop") << "loop" << true << false << FileErrorKind::Other;
    QTest::newRow("append: name too long")
        << QString(300, 'n') << true << false << FileErrorKind::Other;
}

void TestTextFile::fileErrors()
{
    QFETCH(QString, path);
    QFETCH(bool, append);
    QFETCH(bool, read);
    QFETCH(FileErrorKind, kind);
    ScratchDir here;
    QVERIFY(QDir().mkdir("folder"));
    QVERIFY(writeBytes("plain.txt", "1\r\n"));
    QVERIFY(QFile::link("loop", "loop"));
    std::optional<FileError> error;
    if (read)
        error = readTextLines(path.toStdString(), 121).error;
    else
        error = writeTextLines(path.toStdString(), {"1"},
                               append ? WriteMode::Append : WriteMode::Replace);
    QVERIFY(error);
    QCOMPARE(error->kind, kind);
    if (kind == FileErrorKind::Other)
        QVERIFY(error->systemError == ELOOP || error->systemError == ENAMETOOLONG);
    QCOMPARE(readBytes("plain.txt"), QByteArray("1\r\n"));
}

QTEST_APPLESS_MAIN(TestTextFile)
#include "test_text_file.moc"
