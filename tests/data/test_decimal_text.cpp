// The portable decimal text against the standard library's where it has one: the same digits
// as std::to_chars and the same bits as std::from_chars, on random and chosen values.
#include "data/bit_pattern.h"
#include "data/decimal_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>
#ifndef __EMSCRIPTEN__
#include <charconv>
#include <system_error>
#endif

using namespace soukan;

#ifndef __EMSCRIPTEN__
namespace {

// The values come in a fixed order from one generator with a fixed seed: the chosen edge cases,
// then 500,000 random ones in three groups. The engine's sequence is set by the C++ standard but
// the distributions' is not, so another standard library may draw other values from the second
// group on.
std::vector<double> sampleDoubles()
{
    using L = std::numeric_limits<double>;
    // 9.5, 99.5 and 9999999.5 are exact ties that carry into a new digit at 1, 2 and 7 digits:
    // 99.5 at precision 2 becomes 1E+02, which moves it from plain to exponent form.
    std::vector<double> values{0.0,
                               -0.0,
                               L::denorm_min(),
                               L::min(),
                               L::max(),
                               -L::max(),
                               L::infinity(),
                               -L::infinity(),
                               L::quiet_NaN(),
                               -L::quiet_NaN(),
                               0.1,
                               0.5,
                               1.0,
                               9.5,
                               99.5,
                               0.00015,
                               1e-5,
                               1e15,
                               1e16,
                               1e22,
                               9999999.5,
                               123456789012345678.0};
    std::mt19937_64 random(20270101);
    // Raw 64-bit patterns spread evenly over the exponents, so subnormals, infinities and NaNs
    // turn up as well.
    for (int i = 0; i < 200'000; ++i)
        values.push_back(bitCast<double>(random()));
    std::uniform_int_distribution<int> digits(-9999999, 9999999);
    std::uniform_int_distribution<int> scale(-40, 40);
    // Close to short decimals, as people type them. The larger ones, such as 9999999e40, lie
    // beyond the range of a single.
    for (int i = 0; i < 200'000; ++i)
        values.push_back(digits(random) * std::pow(10.0, scale(random)));
    // Widening a single is exact, so these values have a single to come back to when the text is
    // read as float.
    for (int i = 0; i < 100'000; ++i)
        values.push_back(static_cast<double>(bitCast<float>(static_cast<std::uint32_t>(random()))));
    return values;
}

} // namespace
#endif

TEST(DecimalText, WritesAsPrintfG)
{
    // The exponent 7 is not below the precision 7, so the exponent form is used, and 1.2345678
    // rounds to seven digits.
    EXPECT_EQ(writeGeneral(12345678.0, 7), "1.234568E+07");
    // An exponent of -4 is the last one written plainly; -5, on the next line, takes the exponent
    // form with at least two exponent digits.
    EXPECT_EQ(writeGeneral(0.0001, 15), "0.0001");
    EXPECT_EQ(writeGeneral(0.00001, 15), "1E-05");
    // 2.5 is exactly representable, so this is a true tie and goes to the even digit.
    EXPECT_EQ(writeGeneral(2.5, 1), "2");
    EXPECT_EQ(writeGeneral(-0.25, 7), "-0.25");
    EXPECT_EQ(writeGeneral(std::numeric_limits<double>::infinity(), 7), "INF");
    EXPECT_EQ(writeGeneral(-std::numeric_limits<double>::quiet_NaN(), 7), "-NAN");
}

TEST(DecimalText, ReadsOnlyDecimalNumbers)
{
    // No text in the list stands for 7, so a refused read that still wrote to its output would
    // show.
    double value = 7.0;
    // std::from_chars would take inf and nan, and would stop after the 1 in "1e" and "1x"; here
    // the whole text has to be a number.
    for (const char *text : {"", "-", ".", "inf", "nan", "-infinity", "1e", "1x", "+1", " 1"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(readDecimal(text, value));
        EXPECT_EQ(value, 7.0);
    }
    ASSERT_TRUE(readDecimal("-1.5e-3", value));
    EXPECT_EQ(value, -0.0015);
    float single = 0.0f;
    // Out of range still counts as read: 1e39 is above the largest single, about 3.4e38, and gives
    // infinity.
    ASSERT_TRUE(readDecimal("1e39", single));
    EXPECT_TRUE(std::isinf(single));
    // The smallest single is about 1.4e-45. 1e-46 is below half of it and rounds to 0, while 1e-45
    // is above half and rounds up to it.
    ASSERT_TRUE(readDecimal("1e-46", single));
    EXPECT_EQ(single, 0.0f);
    ASSERT_TRUE(readDecimal("1e-45", single));
    EXPECT_EQ(single, std::numeric_limits<float>::denorm_min());
}

TEST(DecimalText, SameAsTheStandardLibrary)
{
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "this libc++ has no floating-point to_chars and from_chars to compare with";
#else
    const std::vector<double> values = sampleDoubles();
    // 9 and 17 digits are enough to bring any finite single or double back exactly; fewer digits
    // make texts that stand for a neighbouring value.
    for (const int precision : {1, 2, 6, 7, 8, 9, 15, 16, 17}) {
        for (const double value : values) {
            // The longest text at 17 digits has 24 characters, with sign, point and a three-digit
            // exponent. to_chars adds no terminating NUL, so the end is taken from its result.
            char buffer[64];
            const auto written = std::to_chars(buffer, buffer + sizeof buffer, value,
                                               std::chars_format::general, precision);
            std::string expected(buffer, written.ptr);
            // to_chars writes e, inf and nan in small letters, writeGeneral in capitals.
            for (char &c : expected)
                c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
            const std::string text = writeGeneral(value, precision);
            ASSERT_EQ(text, expected) << precision;
            if (!std::isfinite(value))
                continue;
            // The text read back, as a double and as a single; out of range leaves the
            // standard function's value alone, where ours gives the infinity or the 0.
            double wide = 0.0;
            double standardWide = 0.0;
            ASSERT_TRUE(readDecimal(text, wide));
            const auto wideRead =
                std::from_chars(text.data(), text.data() + text.size(), standardWide);
            if (wideRead.ec == std::errc()) {
                // Bits are compared because == would take -0.0 for 0.0.
                ASSERT_EQ(bitCast<std::uint64_t>(wide), bitCast<std::uint64_t>(standardWide))
                    << text;
            } else {
                // Rounding can push a finite value out of range: the largest double at one digit
                // is written 2E+308, which reads as infinity.
                ASSERT_TRUE(std::isinf(wide) || wide == 0.0) << text;
            }
            float single = 0.0f;
            float standardSingle = 0.0f;
            // Read from the text again rather than narrowed from wide, since rounding twice can
            // end on a different single.
            ASSERT_TRUE(readDecimal(text, single));
            const auto singleRead =
                std::from_chars(text.data(), text.data() + text.size(), standardSingle);
            if (singleRead.ec == std::errc()) {
                ASSERT_EQ(bitCast<std::uint32_t>(single), bitCast<std::uint32_t>(standardSingle))
                    << text;
            } else {
                ASSERT_TRUE(std::isinf(single) || single == 0.0f) << text;
            }
        }
    }
#endif
}
