// How a number becomes text on a surface: its kind (16-bit integer, single, double) decides
// its digits.
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <variant>

namespace soukan {

// A shown number; a plain int, long or bool does not convert, so the caller names the kind.
using Number = std::variant<std::int16_t, float, double>;

// The text written on a surface: a space or "-", the digits of the magnitude, one space
// (" 10 ", "-0.25 ", " 1E-05 ").
std::string formatNumberForPrint(Number number);

// The text joined with other text, as in class labels: "-" for negatives, no spaces ("20").
std::string formatNumberForJoin(Number number);

// What writeText and writeLine take: a UTF-8 text, written exactly, or a number, written as
// formatNumberForPrint makes it.
class Item
{
public:
    Item(std::string text) : m_value(std::move(text)) {}
    Item(const char *text) : m_value(std::string(text)) {}
    Item(std::int16_t number) : m_value(Number(number)) {}
    Item(float number) : m_value(Number(number)) {}
    Item(double number) : m_value(Number(number)) {}
    Item(Number number) : m_value(number) {}
    // An int, long, bool or char has no kind of its own: convert it to int16_t, float or double.
    template <typename T>
    requires std::is_arithmetic_v<T> Item(T)
    = delete;

    bool isNumber() const { return std::holds_alternative<Number>(m_value); }
    // The text as it is written: the text itself, or the number through formatNumberForPrint.
    std::string text() const;

private:
    std::variant<std::string, Number> m_value;
};

} // namespace soukan
