// Text to number without iostreams, printf or the locale.
#include "data/conversions.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <system_error>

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

// A syntactically valid decimal number whose value does not fit: decide whether it is too
// large (overflow) or only too small (reads as zero), from where its first non-zero digit
// stands and its exponent.
bool overflows(std::string_view mantissa, long long exponent)
{
    long long position = 0; // decimal exponent of the first non-zero digit, plus one
    bool seenPoint = false;
    long long digitsBeforePoint = 0;
    for (char c : mantissa) {
        if (c == '.') {
            seenPoint = true;
            continue;
        }
        if (!seenPoint)
            ++digitsBeforePoint;
    }
    long long index = 0;
    bool found = false;
    seenPoint = false;
    for (char c : mantissa) {
        if (c == '.') {
            seenPoint = true;
            continue;
        }
        if (c != '0') {
            found = true;
            break;
        }
        ++index;
    }
    if (!found)
        return false;
    position = digitsBeforePoint - index;
    return position + exponent > 0;
}

} // namespace

DataValue parseDataValue(std::string_view text)
{
    while (!text.empty() && isDataBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isDataBlank(text.back()))
        text.remove_suffix(1);

    bool negative = false;
    std::size_t pos = 0;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }
    const std::size_t mantissaStart = pos;
    std::size_t digits = 0;
    bool point = false;
    while (pos < text.size()) {
        if (isDigit(text[pos])) {
            ++digits;
        } else if (text[pos] == '.' && !point) {
            point = true;
        } else {
            break;
        }
        ++pos;
    }
    if (digits == 0)
        return {0.0f, DataValueError::NotANumber};
    const std::string_view mantissa = text.substr(mantissaStart, pos - mantissaStart);

    long long exponent = 0;
    if (pos < text.size() && (text[pos] == 'E' || text[pos] == 'e')) {
        ++pos;
        bool negativeExponent = false;
        if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
            negativeExponent = text[pos] == '-';
            ++pos;
        }
        std::size_t exponentDigits = 0;
        while (pos < text.size() && isDigit(text[pos])) {
            if (exponent < 100000000)
                exponent = exponent * 10 + (text[pos] - '0');
            ++exponentDigits;
            ++pos;
        }
        if (exponentDigits == 0)
            return {0.0f, DataValueError::NotANumber};
        if (negativeExponent)
            exponent = -exponent;
    }
    if (pos != text.size())
        return {0.0f, DataValueError::NotANumber};

    // from_chars takes no leading '+'; the sign is applied afterwards.
    const std::string_view unsignedText = text.substr(mantissaStart);
    float value = 0.0f;
    const auto result =
        std::from_chars(unsignedText.data(), unsignedText.data() + unsignedText.size(), value);
    if (result.ec == std::errc::result_out_of_range) {
        if (overflows(mantissa, exponent))
            return {0.0f, DataValueError::OutOfRange};
        // Too small for a normal single: the nearest single is a subnormal or zero.
        double wide = 0.0;
        const auto wideResult =
            std::from_chars(unsignedText.data(), unsignedText.data() + unsignedText.size(), wide);
        value = wideResult.ec == std::errc() ? static_cast<float>(wide) : 0.0f;
    } else if (result.ec != std::errc() ||
               result.ptr != unsignedText.data() + unsignedText.size()) {
        return {0.0f, DataValueError::NotANumber};
    }
    return {negative ? -value : value, std::nullopt};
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

    std::size_t pos = 0;
    std::string number;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        if (text[pos] == '-')
            number.push_back('-');
        ++pos;
    }
    std::size_t digits = 0;
    bool point = false;
    while (pos < text.size()) {
        const char c = text[pos];
        if (isDigit(c)) {
            ++digits;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            break;
        }
        number.push_back(c);
        ++pos;
    }
    if (digits == 0)
        return 0.0;
    if (pos < text.size() &&
        (text[pos] == 'E' || text[pos] == 'e' || text[pos] == 'D' || text[pos] == 'd')) {
        std::size_t look = pos + 1;
        std::string exponent = "E";
        if (look < text.size() && (text[look] == '+' || text[look] == '-'))
            exponent.push_back(text[look++]);
        const std::size_t exponentStart = look;
        while (look < text.size() && isDigit(text[look]))
            exponent.push_back(text[look++]);
        if (look > exponentStart)
            number += exponent;
    }

    const char *begin = number.data() + (number.front() == '-' ? 1 : 0);
    double value = 0.0;
    const auto result = std::from_chars(begin, number.data() + number.size(), value);
    if (result.ec == std::errc::result_out_of_range) {
        const std::size_t e = number.find('E');
        const std::string_view mantissa = std::string_view(
            begin,
            (e == std::string::npos ? number.data() + number.size() : number.data() + e) - begin);
        long long exponent = 0;
        if (e != std::string::npos) {
            std::size_t i = e + 1;
            bool negativeExponent = false;
            if (number[i] == '+' || number[i] == '-')
                negativeExponent = number[i++] == '-';
            for (; i < number.size(); ++i) {
                if (exponent < 100000000)
                    exponent = exponent * 10 + (number[i] - '0');
            }
            if (negativeExponent)
                exponent = -exponent;
        }
        value = overflows(mantissa, exponent) ? std::numeric_limits<double>::infinity() : 0.0;
    }
    return number.front() == '-' ? -value : value;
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
