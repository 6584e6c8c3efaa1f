// The shared helpers of the fuzz targets.
#include "support.h"

#include <fcntl.h>

namespace fuzz {

bool writeWholeFile(const std::string &path, std::string_view bytes)
{
    // O_TRUNC drops what an earlier, longer input left at the same path.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    bool ok = true;
    while (!bytes.empty()) {
        // A write may take only part of the bytes, so the loop goes on with the rest.
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n <= 0) {
            ok = false;
            break;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    // The close comes first in the test so that a failed write still releases the descriptor.
    return ::close(fd) == 0 && ok;
}

long long saturatedExponent(std::string_view digits, bool negative)
{
    long long value = 0;
    for (const char c : digits) {
        // Later digits are dropped once the value reaches 10^12, so it stays below 10^13 and
        // cannot overflow.
        if (value < 1'000'000'000'000LL)
            value = value * 10 + (c - '0');
    }
    return negative ? -value : value;
}

DecimalMagnitude decimalMagnitude(std::string_view mantissa, long long exponent)
{
    DecimalMagnitude result;
    long long beforePoint = 0;
    bool point = false;
    long long leadingZeros = 0;
    for (const char c : mantissa) {
        if (c == '.') {
            point = true;
            continue;
        }
        if (!point)
            ++beforePoint;
        // Until a non-zero digit clears it, zero also means that only leading zeros were seen, on
        // either side of the point.
        if (result.zero && c == '0') {
            ++leadingZeros;
            continue;
        }
        result.zero = false;
        result.significant.push_back(c);
    }
    if (result.zero)
        return result;
    // 0.0120 with exponent 3 gives 1 - 2 + 3 = 2, that is 0.12 × 10^2.
    result.position = beforePoint - leadingZeros + exponent;
    const std::size_t last = result.significant.find_last_not_of('0');
    result.significantDigits = static_cast<int>(last + 1);
    return result;
}

Fits fitsBelow(const DecimalMagnitude &number, long long limitPosition, std::string_view limitLow,
               std::string_view limitHigh)
{
    if (number.position < limitPosition)
        return Fits::Yes;
    if (number.position > limitPosition)
        return Fits::No;
    std::string prefix = number.significant.substr(0, limitLow.size());
    // Padding to equal length makes string order the numeric order: 1 becomes 10000000 against
    // 34028235.
    prefix.resize(limitLow.size(), '0');
    if (prefix < limitLow)
        return Fits::Yes;
    if (prefix >= limitHigh)
        return Fits::No;
    return Fits::Either;
}

} // namespace fuzz
