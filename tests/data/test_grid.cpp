// The grid rules: a file fills the first 120 boxes and replaces the data set; the data set ends
// at the first empty box.
#include "data/grid.h"

#include <QtTest>

using namespace soukan;

namespace {

std::vector<std::string> numbered(int count)
{
    std::vector<std::string> lines;
    for (int i = 1; i <= count; ++i)
        lines.push_back(std::to_string(i));
    return lines;
}

} // namespace

class TestGrid : public QObject
{
    Q_OBJECT
private slots:
    void fill_data();
    void fill();
    void dataSet_data();
    void dataSet();
};

void TestGrid::fill_data()
{
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("filled");
    QTest::addColumn<bool>("cutOff");
    QTest::newRow("empty file") << 0 << 0 << false;
    QTest::newRow("seven lines") << 7 << 7 << false;
    QTest::newRow("a full grid") << 120 << 120 << false;
    QTest::newRow("one line too many") << 121 << 120 << true;
}

void TestGrid::fill()
{
    QFETCH(int, lines);
    QFETCH(int, filled);
    QFETCH(bool, cutOff);
    const GridFill grid = gridFromLines(numbered(lines));
    QCOMPARE(grid.cutOff, cutOff);
    for (int i = 0; i < int(kGridBoxes); ++i)
        QCOMPARE(grid.texts[std::size_t(i)], i < filled ? std::to_string(i + 1) : std::string());
}

void TestGrid::dataSet_data()
{
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<QStringList>("written");
    QTest::newRow("all empty") << QStringList{"", "1"} << QStringList{};
    QTest::newRow("stops at the first empty box")
        << QStringList{"1", "2", "3", "4", "", "6", "7"} << QStringList{"1", "2", "3", "4"};
    QTest::newRow("blanks are not empty")
        << QStringList{"1", " ", "3"} << QStringList{"1", " ", "3"};
    QTest::newRow("an odd run") << QStringList{"1", "2", "3"} << QStringList{"1", "2", "3"};
}

void TestGrid::dataSet()
{
    QFETCH(QStringList, boxes);
    QFETCH(QStringList, written);
    std::vector<std::string> texts;
    for (const QString &box : boxes)
        texts.push_back(box.toStdString());
    std::vector<std::string> expected;
    for (const QString &line : written)
        expected.push_back(line.toStdString());
    QCOMPARE(gridDataSet(texts), expected);
}

QTEST_APPLESS_MAIN(TestGrid)
#include "test_grid.moc"
