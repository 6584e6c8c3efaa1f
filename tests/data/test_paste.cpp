// Spreadsheet text into the grid: which boxes get which text, and when nothing is pasted.
#include "data/paste.h"

#include <QtTest>

using namespace soukan;

Q_DECLARE_METATYPE(std::optional<PasteError>)

namespace {

// The pasted cells as "box=text" entries.
QStringList described(const GridPaste &paste)
{
    QStringList cells;
    for (const PastedCell &cell : paste.cells)
        cells.append(QStringLiteral("%1=%2").arg(cell.box).arg(QString::fromStdString(cell.text)));
    return cells;
}

std::string rowsOf(int count)
{
    std::string text;
    for (int i = 1; i <= count; ++i)
        text += std::to_string(i) + "\t" + std::to_string(-i) + "\r\n";
    return text;
}

} // namespace

class TestPaste : public QObject
{
    Q_OBJECT
private slots:
    void spreadsheetText_data();
    void spreadsheetText();
    void cells_data();
    void cells();
    void rowsBeyondDATA60_data();
    void rowsBeyondDATA60();
};

void TestPaste::spreadsheetText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("spreadsheet");
    QTest::newRow("one value") << "12.5" << false;
    QTest::newRow("blanks") << " 1 2 " << false;
    QTest::newRow("one cell with its row end") << "12.5\r\n" << true;
    QTest::newRow("LF") << "1\n2" << true;
    QTest::newRow("lone CR") << "1\r2" << true;
    QTest::newRow("TAB") << "1\t2" << true;
}

void TestPaste::spreadsheetText()
{
    QFETCH(QString, text);
    QFETCH(bool, spreadsheet);
    QCOMPARE(isSpreadsheetText(text.toStdString()), spreadsheet);
}

void TestPaste::cells_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("box");
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<bool>("heading");
    QTest::addColumn<std::optional<PasteError>>("error");
    const std::optional<PasteError> ok;

    QTest::newRow("one column into χ goes down the χ column")
        << "1\r\n2\r\n3\r\n"
        << 0 << QStringList{"0=1", "2=2", "4=3"} << false << ok;
    QTest::newRow("one column into ｙ of DATA2")
        << "7\n8" << 3 << QStringList{"3=7", "5=8"} << false << ok;
    QTest::newRow("two columns from DATA3 χ")
        << "1\t2\r\n3\t4\r\n"
        << 4 << QStringList{"4=1", "5=2", "6=3", "7=4"} << false << ok;
    QTest::newRow("heading row skipped") << QStringLiteral("身長\t体重\r\n170\t60\r\n") << 0
                                         << QStringList{"0=170", "1=60"} << true << ok;
    QTest::newRow("a lone row of text is pasted, not skipped")
        << "abc\r\n"
        << 2 << QStringList{"2=abc"} << false << ok;
    QTest::newRow("a heading cell beside a number is data")
        << "x\t1\r\n2\t3" << 0 << QStringList{"0=x", "1=1", "2=2", "3=3"} << false << ok;
    QTest::newRow("a number too large for a single is no heading")
        << "1e99\n2" << 0 << QStringList{"0=1e99", "2=2"} << false << ok;
    QTest::newRow("ragged rows empty the boxes they do not reach")
        << "1\t2\r\n3\r\n5\t6\r\n"
        << 0 << QStringList{"0=1", "1=2", "2=3", "3=", "4=5", "5=6"} << false << ok;
    QTest::newRow("an empty row inside empties its box")
        << "1\n\n3\n"
        << 0 << QStringList{"0=1", "2=", "4=3"} << false << ok;
    QTest::newRow("trailing TAB is no third column")
        << "1\t2\t\r\n3\t4\t\r\n"
        << 0 << QStringList{"0=1", "1=2", "2=3", "3=4"} << false << ok;
    QTest::newRow("trailing TAB of one column into ｙ")
        << "1\t\n2\t\n"
        << 1 << QStringList{"1=1", "3=2"} << false << ok;
    QTest::newRow("LF rows, no last row end")
        << "1\t2\n3\t4" << 0 << QStringList{"0=1", "1=2", "2=3", "3=4"} << false << ok;
    QTest::newRow("cells trimmed, full-width made ASCII")
        << QStringLiteral(" １２．５ \t\u3000－３\r\n") << 0 << QStringList{"0=12.5", "1=-3"}
        << false << ok;
    QTest::newRow("blanks only in a cell give an empty box")
        << "   \n2" << 0 << QStringList{"0=", "2=2"} << false << ok;
    QTest::newRow("one cell with its row end") << "9\r\n" << 7 << QStringList{"7=9"} << false << ok;
    QTest::newRow("one empty cell empties the box") << "\r\n"
                                                    << 7 << QStringList{"7="} << false << ok;
    QTest::newRow("three columns")
        << "1\t2\t3\r\n"
        << 0 << QStringList{} << false << std::optional<PasteError>(PasteError::TooManyColumns);
    QTest::newRow("three columns in a later row")
        << "1\t2\r\n1\t2\t3\r\n"
        << 0 << QStringList{} << false << std::optional<PasteError>(PasteError::TooManyColumns);
    QTest::newRow("two columns into ｙ")
        << "1\t2\r\n"
        << 1 << QStringList{} << false << std::optional<PasteError>(PasteError::SecondColumnIntoY);
}

void TestPaste::cells()
{
    QFETCH(QString, text);
    QFETCH(int, box);
    QFETCH(QStringList, cells);
    QFETCH(bool, heading);
    QFETCH(std::optional<PasteError>, error);
    const GridPaste paste = pasteIntoGrid(text.toStdString(), std::size_t(box));
    QCOMPARE(described(paste), cells);
    QCOMPARE(paste.headingSkipped, heading);
    QCOMPARE(paste.error, error);
    QCOMPARE(paste.rowsLeftOut, std::size_t(0));
}

void TestPaste::rowsBeyondDATA60_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("box");
    QTest::addColumn<int>("lastBox");
    QTest::addColumn<int>("leftOut");
    QTest::newRow("60 rows fill the grid") << 60 << 0 << 119 << 0;
    QTest::newRow("61 rows leave one out") << 61 << 0 << 119 << 1;
    QTest::newRow("from DATA59, 5 rows leave 3 out") << 5 << 116 << 119 << 3;
    QTest::newRow("from DATA60 one row fits") << 1 << 118 << 119 << 0;
}

void TestPaste::rowsBeyondDATA60()
{
    QFETCH(int, rows);
    QFETCH(int, box);
    QFETCH(int, lastBox);
    QFETCH(int, leftOut);
    const GridPaste paste = pasteIntoGrid(rowsOf(rows), std::size_t(box));
    QVERIFY(!paste.error);
    QCOMPARE(paste.cells.back().box, std::size_t(lastBox));
    QCOMPARE(paste.cells.size(), std::size_t(2 * (rows - leftOut)));
    QCOMPARE(paste.rowsLeftOut, std::size_t(leftOut));
}

QTEST_APPLESS_MAIN(TestPaste)
#include "test_paste.moc"
