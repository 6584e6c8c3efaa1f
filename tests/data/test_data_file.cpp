// A data file into the grid: one value per line or two columns from a spreadsheet, and the
// first line that breaks the layout.
#include "data/data_file.h"
#include "data_test_support.h"

#include <QtTest>

using namespace soukan;
using namespace soukan::test;

Q_DECLARE_METATYPE(soukan::DataLayout)

namespace {

QByteArray rows(int count, const char *separator)
{
    QByteArray bytes;
    for (int i = 1; i <= count; ++i)
        bytes += QByteArray::number(i) + separator + QByteArray::number(i * 10) + "\r\n";
    return bytes;
}

QStringList boxes(const GridFill &fill)
{
    QStringList texts;
    for (const std::string &text : fill.texts)
        texts << QString::fromStdString(text);
    while (!texts.isEmpty() && texts.back().isEmpty())
        texts.removeLast();
    return texts;
}

} // namespace

class TestDataFile : public QObject
{
    Q_OBJECT
private slots:
    void layouts_data();
    void layouts();
    void mixedLayouts_data();
    void mixedLayouts();
    void linesLongerThanABoxTakes();
    void appendKeepsTheFileOneText_data();
    void appendKeepsTheFileOneText();
};

void TestDataFile::layouts_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<DataLayout>("layout");
    QTest::addColumn<QStringList>("grid"); // up to the last filled box
    QTest::addColumn<int>("leftOut");      // the first line not loaded, or -1
    const auto one = DataLayout::OneValuePerLine;
    const auto two = DataLayout::TwoColumns;
    QTest::newRow("one value per line, exactly as read")
        << QByteArray("1\r\n 2 \r\n\r\nabc\r\n") << one << QStringList{"1", " 2 ", "", "abc"} << -1;
    QTest::newRow("one value per line in UTF-8 with BOM")
        << QByteArray("\xEF\xBB\xBF"
                      "1.5\n身長\n")
        << one << QStringList{"1.5", "身長"} << -1;
    QTest::newRow("a text first line stays a box")
        << QByteArray("データ\n160\n") << one << QStringList{"データ", "160"} << -1;
    QTest::newRow("a column copied with trailing TABs")
        << QByteArray("1\t\n2\t\n") << one << QStringList{"1\t", "2\t"} << -1;
    QTest::newRow("comma CSV with a heading") << QByteArray("x,y\r\n1,2\r\n3.5,-4\r\n") << two
                                              << QStringList{"1", "2", "3.5", "-4"} << -1;
    QTest::newRow("semicolon CSV of comma decimals")
        << QByteArray("1,5;2,5\n") << two << QStringList{"1,5", "2,5"} << -1;
    QTest::newRow("TAB, a Japanese heading, blanks and empty lines")
        << QByteArray("身長\t体重\n\n 160 \t 50\n\n170\t60\n") << two
        << QStringList{"160", "50", "170", "60"} << -1;
    QTest::newRow("quoted fields")
        << QByteArray("\"x\",\"y\"\n\"1\",\"2\"\n") << two << QStringList{"1", "2"} << -1;
    QTest::newRow("an empty field ends the data set where it stands")
        << QByteArray("1,2\n3,\n5,6\n") << two << QStringList{"1", "2", "3", "", "5", "6"} << -1;
    QByteArray heading61 = "x,y\r\n" + rows(61, ",");
    QTest::newRow("61 rows under a heading") << heading61 << two << QStringList() << 61;
    QByteArray many;
    for (int i = 1; i <= 121; ++i)
        many += QByteArray::number(i) + "\r\n";
    QTest::newRow("121 lines") << many << one << QStringList() << 120;
}

void TestDataFile::layouts()
{
    QFETCH(QByteArray, bytes);
    QFETCH(DataLayout, layout);
    QFETCH(QStringList, grid);
    QFETCH(int, leftOut);
    ScratchDir here;
    QVERIFY(writeBytes("data.csv", bytes));
    const DataFileRead read = readDataFile("data.csv");
    QVERIFY(!read.error);
    QCOMPARE(read.layout, layout);
    QCOMPARE(read.fill.cutOff, leftOut >= 0);
    QCOMPARE(read.firstLineLeftOut, leftOut);
    if (leftOut < 0) {
        QCOMPARE(boxes(read.fill), grid);
    } else {
        // A full grid: the first 60 pairs, in file order.
        const QStringList full = boxes(read.fill);
        QCOMPARE(full.size(), int(kGridBoxes));
        QCOMPARE(full.front(), QStringLiteral("1"));
        QCOMPARE(full.back(),
                 layout == DataLayout::TwoColumns ? QStringLiteral("600") : QStringLiteral("120"));
    }
}

void TestDataFile::mixedLayouts_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("line"); // from 0
    QTest::newRow("a single value among rows") << QByteArray("1,2\n3\n5,6\n") << 1;
    QTest::newRow("a row among single values") << QByteArray("1\r\n2\r\n3,4\r\n") << 2;
    QTest::newRow("another separator") << QByteArray("x,y\n1,2\n3;4\n") << 2;
    QTest::newRow("three columns") << QByteArray("1\t2\n3\t4\t5\n") << 1;
}

void TestDataFile::mixedLayouts()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, line);
    ScratchDir here;
    QVERIFY(writeBytes("data.txt", bytes));
    const DataFileRead read = readDataFile("data.txt");
    QVERIFY(read.error);
    QCOMPARE(read.error->kind, FileErrorKind::MixedLayout);
    QCOMPARE(read.error->line, line);
    QCOMPARE(read.error->path, std::string("data.txt"));
}

void TestDataFile::linesLongerThanABoxTakes()
{
    ScratchDir here;
    const QByteArray longest(int(kGridLineBytes), '1');
    QVERIFY(writeBytes("data.txt", "1\r\n" + longest + "\r\n"));
    DataFileRead read = readDataFile("data.txt");
    QVERIFY(!read.error);
    QCOMPARE(read.fill.texts[1].size(), kGridLineBytes);

    QVERIFY(writeBytes("data.txt", "1\r\n" + longest + "1\r\n"));
    read = readDataFile("data.txt");
    QVERIFY(read.error);
    QCOMPARE(read.error->kind, FileErrorKind::LineTooLong);
    QCOMPARE(read.error->line, 1);
    QCOMPARE(read.error->lineLimit, kGridLineBytes);
}

void TestDataFile::appendKeepsTheFileOneText_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after"); // the same bytes: refused
    QTest::addColumn<int>("refusal");      // FileErrorKind, or -1
    const auto le = [](const char16_t *text) {
        return QByteArray("\xFF\xFE") +
               QByteArray(reinterpret_cast<const char *>(text),
                          int(std::char_traits<char16_t>::length(text) * 2));
    };
    QTest::newRow("CP932") << QByteArray("1\r\n") << QByteArray("1\r\n3\r\n\x82\x99\r\n") << -1;
    QTest::newRow("UTF-8 with BOM, last line without its end") << QByteArray("\xEF\xBB\xBF"
                                                                             "1")
                                                               << QByteArray("\xEF\xBB\xBF"
                                                                             "1\r\n3\r\nｙ\r\n")
                                                               << -1;
    QTest::newRow("UTF-8 without BOM")
        << QByteArray("データ\r\n") << QByteArray("データ\r\n3\r\nｙ\r\n") << -1;
    QTest::newRow("UTF-16 LE, last line without its end")
        << le(u"1\r\n2") << le(u"1\r\n2\r\n3\r\nｙ\r\n") << -1;
    QTest::newRow("UTF-16 LE, nothing but its BOM") << le(u"") << le(u"3\r\nｙ\r\n") << -1;
    QTest::newRow("two columns") << QByteArray("x,y\r\n1,2\r\n") << QByteArray("x,y\r\n1,2\r\n")
                                 << int(FileErrorKind::TwoColumnFile);
    QTest::newRow("not text") << QByteArray("\x81\r\n\xff") << QByteArray("\x81\r\n\xff")
                              << int(FileErrorKind::NotText);
}

void TestDataFile::appendKeepsTheFileOneText()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    QFETCH(int, refusal);
    ScratchDir here;
    QVERIFY(writeBytes("data.txt", before));
    const auto error = appendToDataFile("data.txt", {"3", "ｙ"});
    QCOMPARE(error ? int(error->kind) : -1, refusal);
    QCOMPARE(readBytes("data.txt"), after);
}

QTEST_APPLESS_MAIN(TestDataFile)
#include "test_data_file.moc"
