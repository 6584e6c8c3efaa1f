// Both formats take their digits from the one digit rule; they only add the sign space and
// the trailing space.
#include "views/number_format.h"

#include "data/digits.h"

#include <cmath>
#include <string>

namespace soukan {

namespace {

struct Magnitude
{
    bool negative = false;
    std::string digits;
};

Magnitude magnitudeOf(Number number)
{
    return std::visit(
        [](auto value) -> Magnitude {
            using T = decltype(value);
            if constexpr (std::is_same_v<T, std::int16_t>) {
                const int wide = value;
                return {wide < 0, std::to_string(wide < 0 ? -wide : wide)};
            } else {
                const int precision = std::is_same_v<T, float> ? kSingleDigits : kDoubleDigits;
                // -0 and NaN are not negative: they print with the sign space.
                const double wide = static_cast<double>(value);
                return {wide < 0.0, formatSignificant(std::fabs(wide), precision)};
            }
        },
        number);
}

} // namespace

std::string formatNumberForPrint(Number number)
{
    const Magnitude m = magnitudeOf(number);
    return (m.negative ? "-" : " ") + m.digits + ' ';
}

std::string formatNumberForJoin(Number number)
{
    const Magnitude m = magnitudeOf(number);
    return (m.negative ? "-" : "") + m.digits;
}

std::string Item::text() const
{
    if (const std::string *t = std::get_if<std::string>(&m_value))
        return *t;
    return formatNumberForPrint(std::get<Number>(m_value));
}

} // namespace soukan
