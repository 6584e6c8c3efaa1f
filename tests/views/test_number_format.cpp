// The two number formats: digits by kind, the exponent switch, the sign space.
#include "views/number_format.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <type_traits>

using namespace soukan;

// The kind of a number must be named: a bare int would leave its digits to chance.
static_assert(!std::is_constructible_v<Item, int>);
static_assert(!std::is_constructible_v<Item, long>);
static_assert(!std::is_constructible_v<Item, bool>);
static_assert(std::is_convertible_v<std::int16_t, Item>);
static_assert(std::is_convertible_v<const char *, Item>);

namespace {

struct Case
{
    const char *name;
    Number number;
    const char *print;
    const char *join;
};

const Case kCases[] = {
    {"int16 10", std::int16_t(10), " 10 ", "10"},
    {"int16 0", std::int16_t(0), " 0 ", "0"},
    {"int16 -32768", std::int16_t(-32768), "-32768 ", "-32768"},
    {"double 0.5", 0.5, " 0.5 ", "0.5"},
    {"double -0.25", -0.25, "-0.25 ", "-0.25"},
    {"single 0.2", 0.2f, " 0.2 ", "0.2"},
    {"double 20", 20.0, " 20 ", "20"},
    {"double -2.5", -2.5, "-2.5 ", "-2.5"},
    {"single 0.1 hides its error", 0.1f, " 0.1 ", "0.1"},
    {"double 0.1+0.2", 0.1 + 0.2, " 0.3 ", "0.3"},
    {"double critical", 1.05164759623491, " 1.05164759623491 ", "1.05164759623491"},
    {"double 0.0001 plain", 0.0001, " 0.0001 ", "0.0001"},
    {"double 0.00001 exponent", 0.00001, " 1E-05 ", "1E-05"},
    {"single -0.00001", -0.00001f, "-1E-05 ", "-1E-05"},
    {"single 1234567 plain", 1234567.0f, " 1234567 ", "1234567"},
    {"single 12345678 exponent", 12345678.0f, " 1.234568E+07 ", "1.234568E+07"},
    {"double 15 digits plain", 999999999999999.0, " 999999999999999 ", "999999999999999"},
    {"double 1E+15", 1e15, " 1E+15 ", "1E+15"},
    {"double -0", -0.0, " 0 ", "0"},
    {"single -0", -0.0f, " 0 ", "0"},
};

} // namespace

TEST(NumberFormat, FormatsEachKindWithItsDigits)
{
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(formatNumberForPrint(c.number), c.print);
        EXPECT_EQ(formatNumberForJoin(c.number), c.join);
        // A number handed to a surface is written as formatNumberForPrint makes it.
        EXPECT_EQ(Item(c.number).text(), c.print);
    }
}

TEST(NumberFormat, TextItemsAreWrittenExactly)
{
    EXPECT_EQ(Item(" ｒ（0.01）＝　").text(), " ｒ（0.01）＝　");
    EXPECT_EQ(Item(std::string()).text(), "");
    EXPECT_FALSE(Item("10").isNumber());
}
