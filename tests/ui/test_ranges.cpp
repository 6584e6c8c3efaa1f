// The axis ranges as both views show them: the same y steps in the scatter diagram and the
// table, and ranges whose labels cannot be computed finitely.
#include "draw/picture_box.h"
#include "ui/form2.h"
#include "ui/form3.h"
#include "widget_test_support.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <algorithm>

using namespace soukan;
using namespace soukan::test;

namespace {

struct Ranges
{
    QString xmax, xmin, ymax, ymin;
};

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

QList<ModalWindow> click(QWidget &window, const char *button)
{
    return answerModals([&] {
        QTest::mouseClick(control<QPushButton>(window, QString::fromLatin1(button)),
                          Qt::LeftButton);
    });
}

const DrawingSurface &surfaceOf(const QWidget &window)
{
    return control<PictureBox>(window, "Picture1")->surface();
}

// The texts written with their left edge at x, from the bottom of the picture up.
QStringList textsAt(const DrawingSurface &surface, float x)
{
    std::vector<DrawnText> found;
    for (const DrawnText &text : surface.drawnTexts()) {
        if (text.position.x() == x)
            found.push_back(text);
    }
    std::sort(found.begin(), found.end(), [](const DrawnText &a, const DrawnText &b) {
        return a.position.y() > b.position.y();
    });
    QStringList texts;
    for (const DrawnText &text : found)
        texts << text.text;
    return texts;
}

} // namespace

class TestRanges : public QObject
{
    Q_OBJECT
private slots:
    void scatterYLabelsStepAsTheTableClasses_data();
    void scatterYLabelsStepAsTheTableClasses();
};

void TestRanges::scatterYLabelsStepAsTheTableClasses_data()
{
    QTest::addColumn<QString>("ymin");
    QTest::addColumn<QString>("ymax");
    QTest::addColumn<QStringList>("labels"); // the scatter diagram's, from the bottom up
    QTest::newRow("0.1 to 0.7") << "0.1"
                                << "0.7" << QStringList{" 0.1 ",  " 0.22 ", " 0.34 ",
                                                        " 0.46 ", " 0.58 ", " 0.7 "};
    QTest::newRow("0 to 1") << "0"
                            << "1" << QStringList{" 0 ", " 0.2 ", " 0.4 ", " 0.6 ", " 0.8 ", " 1 "};
    QTest::newRow("-1 to 0") << "-1"
                             << "0"
                             << QStringList{"-1 ", "-0.8 ", "-0.6 ", "-0.4 ", "-0.2 ", " 0 "};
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
    writeWorkFile({});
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
    QStringList expected;
    for (int i = 0; i < 5; ++i)
        expected << labels[i].trimmed();
    QCOMPARE(starts, expected);
}

QTEST_MAIN(TestRanges)
#include "test_ranges.moc"
