// How a number becomes text on a surface: its kind (16-bit integer, single, double) decides
// its digits.
#pragma once

#include <QString>

#include <cstdint>
#include <type_traits>
#include <variant>

namespace soukan {

// A shown number; a plain int, long or bool does not convert, so the caller names the kind.
using Number = std::variant<std::int16_t, float, double>;

// The text written on a surface: a space or "-", the digits of the magnitude, one space
// (" 10 ", "-0.25 ", " 1E-05 ").
QString formatNumberForPrint(Number number);

// The text joined with other text, as in class labels: "-" for negatives, no spaces ("20").
QString formatNumberForJoin(Number number);

// What writeText and writeLine take: a text, written exactly, or a number, written as
// formatNumberForPrint makes it.
class Item
{
public:
    Item(const QString &text) : m_value(text) {}
    // UTF-8 text, as the literals of the sources are.
    Item(const char *text) : m_value(QString::fromUtf8(text)) {}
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
    QString text() const;

private:
    std::variant<QString, Number> m_value;
};

} // namespace soukan
