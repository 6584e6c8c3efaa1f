// Lines on disk (CP932, CR LF), the work file and readPairs, checked on real files.
#include "data/cp932.h"
#include "data/text_file.h"
#include "data/work_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

using namespace soukan;

Q_DECLARE_METATYPE(soukan::PairReadError::Kind)
Q_DECLARE_METATYPE(soukan::Axis)

namespace {

QByteArray readBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "<missing>";
    return file.readAll();
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

} // namespace

class TestWorkFile : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void writtenBytes();
    void linesRead_data();
    void linesRead();
    void cp932RoundTrip();
    void unrepresentableLineLeavesFileAsItWas();
    void appendKeepsEarlierData();
    void fileErrors_data();
    void fileErrors();
    void readPairsGood_data();
    void readPairsGood();
    void readPairsBad_data();
    void readPairsBad();
    void readPairsMissingFile();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_previous;
};

void TestWorkFile::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_dir->path()));
}

void TestWorkFile::cleanup()
{
    QDir::setCurrent(m_previous);
    m_dir.reset();
}

void TestWorkFile::writtenBytes()
{
    QVERIFY(!WorkFile::write({"12.5", "3", "-4", "0.25"}));
    QCOMPARE(readBytes(WorkFile::name), QByteArray("12.5\r\n3\r\n-4\r\n0.25\r\n"));
    QCOMPARE(readBytes(WorkFile::name).size(), 19);

    QVERIFY(!WorkFile::write({}));
    QCOMPARE(readBytes(WorkFile::name), QByteArray());

    QVERIFY(!WorkFile::write({" 1 ", "x"}));
    QCOMPARE(readBytes(WorkFile::name), QByteArray(" 1 \r\nx\r\n"));

    QVERIFY(!WorkFile::reset());
    QCOMPARE(readBytes(WorkFile::name), QByteArray("\r\n"));
    // No temporary file is left beside it.
    QCOMPARE(QDir().entryList(QDir::Files | QDir::Hidden), QStringList{WorkFile::name});
}

void TestWorkFile::linesRead_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("zero bytes") << QByteArray() << QStringList{};
    QTest::newRow("reset state: one empty line") << QByteArray("\r\n") << QStringList{""};
    QTest::newRow("CR LF") << QByteArray("1\r\n2\r\n") << QStringList{"1", "2"};
    QTest::newRow("last line without its end") << QByteArray("1\r\n2") << QStringList{"1", "2"};
    QTest::newRow("bare LF from Linux") << QByteArray("1\n2\n") << QStringList{"1", "2"};
    QTest::newRow("one more CR LF is one more line")
        << QByteArray("1\r\n2\r\n\r\n") << QStringList{"1", "2", ""};
    QTest::newRow("empty line inside") << QByteArray("1\r\n\r\n3") << QStringList{"1", "", "3"};
    QTest::newRow("Japanese text") << QByteArray("\x91\x8a\x8a\xd6\r\n") << QStringList{"相関"};
    QTest::newRow("invalid bytes become U+FFFD") << QByteArray("\x81\r\n\xff"
                                                               "5\r\n")
                                                 << QStringList{"\uFFFD", "\uFFFD5"};
    QTest::newRow("truncated lead byte at the end")
        << QByteArray("7\x82") << QStringList{"7\uFFFD"};
}

void TestWorkFile::linesRead()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, lines);
    writeBytes("data.txt", bytes);
    const ReadLinesResult result = readTextLines("data.txt");
    QVERIFY(!result.error);
    QStringList actual;
    for (const std::string &line : result.lines)
        actual << QString::fromStdString(line);
    QCOMPARE(actual, lines);
}

void TestWorkFile::cp932RoundTrip()
{
    // The wave dash typed on Linux (U+301C) and the full-width tilde (U+FF5E) both have a
    // CP932 byte pair; full-width letters and the ideographic space too.
    const std::vector<std::string> lines{"相関　ｙ", "〜", "～", "χ"};
    QVERIFY(!writeTextLines("jp.txt", lines, WriteMode::Replace));
    QCOMPARE(readBytes("jp.txt"), QByteArray("\x91\x8a\x8a\xd6\x81\x40\x82\x99\r\n"
                                             "\x81\x60\r\n\x81\x60\r\n\x83\xd4\r\n"));
    const ReadLinesResult back = readTextLines("jp.txt");
    QVERIFY(!back.error);
    QCOMPARE(back.lines.size(), std::size_t(4));
    QCOMPARE(back.lines[0], lines[0]);
    QCOMPARE(back.lines[3], lines[3]);
}

void TestWorkFile::unrepresentableLineLeavesFileAsItWas()
{
    writeBytes("keep.txt", "1\r\n2\r\n");
    for (const WriteMode mode : {WriteMode::Replace, WriteMode::Append}) {
        const auto error = writeTextLines("keep.txt", {"3", "4😀"}, mode);
        QVERIFY(error);
        QCOMPARE(error->kind, FileErrorKind::NotRepresentable);
        QCOMPARE(error->line, 1);
        QCOMPARE(readBytes("keep.txt"), QByteArray("1\r\n2\r\n"));
    }
}

void TestWorkFile::appendKeepsEarlierData()
{
    QVERIFY(!writeTextLines("set.txt", {"1", "2"}, WriteMode::Append));
    QVERIFY(!writeTextLines("set.txt", {"1", "2"}, WriteMode::Append));
    QCOMPARE(readBytes("set.txt"), QByteArray("1\r\n2\r\n1\r\n2\r\n"));
}

void TestWorkFile::fileErrors_data()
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
    QTest::newRow("replace: a folder") << "folder" << false << false << FileErrorKind::IsDirectory;
    QTest::newRow("replace: path under a file")
        << "plain.txt/x" << false << false << FileErrorKind::NotADirectory;
    QTest::newRow("replace: missing folder")
        << "nowhere/x.txt" << false << false << FileErrorKind::NotFound;
    QTest::newRow("append: a folder") << "folder" << true << false << FileErrorKind::IsDirectory;
    QTest::newRow("append: full disk") << "/dev/full" << true << false << FileErrorKind::DiskFull;
}

void TestWorkFile::fileErrors()
{
    QFETCH(QString, path);
    QFETCH(bool, append);
    QFETCH(bool, read);
    QFETCH(FileErrorKind, kind);
    QVERIFY(QDir().mkdir("folder"));
    writeBytes("plain.txt", "1\r\n");
    std::optional<FileError> error;
    if (read)
        error = readTextLines(path.toStdString()).error;
    else
        error = writeTextLines(path.toStdString(), {"1"},
                               append ? WriteMode::Append : WriteMode::Replace);
    QVERIFY(error);
    QCOMPARE(error->kind, kind);
    QCOMPARE(readBytes("plain.txt"), QByteArray("1\r\n"));
}

void TestWorkFile::readPairsGood_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QList<float>>("values");
    QTest::newRow("zero bytes") << QByteArray() << QList<float>{};
    QTest::newRow("three pairs in file order")
        << QByteArray("3\r\n1\r\n1\r\n2\r\n2\r\n3\r\n") << QList<float>{3, 1, 1, 2, 2, 3};
    QTest::newRow("last line without CR LF") << QByteArray("1\r\n2") << QList<float>{1, 2};
    QTest::newRow("blanks around values")
        << QByteArray(" 1.5 \r\n\t-2\r\n") << QList<float>{1.5f, -2};
    QTest::newRow("LF only") << QByteArray("1\n2\n") << QList<float>{1, 2};
}

void TestWorkFile::readPairsGood()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QList<float>, values);
    writeBytes(WorkFile::name, bytes);
    const PairReadResult result = readPairs();
    QVERIFY(result.ok());
    QCOMPARE(result.pairs.n, int(values.size() / 2));
    for (int k = 1; k <= PairSet::kMaxPairs; ++k) {
        const bool used = k <= result.pairs.n;
        QCOMPARE(result.pairs.x[k], used ? values[2 * k - 2] : 0.0f);
        QCOMPARE(result.pairs.y[k], used ? values[2 * k - 1] : 0.0f);
    }
    QCOMPARE(result.pairs.x[0], 0.0f);
}

void TestWorkFile::readPairsBad_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<PairReadError::Kind>("kind");
    QTest::addColumn<int>("pair");
    QTest::addColumn<Axis>("axis");
    QTest::addColumn<QString>("text");
    using K = PairReadError::Kind;
    QTest::newRow("letters in y") << QByteArray("1\r\n2\r\n3\r\n4\r\n5\r\nabc\r\n") << K::NotANumber
                                  << 3 << Axis::Y << "abc";
    QTest::newRow("empty x line") << QByteArray("1\r\n2\r\n\r\n4\r\n") << K::NotANumber << 2
                                  << Axis::X << "";
    QTest::newRow("reset state") << QByteArray("\r\n") << K::NotANumber << 1 << Axis::X << "";
    QTest::newRow("blanks only") << QByteArray("  \r\n1\r\n") << K::NotANumber << 1 << Axis::X
                                 << "  ";
    QTest::newRow("beyond single")
        << QByteArray("1\r\n1e39\r\n") << K::OutOfRange << 1 << Axis::Y << "1e39";
    QTest::newRow("last x without y")
        << QByteArray("1\r\n2\r\n3\r\n") << K::MissingY << 2 << Axis::Y << "";
    QByteArray many;
    for (int i = 0; i < 122; ++i)
        many += QByteArray::number(i) + "\r\n";
    QTest::newRow("61 pairs") << many << K::TooManyPairs << 61 << Axis::X << "120";
}

void TestWorkFile::readPairsBad()
{
    QFETCH(QByteArray, bytes);
    QFETCH(PairReadError::Kind, kind);
    QFETCH(int, pair);
    QFETCH(Axis, axis);
    QFETCH(QString, text);
    writeBytes(WorkFile::name, bytes);
    const PairReadResult result = readPairs();
    QVERIFY(!result.ok());
    QCOMPARE(result.error->kind, kind);
    QCOMPARE(result.error->pair, pair);
    QCOMPARE(result.error->axis, axis);
    QCOMPARE(QString::fromStdString(result.error->text), text);
    // Nothing is computed from part of a data set.
    QCOMPARE(result.pairs.n, 0);
    QCOMPARE(result.pairs.x[1], 0.0f);
}

void TestWorkFile::readPairsMissingFile()
{
    const PairReadResult result = readPairs();
    QVERIFY(!result.ok());
    QCOMPARE(result.error->kind, PairReadError::Kind::FileUnreadable);
    QCOMPARE(result.error->file.kind, FileErrorKind::NotFound);
    QCOMPARE(result.error->file.path, std::string(WorkFile::name));
}

QTEST_APPLESS_MAIN(TestWorkFile)
#include "test_work_file.moc"
