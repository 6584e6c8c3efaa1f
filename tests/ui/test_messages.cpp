// The Japanese texts for data sets that the work file does not give, and the grid box names.
#include "data/work_file.h"
#include "ui/messages.h"
#include "widget_test_support.h"

#include <QTest>

using namespace soukan;

class TestMessages : public QObject
{
    Q_OBJECT
private slots:
    void gridBoxNames_data();
    void gridBoxNames();
    void pairReadErrors_data();
    void pairReadErrors();
};

void TestMessages::gridBoxNames_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("name");
    QTest::newRow("Text1(0)") << 0 << QStringLiteral("DATA1 の\u03C7");
    QTest::newRow("Text1(5)") << 5 << QStringLiteral("DATA3 の\uFF59");
    QTest::newRow("Text1(60)") << 60 << QStringLiteral("DATA31 の\u03C7");
    QTest::newRow("Text1(119)") << 119 << QStringLiteral("DATA60 の\uFF59");
}

void TestMessages::gridBoxNames()
{
    QFETCH(int, index);
    QFETCH(QString, name);
    QCOMPARE(gridBoxName(index), name);
}

void TestMessages::pairReadErrors_data()
{
    QTest::addColumn<QByteArray>("workFile");
    QTest::addColumn<QString>("message");
    using Lines = QByteArray;
    QTest::newRow("letters") << Lines("1\r\n2\r\n3\r\n4\r\n5\r\nabc\r\n")
                             << QStringLiteral("DATA3 のｙの値「abc」は数値として読めません。");
    QTest::newRow("blanks only") << Lines("  \r\n2\r\n")
                                 << QStringLiteral("DATA1 のχの値「  」は数値として読めません。");
    QTest::newRow("empty line") << Lines("1\r\n\r\n") << QStringLiteral("DATA1 のｙの値が空です。");
    QTest::newRow("beyond the single range")
        << Lines("1e39\r\n2\r\n")
        << QStringLiteral("DATA1 のχの値「1e39」は大きすぎて扱えません。");
    QTest::newRow("missing last y") << Lines("1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n")
                                    << QStringLiteral("DATA5 のｙの値がありません。");
    QByteArray many;
    for (int i = 0; i < 122; ++i)
        many += "1\r\n";
    QTest::newRow("more than 60 pairs")
        << many << QStringLiteral("データが 60 組を超えています。DATA61 からは扱えません。");
    QTest::newRow("no work file")
        << Lines("missing")
        << QStringLiteral(
               "ファイル「sagyoFile.txt」を読み込めませんでした。\nファイルが見つかりません。");
}

void TestMessages::pairReadErrors()
{
    QFETCH(QByteArray, workFile);
    QFETCH(QString, message);
    const PairReadResult result = [&] {
        soukan::test::TemporaryCurrentDir here;
        if (workFile != "missing")
            soukan::test::writeFileBytes(QString::fromUtf8(WorkFile::name), workFile);
        return readPairs();
    }();
    QVERIFY(result.error);
    QCOMPARE(pairReadErrorMessage(*result.error), message);
}

QTEST_MAIN(TestMessages)
#include "test_messages.moc"
