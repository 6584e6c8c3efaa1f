// The two number formats: digits by kind, the exponent switch, the sign space.
#include "draw/number_format.h"

#include <QTest>

#include <cstdint>
#include <type_traits>

using namespace soukan;

// The kind of a number must be named: a bare int would leave its digits to chance.
static_assert(!std::is_constructible_v<Item, int>);
// long is listed apart from int because it is a type of its own, and a constructor could accept
// one and refuse the other.
static_assert(!std::is_constructible_v<Item, long>);
static_assert(!std::is_constructible_v<Item, bool>);
// These conversions have to stay implicit, so that a call can pass a 16-bit integer or a string
// literal directly as an item.
static_assert(std::is_convertible_v<std::int16_t, Item>);
static_assert(std::is_convertible_v<const char *, Item>);

// Each row of formats_data passes through make, which turns the double of the table into a Number
// of the wanted kind, and formats then compares both spellings.
class TestNumberFormat : public QObject
{
    Q_OBJECT

    static Number make(const QString &kind, double value)
    {
        // The cast comes before the Number is built: 0.1 as "single" is first rounded to the
        // nearest float, about 0.100000001, and has to be written with a float's digits.
        if (kind == QLatin1String("int16"))
            return static_cast<std::int16_t>(value);
        if (kind == QLatin1String("single"))
            return static_cast<float>(value);
        // Any kind other than the two above, a misspelt one included, is taken as double.
        return value;
    }

private slots:
    // The print column has a space or a minus in front and a space behind; the join column has
    // neither padding.
    void formats_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("print");
        QTest::addColumn<QString>("join");

        QTest::newRow("int16 10") << "int16" << 10.0 << " 10 "
                                  << "10";
        QTest::newRow("int16 0") << "int16" << 0.0 << " 0 "
                                 << "0";
        // The lowest 16-bit value: the minus takes the place of the leading space, and the
        // trailing space stays.
        QTest::newRow("int16 -32768") << "int16" << -32768.0 << "-32768 "
                                      << "-32768";
        QTest::newRow("double 0.5") << "double" << 0.5 << " 0.5 "
                                    << "0.5";
        QTest::newRow("double -0.25") << "double" << -0.25 << "-0.25 "
                                      << "-0.25";
        QTest::newRow("single 0.2") << "single" << 0.2 << " 0.2 "
                                    << "0.2";
        QTest::newRow("double 20") << "double" << 20.0 << " 20 "
                                   << "20";
        QTest::newRow("double -2.5") << "double" << -2.5 << "-2.5 "
                                     << "-2.5";
        QTest::newRow("single 0.1 hides its error") << "single" << 0.1 << " 0.1 "
                                                    << "0.1";
        // The sum is 0.30000000000000004 as a double; rounded to 15 significant digits it becomes
        // 0.3.
        QTest::newRow("double 0.1+0.2") << "double" << 0.1 + 0.2 << " 0.3 "
                                        << "0.3";
        QTest::newRow("double critical") << "double" << 1.05164759623491 << " 1.05164759623491 "
                                         << "1.05164759623491";
        QTest::newRow("double 0.0001 plain") << "double" << 0.0001 << " 0.0001 "
                                             << "0.0001";
        // One decimal place beyond the row above, the exponent form takes over, with a sign and at
        // least two exponent digits.
        QTest::newRow("double 0.00001 exponent") << "double" << 0.00001 << " 1E-05 "
                                                 << "1E-05";
        QTest::newRow("single -0.00001") << "single" << -0.00001 << "-1E-05 "
                                         << "-1E-05";
        QTest::newRow("single 1234567 plain") << "single" << 1234567.0 << " 1234567 "
                                              << "1234567";
        // Eight digits are one too many for a single: 12345678 is rounded to seven, 1.234568, and
        // gets an exponent, while 1234567 above still fits.
        QTest::newRow("single 12345678 exponent") << "single" << 12345678.0 << " 1.234568E+07 "
                                                  << "1.234568E+07";
        QTest::newRow("double 15 digits plain")
            << "double" << 999999999999999.0 << " 999999999999999 "
            << "999999999999999";
        // One more than the row above: 999999999999999 has 15 digits and stays plain, 1E+15 would
        // need 16.
        QTest::newRow("double 1E+15") << "double" << 1e15 << " 1E+15 "
                                      << "1E+15";
        // Negative zero compares equal to zero but carries a sign bit, which must not show up as a
        // minus.
        QTest::newRow("double -0") << "double" << -0.0 << " 0 "
                                   << "0";
        QTest::newRow("single -0") << "single" << -0.0 << " 0 "
                                   << "0";
    }

    void formats()
    {
        QFETCH(QString, kind);
        QFETCH(double, value);
        QFETCH(QString, print);
        QFETCH(QString, join);
        QCOMPARE(formatNumberForPrint(make(kind, value)), print);
        QCOMPARE(formatNumberForJoin(make(kind, value)), join);
        // A number handed to a surface is written as formatNumberForPrint makes it.
        QCOMPARE(Item(make(kind, value)).text(), print);
    }

    void textItemsAreWrittenExactly()
    {
        // Text gets no sign space or trailing space, and its own outer spaces, the full-width one
        // at the end included, are not trimmed.
        QCOMPARE(Item(" ｒ（0.01）＝　").text(), QStringLiteral(" ｒ（0.01）＝　"));
        QCOMPARE(Item(QString()).text(), QString());
        // Text made of digits stays text, so it is not padded as a number would be.
        QVERIFY(!Item("10").isNumber());
    }
};

QTEST_APPLESS_MAIN(TestNumberFormat)
#include "test_number_format.moc"
