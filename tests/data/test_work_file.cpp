// The work file and readPairs, checked on real files.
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
    void readPairsGood_data();
    void readPairsGood();
    void readPairsBad_data();
    void readPairsBad();
    void readPairsRefusesWhatItCannotRead();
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

    // A pipe in the work file's place is replaced, never opened and waited on.
    QVERIFY(QFile::remove(WorkFile::name));
    QVERIFY(::mkfifo(WorkFile::name, 0600) == 0);
    QVERIFY(!WorkFile::write({"5"}));
    QCOMPARE(readBytes(WorkFile::name), QByteArray("5\r\n"));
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
    // Bounded: 64 KiB of digits is read and judged at once.
    QTest::newRow("64 KiB of digits")
        << "1\r\n" + QByteArray(65536, '9') << K::OutOfRange << 1 << Axis::Y << QString(65536, '9');
    QTest::newRow("a non-number of 64 KiB") << "1\r\n2\r\n" + QByteArray(65536, 'x')
                                            << K::NotANumber << 2 << Axis::X << QString(65536, 'x');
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

void TestWorkFile::readPairsRefusesWhatItCannotRead()
{
    writeBytes(WorkFile::name, "1\r\n" + QByteArray(65537, '1') + "\r\n");
    PairReadResult result = readPairs();
    QVERIFY(!result.ok());
    QCOMPARE(result.error->kind, PairReadError::Kind::FileUnreadable);
    QCOMPARE(result.error->file.kind, FileErrorKind::LineTooLong);
    QCOMPARE(result.error->file.line, 1);

    // What the grid writes is CP932; what an editor saves in UTF-16 is read as well.
    writeBytes(WorkFile::name, QByteArray("\xFF\xFE"
                                          "1\0\n\0"
                                          "2\0",
                                          8));
    result = readPairs();
    QVERIFY(result.ok());
    QCOMPARE(result.pairs.n, 1);
    QCOMPARE(result.pairs.y[1], 2.0f);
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
