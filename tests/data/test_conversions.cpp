// The text-to-number rules and the digit rule, as tables of cases.
#include "data/conversions.h"
#include "data/digits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

using namespace soukan;

namespace {

// These rules are exact to the bit, the sign of zero included.
template <typename T>::testing::AssertionResult sameValue(T actual, T expected)
{
    // The == operator takes 0.0 and -0.0 as equal, so the sign bits are compared as well. A NaN
    // equals nothing, itself included, and so always fails here.
    if (actual == expected && std::signbit(actual) == std::signbit(expected))
        return ::testing::AssertionSuccess();
    // 17 significant digits tell any two different doubles apart, and a float widens to double
    // without change, so the message shows differences in the last bit. Two such numbers and the
    // text between them fit well within 96 characters.
    char text[96];
    std::snprintf(text, sizeof text, "%.17g != %.17g", static_cast<double>(actual),
                  static_cast<double>(expected));
    return ::testing::AssertionFailure() << text;
}

} // namespace

// The lenient rule for axis boxes has no failure result: blanks, TABs and line ends are dropped
// wherever they stand, then the longest start that forms a number is read, and 0 stands for no
// number at all. So " - 4\t" becomes "-4", and "1\r\n0" becomes 10.
TEST(Conversions, ParseAxisValue)
{
    const double inf = std::numeric_limits<double>::infinity();
    struct Case
    {
        const char *name;
        // A std::string rather than a pointer, because the last rows build texts of 400 digits at
        // run time.
        std::string text;
        double expected;
    };
    // The two longest rows overflow and underflow by their count of digits alone, without an
    // exponent, so a limit that looks only at the exponent would not pass them. A value too small
    // becomes a plain 0 and one too large an infinity with its sign.
    const Case cases[] = {
        {"empty", "", 0.0},
        {"letter first", "abc", 0.0},
        {"letters after", "12abc", 12.0},
        {"comma is no point", "1,5", 1.0},
        {"blank inside", "1 5", 15.0},
        {"exponent", "2E1", 20.0},
        {"negative", "-2.5", -2.5},
        {"D exponent", "1d2", 100.0},
        {"bare exponent letter", "2E", 2.0},
        {"exponent sign only", "2E-", 2.0},
        {"sign alone", "-", 0.0},
        {"leading point", ".5", 0.5},
        {"second point ends", "1.2.3", 1.2},
        {"blanks around sign", " - 4\t", -4.0},
        {"line feed of multi-line box", "10\n", 10.0},
        {"CR LF of multi-line box", "1\r\n0", 10.0},
        {"hex", "&H1F", 31.0},
        {"hex lower", "&hff", 255.0},
        {"octal", "&O17", 15.0},
        {"octal stops at 8", "&O18", 1.0},
        {"ampersand alone", "&", 0.0},
        {"full-width digits are text", "１２", 0.0},
        {"overflow", "1e999", inf},
        {"negative overflow", "-1e999", -inf},
        {"underflow", "1e-999", 0.0},
        {"many digits overflow", std::string(400, '9'), inf},
        {"many zeros then tiny", "0." + std::string(400, '0') + "1", 0.0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(sameValue(parseAxisValue(c.text), c.expected));
    }
}

// The strict rule for data values: blanks may stand at either end, but all the text between them
// must be one number. The same "12abc" that an axis box reads as 12 is refused here.
TEST(Conversions, ParseDataValueAccepts)
{
    struct Case
    {
        const char *name;
        const char *text;
        float expected;
    };
    // Values go to the nearest single: 3.4028234e38 is a little below the largest single, yet less
    // than half a step away, so it becomes that maximum. Too small a value is accepted as 0, while
    // 1e-40 must survive as a subnormal.
    const Case cases[] = {
        {"plain", "12.5", 12.5f},
        {"blanks around", "  3\t ", 3.0f},
        {"negative", "-4", -4.0f},
        {"plus sign", "+0.25", 0.25f},
        {"exponent", "1e3", 1000.0f},
        {"exponent sign", "1.5E-2", 0.015f},
        {"leading point", ".5", 0.5f},
        {"trailing point", "5.", 5.0f},
        {"nearest single", "0.1", 0.1f},
        {"single maximum", "3.4028234e38", std::numeric_limits<float>::max()},
        {"too small reads as 0", "1e-50", 0.0f},
        {"subnormal", "1e-40", 1e-40f},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const DataValue value = parseDataValue(c.text);
        // The value has a meaning only when ok() holds, so a failure ends the test here instead of
        // comparing a number that was never read.
        ASSERT_TRUE(value.ok());
        EXPECT_TRUE(sameValue(value.value, c.expected));
    }
}

// A refusal comes in two sorts, text that is no number and a number too large for a single, and
// the caller can tell them apart. "1e39" is well formed and so must be reported as out of range,
// not as bad text.
TEST(Conversions, ParseDataValueRejects)
{
    struct Case
    {
        const char *name;
        const char *text;
        bool outOfRange;
    };
    const Case cases[] = {
        {"empty", "", false},
        {"blanks only", "   ", false},
        {"letters", "abc", false},
        {"number then letters", "12abc", false},
        {"two points", "1.2.3", false},
        {"bare exponent", "1e", false},
        {"comma", "1,5", false},
        {"blank inside", "1 5", false},
        {"hex prefix", "&H10", false},
        {"sign alone", "-", false},
        {"point alone", ".", false},
        {"exponent alone", "e5", false},
        {"D exponent", "1d2", false},
        {"full-width digits", "１２", false},
        {"beyond single", "1e39", true},
        {"beyond single negative", "-3.5e38", true},
        {"huge exponent", "1e99999999999", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const DataValue value = parseDataValue(c.text);
        ASSERT_FALSE(value.ok());
        EXPECT_EQ(*value.error == DataValueError::OutOfRange, c.outOfRange);
    }
}

TEST(Conversions, WidenSingle)
{
    struct Case
    {
        const char *name;
        float single;
        double expected;
    };
    // 16777216 has eight digits and so becomes 16777220. 1234567.8f is already stored as
    // 1234567.75, and seven digits then make it 1234568, which is the double loss named in that
    // row.
    const Case cases[] = {
        {"0.1 becomes the double nearest 0.1", 0.1f, 0.1},
        {"one third", 1.0f / 3.0f, 0.3333333},
        {"2^24", 16777216.0f, 1.677722e7},
        {"digits lost twice", 1234567.8f, 1234568.0},
        {"negative", -0.25f, -0.25},
        {"zero", 0.0f, 0.0},
        {"minus zero is written 0", -0.0f, 0.0},
        // An exact tie at the eighth digit goes to the even seventh, as the text is rounded.
        {"tie 1234567.5 up to even", 1234567.5f, 1234568.0},
        {"tie 1234566.5 down to even", 1234566.5f, 1234566.0},
        {"tie 12345665 down to even", 12345665.0f, 12345660.0},
        {"tie -8388607.5 keeps its sign", -8388607.5f, -8388608.0},
        {"smallest subnormal", 1e-45f, 1.401298e-45},
        {"largest single", 3.4028235e38f, 3.402823e38},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(sameValue(widenSingle(c.single), c.expected));
    }
}

// The precision is the number of significant digits, 7 in the rows for singles and 15 for doubles.
// It also sets where exponent form begins: 1234567 is written plainly at precision 7, but 12345678
// becomes 1.234568E+07.
TEST(Conversions, FormatSignificant)
{
    struct Case
    {
        const char *name;
        double value;
        int precision;
        const char *expected;
    };
    // The form must be chosen after rounding: 9999999.6 is below 10^7, but seven digits round it
    // up to 10000000, which is written 1E+07. Trailing zeros are dropped, and the exponent has a
    // sign and at least two digits.
    const Case cases[] = {
        {"single 0.1", double(0.1f), 7, "0.1"},
        {"double sum 0.1 + 0.2", 0.1 + 0.2, 15, "0.3"},
        {"integer", 100.0, 15, "100"},
        {"negative", -0.25, 15, "-0.25"},
        {"minus zero", -0.0, 15, "0"},
        {"plain at 1E-4", 0.0001, 15, "0.0001"},
        {"exponent below 1E-4", 0.00001, 15, "1E-05"},
        {"single below 10^7", 1234567.0, 7, "1234567"},
        {"single at 10^7", double(12345678.0f), 7, "1.234568E+07"},
        {"double below 10^15", 123456789012345.0, 15, "123456789012345"},
        {"double at 10^15", 1e15, 15, "1E+15"},
        {"rounding carries into exponent", 9999999.6, 7, "1E+07"},
        {"three exponent digits", 1e-100, 15, "1E-100"},
        {"critical value n=5", 2.576 / std::sqrt(6.0), 15, "1.05164759623491"},
        {"infinity", std::numeric_limits<double>::infinity(), 7, "INF"},
        {"negative infinity", -std::numeric_limits<double>::infinity(), 15, "-INF"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(formatSignificant(c.value, c.precision), c.expected);
    }
}

// Only values too large in size are refused, infinity among them.
TEST(Conversions, SingleRange)
{
    EXPECT_EQ(toSingleRange(1.5), std::optional<float>(1.5f));
    EXPECT_FALSE(toSingleRange(1e39));
    EXPECT_FALSE(toSingleRange(-1e39));
    EXPECT_FALSE(toSingleRange(std::numeric_limits<double>::infinity()));
    // A value too small for a single is still in range and becomes 0, just as parseDataValue
    // accepts "1e-50".
    EXPECT_EQ(toSingleRange(1e-50), std::optional<float>(0.0f));
}
