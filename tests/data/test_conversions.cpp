// The text-to-number rules and the digit rule, as tables of cases.
#include "data/conversions.h"
#include "data/digits.h"

#include <QtTest>

#include <cmath>
#include <limits>

using namespace soukan;

// QCOMPARE on floating point is fuzzy; these rules are exact to the bit.
template <typename T> static bool sameValue(T a, T b)
{
    return a == b && std::signbit(a) == std::signbit(b);
}
#define QCOMPARE_EXACT(actual, expected)                                                           \
    QVERIFY2(sameValue(actual, expected), qPrintable(QString::number(actual, 'g', 17) +            \
                                                     " != " + QString::number(expected, 'g', 17)))

class TestConversions : public QObject
{
    Q_OBJECT
private slots:
    void parseAxisValue_data();
    void parseAxisValue();
    void parseDataValueAccepts_data();
    void parseDataValueAccepts();
    void parseDataValueRejects_data();
    void parseDataValueRejects();
    void widenSingle_data();
    void widenSingle();
    void formatSignificant_data();
    void formatSignificant();
    void singleRange();
};

void TestConversions::parseAxisValue_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");
    const double inf = std::numeric_limits<double>::infinity();
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("letter first") << "abc" << 0.0;
    QTest::newRow("letters after") << "12abc" << 12.0;
    QTest::newRow("comma is no point") << "1,5" << 1.0;
    QTest::newRow("blank inside") << "1 5" << 15.0;
    QTest::newRow("exponent") << "2E1" << 20.0;
    QTest::newRow("negative") << "-2.5" << -2.5;
    QTest::newRow("D exponent") << "1d2" << 100.0;
    QTest::newRow("bare exponent letter") << "2E" << 2.0;
    QTest::newRow("exponent sign only") << "2E-" << 2.0;
    QTest::newRow("sign alone") << "-" << 0.0;
    QTest::newRow("leading point") << ".5" << 0.5;
    QTest::newRow("second point ends") << "1.2.3" << 1.2;
    QTest::newRow("blanks around sign") << " - 4\t" << -4.0;
    QTest::newRow("line feed of multi-line box") << "10\n" << 10.0;
    QTest::newRow("CR LF of multi-line box") << "1\r\n0" << 10.0;
    QTest::newRow("hex") << "&H1F" << 31.0;
    QTest::newRow("hex lower") << "&hff" << 255.0;
    QTest::newRow("octal") << "&O17" << 15.0;
    QTest::newRow("octal stops at 8") << "&O18" << 1.0;
    QTest::newRow("ampersand alone") << "&" << 0.0;
    QTest::newRow("full-width digits are text") << "１２" << 0.0;
    QTest::newRow("overflow") << "1e999" << inf;
    QTest::newRow("negative overflow") << "-1e999" << -inf;
    QTest::newRow("underflow") << "1e-999" << 0.0;
    QTest::newRow("many digits overflow") << QString(400, QChar('9')) << inf;
    QTest::newRow("many zeros then tiny") << "0." + QString(400, QChar('0')) + "1" << 0.0;
}

void TestConversions::parseAxisValue()
{
    QFETCH(QString, text);
    QFETCH(double, expected);
    const double value = soukan::parseAxisValue(text.toStdString());
    QCOMPARE_EXACT(value, expected);
}

void TestConversions::parseDataValueAccepts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<float>("expected");
    QTest::newRow("plain") << "12.5" << 12.5f;
    QTest::newRow("blanks around") << "  3\t " << 3.0f;
    QTest::newRow("negative") << "-4" << -4.0f;
    QTest::newRow("plus sign") << "+0.25" << 0.25f;
    QTest::newRow("exponent") << "1e3" << 1000.0f;
    QTest::newRow("exponent sign") << "1.5E-2" << 0.015f;
    QTest::newRow("leading point") << ".5" << 0.5f;
    QTest::newRow("trailing point") << "5." << 5.0f;
    QTest::newRow("nearest single") << "0.1" << 0.1f;
    QTest::newRow("single maximum") << "3.4028234e38" << std::numeric_limits<float>::max();
    QTest::newRow("too small reads as 0") << "1e-50" << 0.0f;
    QTest::newRow("subnormal") << "1e-40" << 1e-40f;
}

void TestConversions::parseDataValueAccepts()
{
    QFETCH(QString, text);
    QFETCH(float, expected);
    const DataValue value = parseDataValue(text.toStdString());
    QVERIFY(value.ok());
    QCOMPARE_EXACT(value.value, expected);
}

void TestConversions::parseDataValueRejects_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("outOfRange");
    QTest::newRow("empty") << "" << false;
    QTest::newRow("blanks only") << "   " << false;
    QTest::newRow("letters") << "abc" << false;
    QTest::newRow("number then letters") << "12abc" << false;
    QTest::newRow("two points") << "1.2.3" << false;
    QTest::newRow("bare exponent") << "1e" << false;
    QTest::newRow("comma") << "1,5" << false;
    QTest::newRow("blank inside") << "1 5" << false;
    QTest::newRow("hex prefix") << "&H10" << false;
    QTest::newRow("sign alone") << "-" << false;
    QTest::newRow("point alone") << "." << false;
    QTest::newRow("exponent alone") << "e5" << false;
    QTest::newRow("D exponent") << "1d2" << false;
    QTest::newRow("full-width digits") << "１２" << false;
    QTest::newRow("beyond single") << "1e39" << true;
    QTest::newRow("beyond single negative") << "-3.5e38" << true;
    QTest::newRow("huge exponent") << "1e99999999999" << true;
}

void TestConversions::parseDataValueRejects()
{
    QFETCH(QString, text);
    QFETCH(bool, outOfRange);
    const DataValue value = parseDataValue(text.toStdString());
    QVERIFY(!value.ok());
    QCOMPARE(*value.error == DataValueError::OutOfRange, outOfRange);
}

void TestConversions::widenSingle_data()
{
    QTest::addColumn<float>("single");
    QTest::addColumn<double>("expected");
    QTest::newRow("0.1 becomes the double nearest 0.1") << 0.1f << 0.1;
    QTest::newRow("one third") << 1.0f / 3.0f << 0.3333333;
    QTest::newRow("2^24") << 16777216.0f << 1.677722e7;
    QTest::newRow("digits lost twice") << 1234567.8f << 1234568.0;
    QTest::newRow("negative") << -0.25f << -0.25;
    QTest::newRow("zero") << 0.0f << 0.0;
    QTest::newRow("minus zero is written 0") << -0.0f << 0.0;
    // An exact tie at the eighth digit goes to the even seventh, as the text is rounded.
    QTest::newRow("tie 1234567.5 up to even") << 1234567.5f << 1234568.0;
    QTest::newRow("tie 1234566.5 down to even") << 1234566.5f << 1234566.0;
    QTest::newRow("tie 12345665 down to even") << 12345665.0f << 12345660.0;
    QTest::newRow("tie -8388607.5 keeps its sign") << -8388607.5f << -8388608.0;
    QTest::newRow("smallest subnormal") << 1e-45f << 1.401298e-45;
    QTest::newRow("largest single") << 3.4028235e38f << 3.402823e38;
}

void TestConversions::widenSingle()
{
    QFETCH(float, single);
    QFETCH(double, expected);
    QCOMPARE_EXACT(soukan::widenSingle(single), expected);
}

void TestConversions::formatSignificant_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("precision");
    QTest::addColumn<QString>("expected");
    QTest::newRow("single 0.1") << double(0.1f) << 7 << "0.1";
    QTest::newRow("double sum 0.1 + 0.2") << 0.1 + 0.2 << 15 << "0.3";
    QTest::newRow("integer") << 100.0 << 15 << "100";
    QTest::newRow("negative") << -0.25 << 15 << "-0.25";
    QTest::newRow("minus zero") << -0.0 << 15 << "0";
    QTest::newRow("plain at 1E-4") << 0.0001 << 15 << "0.0001";
    QTest::newRow("exponent below 1E-4") << 0.00001 << 15 << "1E-05";
    QTest::newRow("single below 10^7") << 1234567.0 << 7 << "1234567";
    QTest::newRow("single at 10^7") << double(12345678.0f) << 7 << "1.234568E+07";
    QTest::newRow("double below 10^15") << 123456789012345.0 << 15 << "123456789012345";
    QTest::newRow("double at 10^15") << 1e15 << 15 << "1E+15";
    QTest::newRow("rounding carries into exponent") << 9999999.6 << 7 << "1E+07";
    QTest::newRow("three exponent digits") << 1e-100 << 15 << "1E-100";
    QTest::newRow("critical value n=5") << 2.576 / std::sqrt(6.0) << 15 << "1.05164759623491";
}

void TestConversions::formatSignificant()
{
    QFETCH(double, value);
    QFETCH(int, precision);
    QFETCH(QString, expected);
    QCOMPARE(QString::fromStdString(soukan::formatSignificant(value, precision)), expected);
}

void TestConversions::singleRange()
{
    QCOMPARE(toSingleRange(1.5), std::optional<float>(1.5f));
    QVERIFY(!toSingleRange(1e39));
    QVERIFY(!toSingleRange(-1e39));
    QVERIFY(!toSingleRange(std::numeric_limits<double>::infinity()));
    QCOMPARE(toSingleRange(1e-50), std::optional<float>(0.0f));
}

QTEST_APPLESS_MAIN(TestConversions)
#include "test_conversions.moc"
