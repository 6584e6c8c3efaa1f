// The r-test: each figure of the report to 15 digits, the critical values, the verdict at its
// boundaries, and the data sets for which r does not exist.
#include "data/digits.h"
#include "stats/pearson.h"

#include "pairs.h"

#include <QtTest>

#include <cmath>
#include <limits>

using namespace soukan;

Q_DECLARE_METATYPE(soukan::RTestVerdict)
Q_DECLARE_METATYPE(soukan::UndefinedReason)

// The figures as a report shows a double: 15 significant digits.
static QString shown(double value)
{
    return QString::fromStdString(formatSignificant(value, kDoubleDigits));
}

static QString verdictName(std::optional<RTestVerdict> verdict)
{
    if (!verdict)
        return "none";
    switch (*verdict) {
    case RTestVerdict::CorrelatedAt1Percent:
        return "1 %";
    case RTestVerdict::CorrelatedAt5Percent:
        return "5 %";
    case RTestVerdict::NotCorrelated:
        return "not correlated";
    }
    return "?";
}

static QList<float> range(int from, int to)
{
    QList<float> values;
    for (int v = from; from <= to ? v <= to : v >= to; v += from <= to ? 1 : -1)
        values.append(static_cast<float>(v));
    return values;
}

class TestRTest : public QObject
{
    Q_OBJECT
private slots:
    void figures_data();
    void figures();
    void smallSets_data();
    void smallSets();
    void rOnCriticalValue_data();
    void rOnCriticalValue();
    void verdictBoundaries_data();
    void verdictBoundaries();
    void undefined_data();
    void undefined();
};

void TestRTest::figures_data()
{
    QTest::addColumn<QList<float>>("x");
    QTest::addColumn<QList<float>>("y");
    QTest::addColumn<QString>("meanX");
    QTest::addColumn<QString>("meanY");
    QTest::addColumn<QString>("sxx");
    QTest::addColumn<QString>("syy");
    QTest::addColumn<QString>("sxy");
    QTest::addColumn<QString>("r");
    QTest::addColumn<int>("df");
    QTest::addColumn<QString>("rCritical01");
    QTest::addColumn<QString>("rCritical05");
    QTest::addColumn<RTestVerdict>("verdict");

    // A perfect line of five points reaches only the 5 % level.
    QTest::newRow("line of 5") << range(1, 5) << QList<float>{2, 4, 6, 8, 10} << "3"
                               << "6"
                               << "10"
                               << "40"
                               << "20"
                               << "1" << 3 << "1.05164759623491"
                               << "0.98" << RTestVerdict::CorrelatedAt5Percent;
    // 1.96 / sqrt(5) is 0.876538647179918 to 15 digits; the double quotient shows ...917.
    QTest::newRow("line of 6") << range(1, 6) << range(1, 6) << "3.5"
                               << "3.5"
                               << "17.5"
                               << "17.5"
                               << "17.5"
                               << "1" << 4 << "0.973636482471769"
                               << "0.876538647179917" << RTestVerdict::CorrelatedAt1Percent;
    QTest::newRow("falling line keeps its sign")
        << range(1, 6) << range(6, 1) << "3.5"
        << "3.5"
        << "17.5"
        << "17.5"
        << "-17.5"
        << "-1" << 4 << "0.973636482471769"
        << "0.876538647179917" << RTestVerdict::CorrelatedAt1Percent;
    QTest::newRow("swapped neighbours")
        << range(1, 10) << QList<float>{2, 1, 4, 3, 6, 5, 8, 7, 10, 9} << "5.5"
        << "5.5"
        << "82.5"
        << "82.5"
        << "77.5"
        << "0.939393939393939" << 8 << "0.776693223632319"
        << "0.653333333333333" << RTestVerdict::CorrelatedAt1Percent;
    QTest::newRow("digits of pi") << range(1, 10) << QList<float>{3, 1, 4, 1, 5, 9, 2, 6, 5, 3}
                                  << "5.5"
                                  << "3.9"
                                  << "82.5"
                                  << "54.9"
                                  << "22.5"
                                  << "0.334325399018995" << 8 << "0.776693223632319"
                                  << "0.653333333333333" << RTestVerdict::NotCorrelated;
    // Widening the singles' bits would show meanX 0.200000005463759 and r 0.98198051012659.
    QTest::newRow("typed 0.1 counts as 0.1")
        << QList<float>{0.1f, 0.2f, 0.3f} << QList<float>{1, 2, 4} << "0.2"
        << "2.33333333333333"
        << "0.02"
        << "4.66666666666667"
        << "0.3"
        << "0.981980506061966" << 1 << "1.288"
        << "1.38592929112563" << RTestVerdict::NotCorrelated;
}

void TestRTest::figures()
{
    QFETCH(QList<float>, x);
    QFETCH(QList<float>, y);
    const CorrelationTestResult result = computeCorrelationTest(pairsOf(x, y));
    QCOMPARE(result.n, static_cast<int>(x.size()));
    QTEST(shown(result.meanX), "meanX");
    QTEST(shown(result.meanY), "meanY");
    QTEST(shown(result.sxx), "sxx");
    QTEST(shown(result.syy), "syy");
    QTEST(shown(result.sxy), "sxy");
    QTEST(shown(result.r), "r");
    QTEST(result.df, "df");
    QTEST(shown(result.rCritical01), "rCritical01");
    QTEST(shown(result.rCritical05), "rCritical05");
    QFETCH(RTestVerdict, verdict);
    QCOMPARE(verdictName(result.verdict), verdictName(verdict));
    QVERIFY(!result.undefinedReason);
}

void TestRTest::smallSets_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("rCritical01");
    QTest::addColumn<QString>("rCritical05");
    QTest::addColumn<RTestVerdict>("verdictOfALine");

    // Up to 4 pairs both critical values exceed 1, so even a perfect line is not correlated.
    QTest::newRow("2 pairs") << 2 << "1.48725429343248"
                             << "1.96" << RTestVerdict::NotCorrelated;
    QTest::newRow("3 pairs") << 3 << "1.288"
                             << "1.38592929112563" << RTestVerdict::NotCorrelated;
    QTest::newRow("4 pairs") << 4 << "1.15202222200789"
                             << "1.13160652761167" << RTestVerdict::NotCorrelated;
    QTest::newRow("5 pairs") << 5 << "1.05164759623491"
                             << "0.98" << RTestVerdict::CorrelatedAt5Percent;
    QTest::newRow("6 pairs") << 6 << "0.973636482471769"
                             << "0.876538647179917" << RTestVerdict::CorrelatedAt1Percent;
}

void TestRTest::smallSets()
{
    QFETCH(int, n);
    // A falling line: r is -1 to the last digit shown, and only |r| is tested.
    const CorrelationTestResult result = computeCorrelationTest(pairsOf(range(1, n), range(n, 1)));
    QCOMPARE(result.df, n - 2);
    QCOMPARE(shown(result.r), QString("-1"));
    QTEST(shown(result.rCritical01), "rCritical01");
    QTEST(shown(result.rCritical05), "rCritical05");
    QFETCH(RTestVerdict, verdictOfALine);
    QCOMPARE(verdictName(result.verdict), verdictName(verdictOfALine));
}

void TestRTest::rOnCriticalValue_data()
{
    QTest::addColumn<QList<float>>("x");
    QTest::addColumn<QList<float>>("y");
    QTest::addColumn<bool>("on1Percent");
    QTest::addColumn<RTestVerdict>("verdict");

    // Integer data with integer means make every sum exact, and sqrt(sxx * syy) an integer:
    // sxy = 49 over sqrt(10 * 250) = 50 gives the double nearest 0.98, which is 1.96 / 2 for
    // 5 pairs; sxy = 161 over sqrt(250 * 250) gives the double nearest 0.644, 2.576 / 4 for 15.
    const QList<float> x5 = range(1, 5);
    const QList<float> y5{12, 13, 20, 24, 31};
    const QList<float> x15{10, 14, 14, 4, 9, 5, 12, 6, 5, 9, 10, 7, 12, 14, 19};
    const QList<float> y15{26, 18, 23, 15, 19, 16, 26, 12, 19, 16, 20, 21, 20, 25, 24};
    const auto mirrored = [](const QList<float> &values) {
        QList<float> m;
        for (float v : values)
            m.append(100 - v);
        return m;
    };
    QTest::newRow("r = rCritical05, 5 pairs")
        << x5 << y5 << false << RTestVerdict::CorrelatedAt5Percent;
    QTest::newRow("r = -rCritical05, 5 pairs")
        << x5 << mirrored(y5) << false << RTestVerdict::CorrelatedAt5Percent;
    QTest::newRow("r = rCritical01, 15 pairs")
        << x15 << y15 << true << RTestVerdict::CorrelatedAt1Percent;
    QTest::newRow("r = -rCritical01, 15 pairs")
        << x15 << mirrored(y15) << true << RTestVerdict::CorrelatedAt1Percent;
}

void TestRTest::rOnCriticalValue()
{
    QFETCH(QList<float>, x);
    QFETCH(QList<float>, y);
    QFETCH(bool, on1Percent);
    const CorrelationTestResult result = computeCorrelationTest(pairsOf(x, y));
    const double critical = on1Percent ? result.rCritical01 : result.rCritical05;
    QVERIFY2(std::fabs(result.r) == critical,
             qPrintable(QString::number(result.r, 'g', 17) + " vs " +
                        QString::number(critical, 'g', 17)));
    QFETCH(RTestVerdict, verdict);
    QCOMPARE(verdictName(result.verdict), verdictName(verdict));
}

void TestRTest::verdictBoundaries_data()
{
    QTest::addColumn<double>("r");
    QTest::addColumn<double>("rCritical01");
    QTest::addColumn<double>("rCritical05");
    QTest::addColumn<int>("verdict"); // -1: none

    const double c01 = 2.576 / std::sqrt(7.0);
    const double c05 = 1.96 / std::sqrt(5.0);
    const auto below = [](double v) { return std::nextafter(v, 0.0); };
    const int at1 = static_cast<int>(RTestVerdict::CorrelatedAt1Percent);
    const int at5 = static_cast<int>(RTestVerdict::CorrelatedAt5Percent);
    const int none = static_cast<int>(RTestVerdict::NotCorrelated);
    QTest::newRow("on rCritical01") << c01 << c01 << c05 << at1;
    QTest::newRow("one step below rCritical01") << below(c01) << c01 << c05 << at5;
    QTest::newRow("on -rCritical01") << -c01 << c01 << c05 << at1;
    QTest::newRow("on rCritical05") << c05 << c01 << c05 << at5;
    QTest::newRow("one step below rCritical05") << below(c05) << c01 << c05 << none;
    QTest::newRow("one step above -rCritical05") << -below(c05) << c01 << c05 << none;
    QTest::newRow("rCritical05 above rCritical01, both above 1")
        << 1.0 << 2.576 / 2 << 1.96 / std::sqrt(2.0) << none;
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << c01 << c05 << -1;
}

void TestRTest::verdictBoundaries()
{
    QFETCH(double, r);
    QFETCH(double, rCritical01);
    QFETCH(double, rCritical05);
    QFETCH(int, verdict);
    const QString expected =
        verdict < 0 ? QString("none") : verdictName(static_cast<RTestVerdict>(verdict));
    QCOMPARE(verdictName(verdictFor(r, rCritical01, rCritical05)), expected);
}

void TestRTest::undefined_data()
{
    QTest::addColumn<QList<float>>("x");
    QTest::addColumn<QList<float>>("y");
    QTest::addColumn<UndefinedReason>("reason");
    QTest::addColumn<QString>("meanX");

    QTest::newRow("no pairs") << QList<float>{} << QList<float>{} << UndefinedReason::TooFewPairs
                              << "0";
    QTest::newRow("one pair") << QList<float>{2.5f} << QList<float>{7}
                              << UndefinedReason::TooFewPairs << "2.5";
    // 0.1 + 0.1 + 0.1 leaves a remainder in the mean, so sxx is not 0: r would be noise.
    QTest::newRow("three x of 0.1") << QList<float>{0.1f, 0.1f, 0.1f} << QList<float>{1, 2, 4}
                                    << UndefinedReason::XConstant << "0.1";
    QTest::newRow("all y equal") << range(1, 4) << QList<float>{0.7f, 0.7f, 0.7f, 0.7f}
                                 << UndefinedReason::YConstant << "2.5";
    QTest::newRow("both constant: x is named")
        << QList<float>{3, 3} << QList<float>{5, 5} << UndefinedReason::XConstant << "3";
}

void TestRTest::undefined()
{
    QFETCH(QList<float>, x);
    QFETCH(QList<float>, y);
    QFETCH(UndefinedReason, reason);
    const CorrelationTestResult result = computeCorrelationTest(pairsOf(x, y));
    QVERIFY(result.undefinedReason == reason);
    QCOMPARE(verdictName(result.verdict), QString("none"));
    QCOMPARE(result.n, static_cast<int>(x.size()));
    QCOMPARE(result.df, static_cast<int>(x.size()) - 2);
    QTEST(shown(result.meanX), "meanX");
    QCOMPARE(result.r, 0.0);
    for (double field : {result.meanX, result.meanY, result.sxx, result.syy, result.sxy,
                         result.rCritical01, result.rCritical05})
        QVERIFY(std::isfinite(field));
}

QTEST_APPLESS_MAIN(TestRTest)
#include "test_pearson.moc"
