// The digit rule, on std::to_chars / std::from_chars so that no locale can change it.
#include "data/digits.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace soukan {

std::string formatSignificant(double value, int precision)
{
    if (value == 0.0)
        return "0"; // also -0
    char buffer[64];
    const auto [end, ec] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, precision);
    if (ec != std::errc())
        return {};
    std::string text(buffer, end);
    for (char &c : text) {
        if (c == 'e')
            c = 'E';
    }
    if (!std::isfinite(value)) {
        for (char &c : text)
            c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    }
    return text;
}

double roundToSignificant(double value, int precision)
{
    if (!std::isfinite(value))
        return value;
    const std::string text = formatSignificant(value, precision);
    double result = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), result);
    return result;
}

double widenSingle(float value)
{
    return roundToSignificant(static_cast<double>(value), kSingleDigits);
}

} // namespace soukan
