// The one place where decimal text meets binary floating point. std::from_chars and
// std::to_chars for floating point are missing from the libc++ of Debian's em++ 3.1.6, so both
// targets use the same header-only libraries instead: fast_float, which reads as correctly
// rounded as libstdc++'s from_chars (itself built on fast_float), and fmt in header-only mode,
// whose %G-style general format with a precision gives the same digits as
// std::to_chars(chars_format::general, precision). tests/data/test_decimal_text.cpp holds the
// two against the standard functions where they exist.
#include "data/decimal_text.h"

#define FMT_HEADER_ONLY
#include <fast_float/fast_float.h>
#include <fmt/format.h>

namespace soukan {
namespace {

template <typename T> bool read(std::string_view text, T &value)
{
    // fast_float also reads "inf" and "nan", which no number of ours spells.
    const std::size_t first = !text.empty() && text[0] == '-' ? 1 : 0;
    if (first >= text.size() || !(text[first] == '.' || (text[first] >= '0' && text[first] <= '9')))
        return false;
    T result = 0;
    const char *const end = text.data() + text.size();
    const auto [ptr, ec] =
        fast_float::from_chars(text.data(), end, result, fast_float::chars_format::general);
    if (ec != std::errc() || ptr != end)
        return false;
    value = result;
    return true;
}

} // namespace

bool readDecimal(std::string_view text, float &value)
{
    return read(text, value);
}

bool readDecimal(std::string_view text, double &value)
{
    return read(text, value);
}

std::string writeGeneral(double value, int precision)
{
    return fmt::format("{:.{}G}", value, precision);
}

} // namespace soukan
