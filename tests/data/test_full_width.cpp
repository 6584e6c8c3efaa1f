// Typed text as stored: full-width number characters become ASCII, line breaks leave one line.
#include "data/full_width.h"

#include <QtTest>

using namespace soukan;

class TestFullWidth : public QObject
{
    Q_OBJECT
private slots:
    void halfWidth_data();
    void halfWidth();
    void oneLine_data();
    void oneLine();
};

void TestFullWidth::halfWidth_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::newRow("digits") << QStringLiteral("０１２３４５６７８９") << "0123456789";
    QTest::newRow("sign, point, exponent") << QStringLiteral("－１２．５Ｅ＋３") << "-12.5E+3";
    QTest::newRow("small e") << QStringLiteral("１ｅ－２") << "1e-2";
    QTest::newRow("ideographic space") << QStringLiteral("\u3000１００\u3000") << " 100 ";
    QTest::newRow("mixed with ASCII") << QStringLiteral("1２3") << "123";
    // Neighbours in the same block and look-alikes stay, so a wrong value stays visible.
    QTest::newRow("other full-width characters stay")
        << QStringLiteral("／，ｙＡ：") << QStringLiteral("／，ｙＡ：");
    QTest::newRow("katakana prolonged mark and minus sign stay")
        << QStringLiteral("ー1−2") << QStringLiteral("ー1−2");
    QTest::newRow("kanji and kana stay") << QStringLiteral("相関ｘ１") << QStringLiteral("相関ｘ1");
    QTest::newRow("empty") << QString() << QString();
}

void TestFullWidth::halfWidth()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    const std::string in = typed.toStdString();
    QCOMPARE(QString::fromStdString(toHalfWidthNumber(in)), stored);
    QCOMPARE(hasFullWidthNumber(in), typed != stored);
}

void TestFullWidth::oneLine_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("line");
    QTest::newRow("no break") << "12.5"
                              << "12.5";
    QTest::newRow("trailing CR LF") << "data.txt\r\n"
                                    << "data.txt";
    QTest::newRow("breaks at both ends") << "\n\r\n1\r"
                                         << "1";
    QTest::newRow("CR LF inside is one space") << "1\r\n2\r\n3\r\n"
                                               << "1 2 3";
    QTest::newRow("LF and lone CR inside") << "1\n2\r3"
                                           << "1 2 3";
    QTest::newRow("two breaks inside, two spaces") << "1\n\n2"
                                                   << "1  2";
    QTest::newRow("only breaks") << "\r\n\r\n"
                                 << "";
    QTest::newRow("other blanks stay") << " 1\t"
                                       << " 1\t";
}

void TestFullWidth::oneLine()
{
    QFETCH(QString, text);
    QFETCH(QString, line);
    QCOMPARE(QString::fromStdString(onOneLine(text.toStdString())), line);
}

QTEST_APPLESS_MAIN(TestFullWidth)
#include "test_full_width.moc"
