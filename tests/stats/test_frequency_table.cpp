// The correlation table counts and class bounds, as tables of ranges and pairs.
//
// The rule under test: a class bound is the number its label shows. A(i) and xmax count as
// their 15-digit texts, B(j) and ymax as their 7-digit texts; class i holds
// lower(i) <= X < lower(i + 1), class 5 holds lower(5) <= X <= max, on both axes alike.
#include "data/conversions.h"
#include "data/digits.h"
#include "stats/frequency_table.h"

#include "pairs.h"

#include <QtTest>

#include <random>

using namespace soukan;

// The non-zero cells as "(i,j)=count", x class first, in reading order.
static QString nonZeroCells(const FrequencyTable &table)
{
    QStringList cells;
    for (int i = 1; i <= kClassCount; ++i) {
        for (int j = 1; j <= kClassCount; ++j) {
            if (table.count(i, j) != 0)
                cells << QString("(%1,%2)=%3").arg(i).arg(j).arg(table.count(i, j));
        }
    }
    return cells.join(' ');
}

static int total(const FrequencyTable &table)
{
    int sum = 0;
    for (int i = 1; i <= kClassCount; ++i) {
        for (int j = 1; j <= kClassCount; ++j)
            sum += table.count(i, j);
    }
    return sum;
}

static QString counted(double xmin, double xmax, float ymin, float ymax, const PairSet &pairs)
{
    FrequencyTable table;
    countFrequencies({xmin, xmax}, {ymin, ymax}, pairs, table);
    return nonZeroCells(table);
}

// The labels' numbers: the lower bounds of classes 1 to 5 and the maximum.
static QString xLabels(const ClassBounds &b)
{
    QStringList parts;
    for (int i = 1; i <= kClassCount; ++i)
        parts << QString::fromStdString(formatSignificant(b.a[i], kDoubleDigits));
    return parts.join(' ') + " | " +
           QString::fromStdString(formatSignificant(b.xmax, kDoubleDigits));
}

static QString yLabels(const ClassBounds &b)
{
    QStringList parts;
    for (int j = 1; j <= kClassCount; ++j)
        parts << QString::fromStdString(formatSignificant(b.b[j], kSingleDigits));
    return parts.join(' ') + " | " +
           QString::fromStdString(formatSignificant(b.ymax, kSingleDigits));
}

class TestFrequencyTable : public QObject
{
    Q_OBJECT
private slots:
    void counts_data();
    void counts();
    void everyCountStartsFromZero();
    void bounds_data();
    void bounds();
    void eachPairCountedOnceOrNowhere();
};

void TestFrequencyTable::counts_data()
{
    QTest::addColumn<double>("xmin");
    QTest::addColumn<double>("xmax");
    QTest::addColumn<float>("ymin");
    QTest::addColumn<float>("ymax");
    QTest::addColumn<QList<QPointF>>("pairs");
    QTest::addColumn<QString>("cells");

    QTest::newRow("0-100 by 0-50")
        << 0.0 << 100.0 << 0.0f << 50.0f
        << QList<QPointF>{{0, 0}, {19.9, 9.9}, {20, 10}, {100, 50}, {100, 49}}
        << "(1,1)=2 (2,2)=1 (5,5)=2";
    QTest::newRow("x on xmax, y in class 1")
        << 0.0 << 100.0 << 0.0f << 50.0f << QList<QPointF>{{100, 5}} << "(5,1)=1";
    QTest::newRow("above ymax, below xmin")
        << 0.0 << 100.0 << 0.0f << 50.0f << QList<QPointF>{{50, 60}, {-1, 10}} << "";
    QTest::newRow("just outside both ends")
        << 0.0 << 100.0 << 0.0f << 50.0f
        << QList<QPointF>{{-0.000001, 1}, {100.0001, 1}, {1, -0.000001}, {1, 50.00001}} << "";
    QTest::newRow("no pairs") << 0.0 << 100.0 << 0.0f << 50.0f << QList<QPointF>{} << "";
    QTest::newRow("60 pairs at the origin")
        << 0.0 << 100.0 << 0.0f << 50.0f << QList<QPointF>(60, QPointF(0, 0)) << "(1,1)=60";

    // h is the single nearest 0.2, a little above 0.2, and 3 w is a little above 0.6: a value
    // typed on a bound still lands in the class whose label starts with it, on both axes.
    QTest::newRow("x 0.2 on a bound")
        << 0.0 << 1.0 << 0.0f << 1.0f << QList<QPointF>{{0.2, 0.5}} << "(2,3)=1";
    QTest::newRow("y 0.2 in 0.2～")
        << 0.0 << 1.0 << 0.0f << 1.0f << QList<QPointF>{{0.5, 0.2}} << "(3,2)=1";
    QTest::newRow("x 0.6 in 0.6～")
        << 0.0 << 1.0 << 0.0f << 1.0f << QList<QPointF>{{0.6, 0.1}} << "(4,1)=1";
    QTest::newRow("y 0.8 counted once, in 0.8～1")
        << 0.0 << 1.0 << 0.0f << 1.0f << QList<QPointF>{{0.5, 0.8}} << "(3,5)=1";
    QTest::newRow("y -0.2 counted once, in -0.2～0")
        << 0.0 << 1.0 << -1.0f << 0.0f << QList<QPointF>{{0.5, -0.2}} << "(3,5)=1";
    QTest::newRow("y on ymin 0.1 counted")
        << 0.0 << 1.0 << 0.1f << 0.6f << QList<QPointF>{{0.5, 0.1}, {0.5, 0.6}}
        << "(3,1)=1 (3,5)=1";
    QTest::newRow("every bound of 0-1 by 0-1")
        << 0.0 << 1.0 << 0.0f << 1.0f
        << QList<QPointF>{{0, 0}, {0.2, 0.2}, {0.4, 0.4}, {0.6, 0.6}, {0.8, 0.8}, {1, 1}}
        << "(1,1)=1 (2,2)=1 (3,3)=1 (4,4)=1 (5,5)=2";
    QTest::newRow("every bound of 0-1 by -1-0")
        << 0.0 << 1.0 << -1.0f << 0.0f
        << QList<QPointF>{{0, -1}, {0.2, -0.8}, {0.4, -0.6}, {0.6, -0.4}, {0.8, -0.2}, {1, 0}}
        << "(1,1)=1 (2,2)=1 (3,3)=1 (4,4)=1 (5,5)=2";
    QTest::newRow("every bound of 0.3-1.8 by 0.3-1.8")
        << 0.3 << 1.8 << 0.3f << 1.8f
        << QList<QPointF>{{0.3, 0.3}, {0.6, 0.6}, {0.9, 0.9}, {1.2, 1.2}, {1.5, 1.5}, {1.8, 1.8}}
        << "(1,1)=1 (2,2)=1 (3,3)=1 (4,4)=1 (5,5)=2";

    QTest::newRow("xmax = xmin") << 5.0 << 5.0 << 0.0f << 10.0f
                                 << QList<QPointF>{{5, 1}, {5, 9}, {5, 10}, {4, 1}}
                                 << "(5,1)=1 (5,5)=2";
    QTest::newRow("ymax = ymin") << 0.0 << 10.0 << 3.0f << 3.0f
                                 << QList<QPointF>{{1, 3}, {1, 2}, {9, 3}, {9, 3.1}}
                                 << "(1,5)=1 (5,5)=1";
    QTest::newRow("all four ranges 0")
        << 0.0 << 0.0 << 0.0f << 0.0f << QList<QPointF>{{0, 0}, {0, 1}, {1, 0}, {0, 0}}
        << "(5,5)=2";
    QTest::newRow("x reversed") << 10.0 << 0.0 << 0.0f << 10.0f
                                << QList<QPointF>{{0, 0}, {5, 5}, {10, 10}, {2, 8}} << "";
    QTest::newRow("y reversed") << 0.0 << 10.0 << 10.0f << 0.0f
                                << QList<QPointF>{{0, 0}, {5, 5}, {10, 10}, {2, 8}} << "";
}

void TestFrequencyTable::counts()
{
    QFETCH(double, xmin);
    QFETCH(double, xmax);
    QFETCH(float, ymin);
    QFETCH(float, ymax);
    QFETCH(QList<QPointF>, pairs);
    QTEST(counted(xmin, xmax, ymin, ymax, pairsOf(pairs)), "cells");
}

void TestFrequencyTable::everyCountStartsFromZero()
{
    const XRange x{0, 100};
    const YRange y{0, 50};
    const PairSet data = pairsOf(QList<QPointF>{{0, 0}, {50, 25}, {100, 50}});
    FrequencyTable table;
    countFrequencies(x, y, data, table);
    const QString first = nonZeroCells(table);
    QCOMPARE(first, QString("(1,1)=1 (3,3)=1 (5,5)=1"));
    countFrequencies(x, y, data, table);
    QCOMPARE(nonZeroCells(table), first);
    countFrequencies(x, y, PairSet{}, table);
    QCOMPARE(nonZeroCells(table), QString());
}

void TestFrequencyTable::bounds_data()
{
    QTest::addColumn<double>("xmin");
    QTest::addColumn<double>("xmax");
    QTest::addColumn<float>("ymin");
    QTest::addColumn<float>("ymax");
    QTest::addColumn<QString>("xLabels");
    QTest::addColumn<QString>("yLabels");
    QTest::addColumn<QString>("a4");
    QTest::addColumn<QString>("b5");

    // a4 and b5 with 17 digits: the bounds themselves, before their labels round them.
    QTest::newRow("0-100 by 0-50") << 0.0 << 100.0 << 0.0f << 50.0f << "0 20 40 60 80 | 100"
                                   << "0 10 20 30 40 | 50"
                                   << "60"
                                   << "40";
    QTest::newRow("0-1 by 0-1") << 0.0 << 1.0 << 0.0f << 1.0f << "0 0.2 0.4 0.6 0.8 | 1"
                                << "0 0.2 0.4 0.6 0.8 | 1"
                                << "0.60000000000000009"
                                << "0.80000001192092896";
    // -1 + 4 h in single arithmetic, exact, where the single nearest -0.2 would be
    // -0.20000000298023224.
    QTest::newRow("0-1 by -1-0") << 0.0 << 1.0 << -1.0f << 0.0f << "0 0.2 0.4 0.6 0.8 | 1"
                                 << "-1 -0.8 -0.6 -0.4 -0.2 | 0"
                                 << "0.60000000000000009"
                                 << "-0.19999998807907104";
    QTest::newRow("reversed") << 10.0 << 0.0 << 10.0f << 0.0f << "10 8 6 4 2 | 0"
                              << "10 8 6 4 2 | 0"
                              << "4"
                              << "2";
    QTest::newRow("all 0") << 0.0 << 0.0 << 0.0f << 0.0f << "0 0 0 0 0 | 0"
                           << "0 0 0 0 0 | 0"
                           << "0"
                           << "0";
}

void TestFrequencyTable::bounds()
{
    QFETCH(double, xmin);
    QFETCH(double, xmax);
    QFETCH(float, ymin);
    QFETCH(float, ymax);
    const ClassBounds b = classBounds({xmin, xmax}, {ymin, ymax});
    QTEST(xLabels(b), "xLabels");
    QTEST(yLabels(b), "yLabels");
    QTEST(QString::fromStdString(formatSignificant(b.a[4], 17)), "a4");
    QTEST(QString::fromStdString(formatSignificant(b.b[5], 17)), "b5");
}

// Random typed ranges (sometimes reversed or empty) and typed pairs, many of them on a class
// bound: a pair inside both typed ranges is counted exactly once, any other pair nowhere, and
// the table of all pairs is the sum of the tables of each pair alone.
void TestFrequencyTable::eachPairCountedOnceOrNowhere()
{
    std::mt19937 random(20240917);
    const auto uniform = [&random](int from, int to) {
        return std::uniform_int_distribution<int>(from, to)(random);
    };
    // A decimal of up to 4 digits with 0 to 3 places, as a user types it.
    const auto typed = [&](int from, int to) {
        static const double scale[] = {1, 10, 100, 1000};
        return formatSignificant(uniform(from, to) / scale[uniform(0, 3)], kSingleDigits);
    };
    const auto dataValue = [](const std::string &text) { return parseDataValue(text).value; };

    for (int round = 0; round < 3000; ++round) {
        const std::string xminText = typed(-999, 999);
        const std::string yminText = typed(-999, 999);
        const int shape = uniform(0, 9);
        const std::string xmaxText =
            shape == 0   ? xminText
            : shape == 1 ? typed(-999, 999)
                         : formatSignificant(parseAxisValue(xminText) + uniform(1, 999) / 100.0,
                                             kSingleDigits);
        const std::string ymaxText =
            shape == 2   ? yminText
            : shape == 3 ? typed(-999, 999)
                         : formatSignificant(parseAxisValue(yminText) + uniform(1, 999) / 100.0,
                                             kSingleDigits);
        const XRange x{parseAxisValue(xminText), parseAxisValue(xmaxText)};
        const YRange y{*toSingleRange(parseAxisValue(yminText)),
                       *toSingleRange(parseAxisValue(ymaxText))};
        const ClassBounds b = classBounds(x, y);

        // Values on a bound as its label shows it, on the maximum, or anywhere near the range.
        const auto pick = [&](bool onX) {
            const int choice = uniform(0, 7);
            if (choice >= 1 && choice <= kClassCount) {
                const auto c = static_cast<std::size_t>(choice);
                return dataValue(formatSignificant(onX ? b.a[c] : b.b[c], kSingleDigits));
            }
            if (choice == kClassCount + 1)
                return dataValue(onX ? xmaxText : ymaxText);
            const double low = onX ? x.min : y.min;
            return dataValue(formatSignificant(low + uniform(-200, 1200) / 100.0, kSingleDigits));
        };

        PairSet all;
        FrequencyTable sum;
        for (int k = 1; k <= PairSet::kMaxPairs; ++k) {
            const float px = pick(true);
            const float py = pick(false);
            all.x[k] = px;
            all.y[k] = py;
            all.n = k;
            PairSet one;
            one.n = 1;
            one.x[1] = px;
            one.y[1] = py;
            FrequencyTable table;
            countFrequencies(x, y, one, table);
            const double X = widenSingle(px);
            const double Y = widenSingle(py);
            const bool inside =
                x.min <= X && X <= x.max && widenSingle(y.min) <= Y && Y <= widenSingle(y.max);
            const QString where =
                QString("x %1～%2, y %3～%4, pair (%5, %6)")
                    .arg(xminText.c_str(), xmaxText.c_str(), yminText.c_str(), ymaxText.c_str())
                    .arg(X, 0, 'g', 9)
                    .arg(Y, 0, 'g', 9);
            QVERIFY2(total(table) == (inside ? 1 : 0), qPrintable(where));
            for (int i = 1; i <= kClassCount; ++i) {
                for (int j = 1; j <= kClassCount; ++j) {
                    if (table.count(i, j) != 0)
                        sum.add(i, j);
                }
            }
        }
        FrequencyTable table;
        countFrequencies(x, y, all, table);
        QCOMPARE(nonZeroCells(table), nonZeroCells(sum));
    }
}

QTEST_APPLESS_MAIN(TestFrequencyTable)
#include "test_frequency_table.moc"
