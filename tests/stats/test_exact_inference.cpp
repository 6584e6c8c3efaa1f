// The exact r-test against published tables: critical r, p-values of t, Fisher's interval, and
// the figures of whole data sets, including where the designed verdict differs.
#include "stats/exact_inference.h"

#include "pairs.h"

#include <QtTest>

#include <cmath>
#include <cstring>
#include <limits>

using namespace soukan;

Q_DECLARE_METATYPE(soukan::RTestVerdict)

// Tables print four decimals: a figure matches when it rounds to the printed one.
#define QCOMPARE_4DP(actual, expected)                                                             \
    QVERIFY2(std::fabs((actual) - (expected)) <= 5e-5,                                             \
             qPrintable(QString::number(actual, 'g', 10) + " vs " + QString::number(expected)))

static QList<float> range(int from, int to)
{
    QList<float> values;
    for (int v = from; v <= to; ++v)
        values.append(static_cast<float>(v));
    return values;
}

class TestExactRTest : public QObject
{
    Q_OBJECT
private slots:
    void criticalR_data();
    void criticalR();
    void twoSidedP_data();
    void twoSidedP();
    void fisherInterval_data();
    void fisherInterval();
    void dataSets_data();
    void dataSets();
    void twoPairsHaveALineButNoTest();
    void undefinedFollowsTheDesignedTest();
};

void TestExactRTest::criticalR_data()
{
    QTest::addColumn<int>("df");
    QTest::addColumn<double>("at5");
    QTest::addColumn<double>("at1");
    // clang-format off
    QTest::newRow("df 1")  << 1  << 0.9969 << 0.9999;
    QTest::newRow("df 3")  << 3  << 0.8783 << 0.9587;
    QTest::newRow("df 10") << 10 << 0.5760 << 0.7079;
    QTest::newRow("df 30") << 30 << 0.3494 << 0.4487;
    QTest::newRow("df 58") << 58 << 0.2542 << 0.3301;
    // clang-format on
}

void TestExactRTest::criticalR()
{
    QFETCH(int, df);
    QFETCH(double, at5);
    QFETCH(double, at1);
    QCOMPARE_4DP(soukan::criticalR(df, 0.05), at5);
    QCOMPARE_4DP(soukan::criticalR(df, 0.01), at1);
}

void TestExactRTest::twoSidedP_data()
{
    QTest::addColumn<double>("t");
    QTest::addColumn<int>("df");
    QTest::addColumn<double>("p");
    const double inf = std::numeric_limits<double>::infinity();
    // clang-format off
    QTest::newRow("t 1, df 1: half of the Cauchy") << 1.0    << 1  << 0.5;
    QTest::newRow("t 12.706, df 1")                << 12.706 << 1  << 0.0500;
    QTest::newRow("t 3, df 5")                     << 3.0    << 5  << 0.0301;
    QTest::newRow("t 2, df 10")                    << 2.0    << 10 << 0.0734;
    QTest::newRow("t -2, df 10: two-sided")        << -2.0   << 10 << 0.0734;
    QTest::newRow("t 2.228, df 10")                << 2.228  << 10 << 0.0500;
    QTest::newRow("t 0")                           << 0.0    << 10 << 1.0;
    QTest::newRow("infinite t")                    << inf    << 3  << 0.0;
    // clang-format on
}

void TestExactRTest::twoSidedP()
{
    QFETCH(double, t);
    QFETCH(int, df);
    QFETCH(double, p);
    QCOMPARE_4DP(soukan::twoSidedP(t, df), p);
}

void TestExactRTest::fisherInterval_data()
{
    QTest::addColumn<double>("r");
    QTest::addColumn<int>("n");
    QTest::addColumn<double>("lower");
    QTest::addColumn<double>("upper");
    // clang-format off
    QTest::newRow("r 0.6, n 30")  << 0.6  << 30 << 0.3058 << 0.7896;
    QTest::newRow("r 0.7, n 50")  << 0.7  << 50 << 0.5237 << 0.8188;
    QTest::newRow("r -0.7, n 50") << -0.7 << 50 << -0.8188 << -0.5237;
    QTest::newRow("r 1 is a point")  << 1.0  << 5  << 1.0 << 1.0;
    QTest::newRow("r -1 is a point") << -1.0 << 5  << -1.0 << -1.0;
    // clang-format on
}

void TestExactRTest::fisherInterval()
{
    QFETCH(double, r);
    QFETCH(int, n);
    QFETCH(double, lower);
    QFETCH(double, upper);
    const RhoInterval interval = soukan::fisherInterval(r, n);
    QCOMPARE_4DP(interval.lower, lower);
    QCOMPARE_4DP(interval.upper, upper);
}

void TestExactRTest::dataSets_data()
{
    QTest::addColumn<QList<float>>("x");
    QTest::addColumn<QList<float>>("y");
    QTest::addColumn<double>("t");
    QTest::addColumn<double>("p");
    QTest::addColumn<RTestVerdict>("verdict");
    QTest::addColumn<RTestVerdict>("designedVerdict");
    QTest::addColumn<bool>("hasInterval");
    QTest::addColumn<double>("lower");
    QTest::addColumn<double>("upper");

    const double inf = std::numeric_limits<double>::infinity();
    const auto at1 = RTestVerdict::CorrelatedAt1Percent;
    const auto at5 = RTestVerdict::CorrelatedAt5Percent;
    const auto none = RTestVerdict::NotCorrelated;
    // A perfect line of five points: exactly significant at 1 %, the designed limits say 5 %.
    QTest::newRow("y = 3x - 7") << range(1, 5) << QList<float>{-4, -1, 2, 5, 8} << inf << 0.0 << at1
                                << at5 << true << 1.0 << 1.0;
    // r = 0.9 with 5 pairs: p is about 0.04, while |r| stays below the designed 0.98.
    QTest::newRow("r 0.9, 5 pairs") << range(1, 5) << QList<float>{1, 2, 4, 3, 5} << 3.5762
                                    << 0.0374 << at5 << none << true << 0.0861 << 0.9934;
    QTest::newRow("swapped neighbours")
        << range(1, 10) << QList<float>{2, 1, 4, 3, 6, 5, 8, 7, 10, 9} << 7.75 << 0.0001 << at1
        << at1 << true << 0.7582 << 0.9859;
    QTest::newRow("digits of pi") << range(1, 10) << QList<float>{3, 1, 4, 1, 5, 9, 2, 6, 5, 3}
                                  << 1.0034 << 0.3451 << none << none << true << -0.3740 << 0.7963;
    QTest::newRow("3 pairs: no interval") << range(1, 3) << QList<float>{1, 3, 2} << 0.5774
                                          << 0.6667 << none << none << false << 0.0 << 0.0;
}

void TestExactRTest::dataSets()
{
    QFETCH(QList<float>, x);
    QFETCH(QList<float>, y);
    QFETCH(double, t);
    QFETCH(double, p);
    QFETCH(RTestVerdict, verdict);
    QFETCH(RTestVerdict, designedVerdict);
    QFETCH(bool, hasInterval);
    const PairSet pairs = pairsOf(x, y);
    const CorrelationTestResult designed = computeCorrelationTest(pairs);
    const ExactRTestResult result = computeExactRTest(pairs);

    QVERIFY(!result.undefinedReason);
    QVERIFY(result.hasTTest);
    QCOMPARE(result.n, designed.n);
    QCOMPARE(result.df, designed.df);
    QVERIFY(std::memcmp(&result.r, &designed.r, sizeof(double)) == 0);
    QCOMPARE(result.rSquared, designed.r * designed.r);
    if (std::isinf(t))
        QCOMPARE(result.t, t);
    else
        QCOMPARE_4DP(result.t, t);
    QCOMPARE_4DP(result.p, p);
    QCOMPARE(result.rCritical05, soukan::criticalR(result.df, 0.05));
    QCOMPARE(result.rCritical01, soukan::criticalR(result.df, 0.01));
    QVERIFY(result.verdict == verdict);
    QVERIFY(designed.verdict == designedVerdict);
    QCOMPARE(result.interval.has_value(), hasInterval);
    if (hasInterval) {
        QFETCH(double, lower);
        QFETCH(double, upper);
        QCOMPARE_4DP(result.interval->lower, lower);
        QCOMPARE_4DP(result.interval->upper, upper);
    }
    // The line passes through the means, and its slope carries r's sign.
    QCOMPARE(result.intercept + result.slope * designed.meanX, designed.meanY);
    QCOMPARE(result.slope > 0, result.r > 0);
}

void TestExactRTest::twoPairsHaveALineButNoTest()
{
    // Exact data: y = 3x - 7 through two points and through five gives a and b to the bit.
    for (const QList<float> &x : {QList<float>{1, 3}, range(1, 5)}) {
        QList<float> y;
        for (float v : x)
            y.append(3 * v - 7);
        const ExactRTestResult result = computeExactRTest(pairsOf(x, y));
        QCOMPARE(result.intercept, -7.0);
        QCOMPARE(result.slope, 3.0);
        QCOMPARE(result.hasTTest, x.size() > 2);
    }
    const ExactRTestResult two = computeExactRTest(pairsOf({1, 3}, {8, 2}));
    QCOMPARE(two.df, 0);
    QCOMPARE(two.r, -1.0);
    QVERIFY(!two.verdict);
    QVERIFY(!two.interval);
    QCOMPARE(two.p, 0.0);
    QCOMPARE(two.rCritical05, 0.0);
}

void TestExactRTest::undefinedFollowsTheDesignedTest()
{
    const QList<QPair<QList<float>, QList<float>>> sets{
        {{}, {}}, {{2}, {7}}, {{0.1f, 0.1f, 0.1f}, {1, 2, 4}}, {range(1, 4), {5, 5, 5, 5}}};
    for (const auto &[x, y] : sets) {
        const PairSet pairs = pairsOf(x, y);
        const ExactRTestResult result = computeExactRTest(pairs);
        QVERIFY(result.undefinedReason);
        QVERIFY(result.undefinedReason == computeCorrelationTest(pairs).undefinedReason);
        QVERIFY(!result.hasTTest && !result.verdict && !result.interval);
        QCOMPARE(result.slope, 0.0);
    }
}

QTEST_APPLESS_MAIN(TestExactRTest)
#include "test_exact_inference.moc"
