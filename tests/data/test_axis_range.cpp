// The range boxes read as axis ranges: which box is which, the y range in single precision, and
// which box a single cannot hold.
#include "data/axis_range.h"

#include <QTest>

#include <limits>
#include <string>

using namespace soukan;

Q_DECLARE_METATYPE(std::optional<soukan::RangeBox>)

class TestAxisRange : public QObject
{
    Q_OBJECT
private slots:
    void xRange_data();
    void xRange();
    void yRange_data();
    void yRange();
};

void TestAxisRange::xRange_data()
{
    QTest::addColumn<QString>("maxText");
    QTest::addColumn<QString>("minText");
    QTest::addColumn<double>("max");
    QTest::addColumn<double>("min");
    const auto row = [](const char *name, const char *maxText, const char *minText, double max,
                        double min) {
        QTest::newRow(name) << QString::fromUtf8(maxText) << QString::fromUtf8(minText) << max
                            << min;
    };
    row("typed", "190", "140", 190.0, 140.0);
    row("reversed stays reversed", "10", "20", 10.0, 20.0);
    row("empty and letters read as 0", "", "abc", 0.0, 0.0);
    row("15 digits kept in double", "0.1", "-1e300", 0.1, -1e300);
}

void TestAxisRange::xRange()
{
    QFETCH(QString, maxText);
    QFETCH(QString, minText);
    QFETCH(double, max);
    QFETCH(double, min);
    const XRange range = readXRange(maxText.toStdString(), minText.toStdString());
    QCOMPARE(range.max, max);
    QCOMPARE(range.min, min);
}

void TestAxisRange::yRange_data()
{
    QTest::addColumn<QString>("maxText");
    QTest::addColumn<QString>("minText");
    QTest::addColumn<float>("max");
    QTest::addColumn<float>("min");
    QTest::addColumn<std::optional<RangeBox>>("outOfRange");
    const auto row = [](const char *name, const char *maxText, const char *minText, float max,
                        float min, std::optional<RangeBox> box) {
        QTest::newRow(name) << QString::fromUtf8(maxText) << QString::fromUtf8(minText) << max
                            << min << box;
    };
    const std::optional<RangeBox> none;
    const float largest = std::numeric_limits<float>::max();
    row("typed", "80", "30", 80.0f, 30.0f, none);
    row("rounded to the nearest single", "0.1", "-0.3", 0.1f, -0.3f, none);
    row("the largest single", "3.4028235e38", "-3.4028235e38", largest, -largest, none);
    // A range a single cannot hold is no range: both values stay 0.
    row("max beyond a single", "1e39", "0", 0.0f, 0.0f, RangeBox::YMax);
    row("min beyond a single", "5", "-1e39", 0.0f, 0.0f, RangeBox::YMin);
    row("both beyond: the maximum is named", "1e39", "-1e39", 0.0f, 0.0f, RangeBox::YMax);
}

void TestAxisRange::yRange()
{
    QFETCH(QString, maxText);
    QFETCH(QString, minText);
    QFETCH(float, max);
    QFETCH(float, min);
    QFETCH(std::optional<RangeBox>, outOfRange);
    const YRangeResult result = readYRange(maxText.toStdString(), minText.toStdString());
    QCOMPARE(result.outOfRange, outOfRange);
    QCOMPARE(result.range.max, max);
    QCOMPARE(result.range.min, min);
}

QTEST_MAIN(TestAxisRange)
#include "test_axis_range.moc"
