// parseDataValue on any bytes: accepts exactly the data line syntax, rejects as out of range
// exactly what overflows a single, and what it accepts is finite and reads back from the
// 7-digit text that the application shows and writes for it.
#include "data/conversions.h"
#include "data/digits.h"
#include "support.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

bool sameBits(float a, float b)
{
    std::uint32_t x = 0;
    std::uint32_t y = 0;
    std::memcpy(&x, &a, sizeof x);
    std::memcpy(&y, &b, sizeof y);
    return x == y;
}

// The single that the 7-digit text of `value` reads back as.
float readBack(float value)
{
    const soukan::DataValue back =
        soukan::parseDataValue(soukan::formatSignificant(static_cast<double>(value), 7));
    fuzz::require(back.ok());
    return back.value;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view input = fuzz::asText(data, size);
    const soukan::DataValue result = soukan::parseDataValue(input);

    // The syntax, read on its own: blanks around, sign, digits with at most one point (at
    // least one digit), exponent letter with optional sign and at least one digit.
    std::string_view text = input;
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    std::size_t pos = 0;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-'))
        ++pos;
    const std::size_t mantissaStart = pos;
    int points = 0;
    int digits = 0;
    for (; pos < text.size() && (fuzz::isDigit(text[pos]) || text[pos] == '.'); ++pos) {
        if (text[pos] == '.')
            ++points;
        else
            ++digits;
    }
    const std::string_view mantissa = text.substr(mantissaStart, pos - mantissaStart);
    bool valid = digits > 0 && points <= 1;
    long long exponent = 0;
    if (valid && pos < text.size() && (text[pos] == 'E' || text[pos] == 'e')) {
        ++pos;
        bool negativeExponent = false;
        if (pos < text.size() && (text[pos] == '+' || text[pos] == '-'))
            negativeExponent = text[pos++] == '-';
        const std::size_t digitsStart = pos;
        while (pos < text.size() && fuzz::isDigit(text[pos]))
            ++pos;
        valid = pos > digitsStart;
        exponent =
            fuzz::saturatedExponent(text.substr(digitsStart, pos - digitsStart), negativeExponent);
    }
    valid = valid && pos == text.size();

    if (!valid) {
        fuzz::require(!result.ok() && *result.error == soukan::DataValueError::NotANumber);
        return 0;
    }
    const fuzz::DecimalMagnitude magnitude = fuzz::decimalMagnitude(mantissa, exponent);
    const fuzz::Fits fits =
        magnitude.zero ? fuzz::Fits::Yes : fuzz::fitsBelow(magnitude, 39, "34028235", "34028236");
    if (fits == fuzz::Fits::No) {
        fuzz::require(!result.ok() && *result.error == soukan::DataValueError::OutOfRange);
        return 0;
    }
    if (fits == fuzz::Fits::Yes)
        fuzz::require(result.ok());
    if (!result.ok()) {
        fuzz::require(*result.error == soukan::DataValueError::OutOfRange);
        return 0;
    }

    const float value = result.value;
    fuzz::require(std::isfinite(value));
    fuzz::require(text[0] == '-' ? value <= 0.0f : value >= 0.0f);
    if (magnitude.zero)
        fuzz::require(value == 0.0f);

    // 7 digits tell apart every single that a number of up to 7 digits reads as (a typed value,
    // or a line the grid wrote); longer numbers may need 9, so they get within a 7-digit step.
    const float back = readBack(value);
    if (magnitude.significantDigits <= 7)
        fuzz::require(sameBits(back, value) || (back == 0.0f && value == 0.0f));
    const double step = 6e-7 * std::fmax(std::fabs(double(value)), std::fabs(double(back)));
    fuzz::require(std::fabs(double(back) - double(value)) <= step + 1.5e-45);
    fuzz::require(sameBits(readBack(back), back) || back == 0.0f);
    return 0;
}
