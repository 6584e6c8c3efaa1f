// Text to number without iostreams, printf or the locale.
#include "data/conversions.h"

#include "data/decimal_text.h"

#include <cmath>
#include <string>

namespace soukan {
namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}
bool isDataBlank(char c)
{
    return c == ' ' || c == '\t';
}
bool isAxisBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The decimal number at the start of a text, as both rules read it: an optional sign, digits
// with at most one '.', then an exponent letter (one of `exponentLetters`) with an optional sign
// and its digits.
struct ScannedNumber
{
    bool negative = false;
    std::size_t digits = 0;      // in the mantissa
    std::string_view mantissa;   // digits and the point, without the sign
    bool exponentLetter = false; // a letter follows the mantissa
    std::string_view exponent;   // the exponent's sign and digits, empty without digits
    std::size_t end = 0;         // just after the mantissa, or after the exponent's digits
};

ScannedNumber scanNumber(std::string_view text, std::string_view exponentLetters)
{
    ScannedNumber number;
    std::size_t pos = 0;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        number.negative = text[pos] == '-';
        ++pos;
    }
    const std::size_t mantissaStart = pos;
    bool point = false;
    while (pos < text.size()) {
        if (isDigit(text[pos]))
            ++number.digits;
        else if (text[pos] == '.' && !point)
            point = true;
        else
            break;
        ++pos;
    }
    number.mantissa = text.substr(mantissaStart, pos - mantissaStart);
    number.end = pos;
    if (number.digits == 0 || pos == text.size() ||
        exponentLetters.find(text[pos]) == std::string_view::npos)
        return number;
    number.exponentLetter = true;
    std::size_t look = pos + 1;
    const std::size_t exponentStart = look;
    if (look < text.size() && (text[look] == '+' || text[look] == '-'))
        ++look;
    const std::size_t digitsStart = look;
    while (look < text.size() && isDigit(text[look]))
        ++look;
    if (look > digitsStart) {
        number.exponent = text.substr(exponentStart, look - exponentStart);
        number.end = look;
    }
    return number;
}

// The number without its sign, in the form readDecimal takes.
std::string decimalText(const ScannedNumber &number)
{
    std::string text(number.mantissa);
    if (!number.exponent.empty()) {
        text += 'e';
        text += number.exponent;
    }
    return text;
}

} // namespace

DataValue parseDataValue(std::string_view text)
{
    while (!text.empty() && isDataBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isDataBlank(text.back()))
        text.remove_suffix(1);

    const ScannedNumber number = scanNumber(text, "Ee");
    if (number.digits == 0 || (number.exponentLetter && number.exponent.empty()) ||
        number.end != text.size())
        return {0.0f, DataValueError::NotANumber};
    float value = 0.0f;
    if (!readDecimal(decimalText(number), value))
        return {0.0f, DataValueError::NotANumber};
    // Beyond the largest single the nearest is an infinity; below half the smallest subnormal
    // it is 0, which is the value.
    if (std::isinf(value))
        return {0.0f, DataValueError::OutOfRange};
    return {number.negative ? -value : value, std::nullopt};
}

double parseAxisValue(std::string_view input)
{
    std::string text;
    text.reserve(input.size());
    for (char c : input) {
        if (!isAxisBlank(c))
            text.push_back(c);
    }

    if (text.size() >= 2 && text[0] == '&') {
        const char kind = text[1];
        int base = 0;
        if (kind == 'H' || kind == 'h')
            base = 16;
        else if (kind == 'O' || kind == 'o')
            base = 8;
        if (base != 0) {
            double value = 0.0;
            for (std::size_t i = 2; i < text.size(); ++i) {
                const char c = text[i];
                int digit = -1;
                if (isDigit(c))
                    digit = c - '0';
                else if (base == 16 && c >= 'a' && c <= 'f')
                    digit = c - 'a' + 10;
                else if (base == 16 && c >= 'A' && c <= 'F')
                    digit = c - 'A' + 10;
                if (digit < 0 || digit >= base)
                    break;
                value = value * base + digit;
            }
            return value;
        }
    }

    // The longest leading number; an exponent letter without digits is not part of it. A
    // number beyond the double range reads as an infinity, one too small as 0.
    const ScannedNumber number = scanNumber(text, "EeDd");
    if (number.digits == 0)
        return 0.0;
    double value = 0.0;
    readDecimal(decimalText(number), value);
    return number.negative ? -value : value;
}

std::optional<float> toSingleRange(double value)
{
    if (std::isnan(value))
        return std::nullopt;
    const float single = static_cast<float>(value);
    if (std::isinf(single))
        return std::nullopt;
    return single;
}

} // namespace soukan
