// parseAxisValue on any bytes: never NaN, an infinity only when the number's digits overflow
// a double, and otherwise the value C's strtod gives for the number it read.
#include "data/conversions.h"
#include "support.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

bool isAxisBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

int hexDigit(char c, int base)
{
    int digit = -1;
    if (fuzz::isDigit(c))
        digit = c - '0';
    else if (c >= 'a' && c <= 'f')
        digit = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
        digit = c - 'A' + 10;
    return digit < base ? digit : -1;
}

// &H / &O: an integer of that many bits fits from below 2^1024 and overflows from 2^1024 on;
// at exactly 1024 bits either may come out of the digit-by-digit sum.
void checkBased(const std::string &text, int base, double value)
{
    const int bitsPerDigit = base == 16 ? 4 : 3;
    std::size_t i = 2;
    while (i < text.size() && text[i] == '0')
        ++i;
    const std::size_t first = i;
    while (i < text.size() && hexDigit(text[i], base) >= 0)
        ++i;
    const std::size_t digits = i - first;
    if (digits == 0) {
        fuzz::require(value == 0.0 && !std::signbit(value));
        return;
    }
    int leadBits = 0;
    for (int lead = hexDigit(text[first], base); lead > 0; lead >>= 1)
        ++leadBits;
    const std::size_t bits = (digits - 1) * bitsPerDigit + static_cast<std::size_t>(leadBits);
    fuzz::require(value > 0.0);
    if (bits < 1024)
        fuzz::require(std::isfinite(value));
    else if (bits > 1024)
        fuzz::require(std::isinf(value));
    if (bits <= 53) {
        std::uint64_t exact = 0;
        for (std::size_t k = first; k < i; ++k)
            exact = exact * static_cast<std::uint64_t>(base) +
                    static_cast<std::uint64_t>(hexDigit(text[k], base));
        fuzz::require(value == static_cast<double>(exact));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view input = fuzz::asText(data, size);
    const double value = soukan::parseAxisValue(input);
    fuzz::require(!std::isnan(value));

    std::string text;
    for (const char c : input) {
        if (!isAxisBlank(c))
            text.push_back(c);
    }

    if (text.size() >= 2 && text[0] == '&') {
        const char kind = text[1];
        const int base = kind == 'H' || kind == 'h' ? 16 : kind == 'O' || kind == 'o' ? 8 : 0;
        if (base != 0) {
            checkBased(text, base, value);
            return 0;
        }
    }

    // The number that should have been read: sign, digits with one point, exponent if it
    // has digits. Anything after it is ignored.
    std::size_t pos = 0;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-'))
        negative = text[pos++] == '-';
    const std::size_t mantissaStart = pos;
    bool point = false;
    bool anyDigit = false;
    while (pos < text.size() && (fuzz::isDigit(text[pos]) || (text[pos] == '.' && !point))) {
        point = point || text[pos] == '.';
        anyDigit = anyDigit || fuzz::isDigit(text[pos]);
        ++pos;
    }
    if (!anyDigit) {
        fuzz::require(value == 0.0);
        return 0;
    }
    const std::string mantissa = text.substr(mantissaStart, pos - mantissaStart);
    long long exponent = 0;
    std::string exponentText;
    if (pos < text.size() && std::string_view("EeDd").find(text[pos]) != std::string_view::npos) {
        std::size_t look = pos + 1;
        bool negativeExponent = false;
        if (look < text.size() && (text[look] == '+' || text[look] == '-'))
            negativeExponent = text[look++] == '-';
        const std::size_t digitsStart = look;
        while (look < text.size() && fuzz::isDigit(text[look]))
            ++look;
        if (look > digitsStart) {
            const std::string_view digits =
                std::string_view(text).substr(digitsStart, look - digitsStart);
            exponent = fuzz::saturatedExponent(digits, negativeExponent);
            exponentText = std::string("e") + (negativeExponent ? "-" : "") + std::string(digits);
        }
    }

    const fuzz::DecimalMagnitude magnitude = fuzz::decimalMagnitude(mantissa, exponent);
    if (magnitude.zero) {
        fuzz::require(value == 0.0);
        return 0;
    }
    fuzz::require(negative ? value <= 0.0 : value >= 0.0);
    const fuzz::Fits fits = fuzz::fitsBelow(magnitude, 309, "1797693134862315", "1797693134862316");
    if (fits == fuzz::Fits::No)
        fuzz::require(std::isinf(value));
    if (fits == fuzz::Fits::Yes) {
        fuzz::require(std::isfinite(value));
        // glibc's strtod rounds correctly, subnormals included; the process keeps the C locale.
        const std::string number = mantissa + exponentText;
        const double expected = std::strtod(number.c_str(), nullptr);
        fuzz::require((negative ? -value : value) == expected);
    }
    return 0;
}
