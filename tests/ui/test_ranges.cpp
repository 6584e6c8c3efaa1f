// The axis ranges as both views show them: the same y steps in the scatter diagram and the
// table, and ranges whose labels cannot be computed finitely.
#include "draw/picture_box.h"
#include "draw/printer_page.h"
#include "printer_of.h"
#include "support/drawing.h"
#include "support/widget_test_support.h"
#include "ui/form2.h"
#include "ui/form3.h"

#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <memory>

using namespace soukan;
using namespace soukan::test;

namespace {

// One row of axis limits, kept as text because rows such as "1e999" or "-1e309" go beyond what a
// double can hold. Rows fill it by position, so the order of the fields matters: each maximum
// comes before its minimum.
struct Ranges
{
    QString xmax, xmin, ymax, ymin;
};

} // namespace

// QTest needs this for addColumn<Ranges> and QFETCH. The macro has to stand at global scope, so
// the unnamed namespace is closed before it and opened again after it.
Q_DECLARE_METATYPE(Ranges)

namespace {

// Serves both windows: Form3's xxmax is a QPlainTextEdit, and a window that has none under that
// name falls through to the QLineEdit.
void typeInto(QWidget &window, const Ranges &ranges)
{
    if (auto *multi = control<QPlainTextEdit>(window, "xxmax"))
        multi->setPlainText(ranges.xmax);
    else
        control<QLineEdit>(window, "xxmax")->setText(ranges.xmax);
    control<QLineEdit>(window, "xxmin")->setText(ranges.xmin);
    control<QLineEdit>(window, "yymax")->setText(ranges.ymax);
    control<QLineEdit>(window, "yymin")->setText(ranges.ymin);
}

// Returns the modal windows that came up while the click was handled, so a size of 0 means the
// button did its work without a message.
QList<ModalWindow> click(QWidget &window, const char *button)
{
    return answerModals([&] {
        QTest::mouseClick(control<QPushButton>(window, QString::fromLatin1(button)),
                          Qt::LeftButton);
    });
}

// The reference points into the window's picture box, so the window must outlive it.
const Surface &surfaceOf(const QWidget &window)
{
    return control<PictureBox>(window, "Picture1")->surface();
}

// The texts written with their left edge at x, from the bottom of the picture up.
QStringList textsAt(Drawn surface, float x)
{
    std::vector<DrawnText> found;
    // The exact float comparison works because callers pass whole twips, 150 or 800, which a float
    // holds exactly.
    for (const DrawnText &text : itemsOf<DrawnText>(surface.displayList())) {
        if (text.position.x == x)
            found.push_back(text);
    }
    // y grows downwards, so the largest y is the lowest text. Sorting makes the result independent
    // of the order in which the texts were drawn.
    std::sort(found.begin(), found.end(),
              [](const DrawnText &a, const DrawnText &b) { return a.position.y > b.position.y; });
    QStringList texts;
    for (const DrawnText &text : found)
        texts << qtText(text);
    return texts;
}

} // namespace

// QTest calls each _data slot first and then runs its test once per row, with a fresh set of
// fetched values.
class TestRanges : public QObject
{
    Q_OBJECT
private slots:
    void scatterYLabelsStepAsTheTableClasses_data();
    void scatterYLabelsStepAsTheTableClasses();
    void rangesWhoseLabelsAreNotFiniteDrawNothingFromThem_data();
    void rangesWhoseLabelsAreNotFiniteDrawNothingFromThem();
};

void TestRanges::scatterYLabelsStepAsTheTableClasses_data()
{
    QTest::addColumn<QString>("ymin");
    QTest::addColumn<QString>("ymax");
    QTest::addColumn<QStringList>("labels"); // the scatter diagram's, from the bottom up
    // Five equal steps give six labels: (0.7 - 0.1) / 5 = 0.12, hence 0.1, 0.22 and so on up to
    // 0.7. The blanks count in the comparison; a minus sign takes the place of the leading one.
    QTest::newRow("0.1 to 0.7") << "0.1"
                                << "0.7" << QStringList{" 0.1 ",  " 0.22 ", " 0.34 ",
                                                        " 0.46 ", " 0.58 ", " 0.7 "};
    QTest::newRow("0 to 1") << "0"
                            << "1" << QStringList{" 0 ", " 0.2 ", " 0.4 ", " 0.6 ", " 0.8 ", " 1 "};
    QTest::newRow("-1 to 0") << "-1"
                             << "0"
                             << QStringList{"-1 ", "-0.8 ", "-0.6 ", "-0.4 ", "-0.2 ", " 0 "};
    // Here the step is 46.85 / 5 = 9.37, so the labels need two decimals at four digits before the
    // point.
    QTest::newRow("1187.65 to 1234.5")
        << "1187.65"
        << "1234.5"
        << QStringList{" 1187.65 ", " 1197.02 ", " 1206.39 ", " 1215.76 ", " 1225.13 ", " 1234.5 "};
}

void TestRanges::scatterYLabelsStepAsTheTableClasses()
{
    QFETCH(QString, ymin);
    QFETCH(QString, ymax);
    QFETCH(QStringList, labels);
    TemporaryCurrentDir dir;
    QVERIFY(dir.isValid());
    // No pairs are needed, since only the labels are compared.
    writeWorkFile({});
    // The maximum goes first, although the columns are declared with ymin first.
    const Ranges ranges{"100", "0", ymax, ymin};

    Form3 scatter([] {});
    typeInto(scatter, ranges);
    QCOMPARE(click(scatter, "Command1").size(), 0);
    QCOMPARE(textsAt(surfaceOf(scatter), 150), labels);

    // The table's y classes start where the diagram's labels stand.
    Form2 table([] {});
    typeInto(table, ranges);
    QCOMPARE(click(table, "Command1").size(), 0);
    QStringList starts;
    for (const QString &label : textsAt(surfaceOf(table), 800))
        starts << label.section(QStringLiteral("～"), 0, 0);
    // Six labels bound five classes, so the last one, the top of the range, starts no class. The
    // diagram's labels lose their blanks here, while the table's starts are compared as they are.
    QStringList expected;
    for (int i = 0; i < 5; ++i)
        expected << labels[i].trimmed();
    QCOMPARE(starts, expected);
}

void TestRanges::rangesWhoseLabelsAreNotFiniteDrawNothingFromThem_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<Ranges>("ranges");
    QTest::addColumn<QStringList>("message"); // parts of the one message; empty: none
    QTest::addColumn<bool>("xLabels");        // the scatter diagram's, drawn or not
    QTest::addColumn<bool>("yLabels");

    // Close to the largest single precision value: each limit fits, but the span from -big to big,
    // about 6.8e38, does not. A double would hold it, so these rows pin a lower limit for y than
    // for x.
    const QString big = QStringLiteral("3.4028235e38");
    const QString xValue = QStringLiteral("χの最大目盛の値が大きすぎて扱えません。");
    const QString xSpan = QStringLiteral("χの最大目盛と最小目盛の差が大きすぎて、\n目盛を計算");
    const QString ySpan = QStringLiteral("ｙの最大目盛と最小目盛の差が大きすぎて、\n目盛を計算");
    QTest::newRow("相関図 x beyond the double range")
        << "Form3" << Ranges{"1e999", "0", "10", "0"}
        << QStringList{xValue, "1.79769313486232E+308", "χの目盛と点は描いていません。"} << false
        << true;
    QTest::newRow("相関図 x minimum 1e309")
        << "Form3" << Ranges{"10", "-1e309", "10", "0"}
        << QStringList{"χの最小目盛の値が大きすぎて扱えません。"} << false << true;
    // Both limits fit a double, but their difference, 2e308, exceeds its maximum of about 1.8e308.
    QTest::newRow("相関図 x from -1e308 to 1e308")
        << "Form3" << Ranges{"1e308", "-1e308", "10", "0"}
        << QStringList{xSpan, "χの目盛と点は描いていません。"} << false << true;
    QTest::newRow("相関図 y from -3.4028235e38 to 3.4028235e38")
        << "Form3" << Ranges{"10", "0", big, "-" + big}
        << QStringList{ySpan, "ｙの目盛と点は描いていません。"} << true << false;
    // Both complaints are expected within a single message.
    QTest::newRow("相関図 both axes")
        << "Form3" << Ranges{"1e308", "-1e308", big, "-" + big}
        << QStringList{xSpan, ySpan, "χとｙの目盛と点は描いていません。"} << false << false;
    // The counterpart that must pass: a span of 1e308 is still finite.
    QTest::newRow("相関図 x from 0 to 1e308 labels finitely")
        << "Form3" << Ranges{"1e308", "0", "10", "0"} << QStringList() << true << true;

    const QString tableX = QStringLiteral("χの最大値と最小値の差が大きすぎて、\n階級を計算");
    const QString tableY = QStringLiteral("ｙの最大値と最小値の差が大きすぎて、\n階級を計算");
    QTest::newRow("相関表 x beyond the double range")
        << "Form2" << Ranges{"1e999", "0", "10", "0"}
        << QStringList{"χの最大値の値が大きすぎて扱えません。"} << false << false;
    // Unlike the diagram, the table is expected to show no text at all when just one axis fails.
    QTest::newRow("相関表 x from -1e308 to 1e308")
        << "Form2" << Ranges{"1e308", "-1e308", "10", "0"} << QStringList{tableX} << false << false;
    QTest::newRow("相関表 y from -3.4028235e38 to 3.4028235e38")
        << "Form2" << Ranges{"10", "0", big, "-" + big} << QStringList{tableY} << false << false;
    QTest::newRow("相関表 x from 0 to 1e308 labels finitely")
        << "Form2" << Ranges{"1e308", "0", "10", "0"} << QStringList() << true << true;
}

void TestRanges::rangesWhoseLabelsAreNotFiniteDrawNothingFromThem()
{
    QFETCH(QString, window);
    QFETCH(Ranges, ranges);
    QFETCH(QStringList, message);
    QFETCH(bool, xLabels);
    QFETCH(bool, yLabels);
    TemporaryCurrentDir dir;
    QVERIFY(dir.isValid());
    // Two pairs, which the diagram shows as two circles when both axes can be computed.
    writeWorkFile({"1", "1", "5", "5"});
    const bool scatter = window == QLatin1String("Form3");
    std::unique_ptr<QWidget> form;
    if (scatter)
        form = std::make_unique<Form3>([] {});
    else
        form = std::make_unique<Form2>([] {});
    typeInto(*form, ranges);

    const QList<ModalWindow> seen = click(*form, "Command1");
    const Surface &surface = surfaceOf(*form);
    // Runs for every row, before the cases part, so no label may read "inf" or "nan" whether or
    // not a message came.
    for (const DrawnText &text : itemsOf<DrawnText>(surface.displayList())) {
        QVERIFY2(!qtText(text).contains(QStringLiteral("inf"), Qt::CaseInsensitive) &&
                     !qtText(text).contains(QStringLiteral("nan"), Qt::CaseInsensitive),
                 qPrintable(qtText(text)));
    }
    // Rows without a message end here; their xLabels and yLabels are not consulted.
    if (message.isEmpty()) {
        QCOMPARE(seen.size(), 0);
        QVERIFY(!itemsOf<DrawnText>(surface.displayList()).empty());
        if (scatter)
            QCOMPARE(itemsOf<DrawnCircle>(surface.displayList()).size(), std::size_t(2));
        return;
    }
    // QCOMPARE leaves the function on failure, which keeps seen[0] below within bounds.
    QCOMPARE(seen.size(), 1);
    for (const QString &part : message)
        QVERIFY2(seen[0].text.contains(part), qPrintable(seen[0].text));
    QCOMPARE(seen[0].lines.shown, seen[0].lines.own);
    if (scatter) {
        // The grid is drawn; labels only for the axis that can have them; no point.
        QCOMPARE(itemsOf<DrawnLine>(surface.displayList()).size(), std::size_t(51));
        QCOMPARE(textsAt(surface, 150).size(), yLabels ? 6 : 0);
        // The x labels share the height of 8000 twips, so they are counted by y where the y labels
        // are found by x.
        qsizetype xTexts = 0;
        for (const DrawnText &text : itemsOf<DrawnText>(surface.displayList()))
            xTexts += text.position.y == 8000 ? 1 : 0;
        QCOMPARE(xTexts, xLabels ? 6 : 0);
        // A point needs both coordinates, so one failing axis is enough to remove them all.
        QVERIFY(itemsOf<DrawnCircle>(surface.displayList()).empty());
    } else {
        // The rules and the diagonal; no count, axis mark or label.
        QCOMPARE(itemsOf<DrawnLine>(surface.displayList()).size(), std::size_t(15));
        QVERIFY(itemsOf<DrawnText>(surface.displayList()).empty());
    }

    // Nor is any of it printed: no page is begun.
    const QString pdf = dir.filePath(QStringLiteral("page.pdf"));
    // Set only now, so that a file at this path could come from nothing but the Command5 click.
    printerOf(*form).setOutputPdf(pdf);
    const QList<ModalWindow> printed = click(*form, "Command5");
    QCOMPARE(printed.size(), 1);
    // message[0] exists because rows with an empty list have already returned.
    QVERIFY2(printed[0].text.contains(message[0]), qPrintable(printed[0].text));
    QVERIFY(!QFile::exists(pdf));
}

QTEST_MAIN(TestRanges)
#include "test_ranges.moc"
