// The digit rule: text through writeGeneral (printf's %G), whose rounding the exact integer
// scaling repeats.
#include "data/digits.h"

#include "data/bit_pattern.h"
#include "data/decimal_text.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>

namespace soukan {

std::string formatSignificant(double value, int precision)
{
    if (value == 0.0)
        return "0"; // also -0
    return writeGeneral(value, precision);
}

double roundToSignificantByText(double value, int precision)
{
    if (!std::isfinite(value))
        return value;
    double result = 0.0;
    readDecimal(formatSignificant(value, precision), result);
    return result;
}

double widenSingleByText(float value)
{
    return roundToSignificantByText(static_cast<double>(value), kSingleDigits);
}

namespace {

__extension__ typedef unsigned __int128 Wide;

constexpr int kMaxExactPrecision = 15; // 10^15 < 2^53: the rounded digits are an exact double
constexpr int kPow5Count = 56;
constexpr int kPow10Count = 39; // 10^38 is the last power of ten below 2^128

constexpr std::array<Wide, kPow5Count> kPow5 = [] {
    std::array<Wide, kPow5Count> table{};
    Wide p = 1;
    for (Wide &t : table) {
        t = p;
        p *= 5;
    }
    return table;
}();

constexpr std::array<Wide, kPow10Count> kPow10 = [] {
    std::array<Wide, kPow10Count> table{};
    Wide p = 1;
    for (Wide &t : table) {
        t = p;
        p *= 10;
    }
    return table;
}();

// Every power of ten up to 10^22 is an exact double, so one multiplication or division by it
// rounds once, as reading the text does (Clinger's fast path).
constexpr std::array<double, 23> kExactPow10 = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

int bitLength(Wide v)
{
    const auto high = static_cast<std::uint64_t>(v >> 64);
    if (high != 0)
        return 128 - std::countl_zero(high);
    return 64 - std::countl_zero(static_cast<std::uint64_t>(v));
}

// The decimal rounding of m 2^e (m > 0) to `precision` significant digits, ties to even:
// digits 10^exponent with 10^(precision - 1) <= digits < 10^precision. False where an exact
// product would not fit 128 bits.
bool roundDecimal(std::uint64_t m, int e, int precision, std::uint64_t &digits, int &exponent)
{
    const int zeros = std::countr_zero(m);
    m >>= zeros;
    e += zeros;
    const int mBits = 64 - std::countl_zero(m);
    // floor(log10 v) is floor(b log10 2) or one more, b = floor(log2 v); 1292913986 / 2^32 is
    // log10 2 closely enough for every binary exponent of a double.
    const std::int64_t b = mBits - 1 + e;
    int k = static_cast<int>((b * 1292913986) >> 32);
    const Wide low = kPow10[static_cast<std::size_t>(precision - 1)];
    const Wide high = kPow10[static_cast<std::size_t>(precision)];
    for (;;) {
        const int s = precision - 1 - k;
        Wide x = 0;
        bool up = false;
        if (s >= 0) {
            if (s >= kPow5Count || mBits + bitLength(kPow5[static_cast<std::size_t>(s)]) > 127)
                return false;
            const Wide n = static_cast<Wide>(m) * kPow5[static_cast<std::size_t>(s)];
            const int shift = e + s;
            if (shift >= 0) {
                x = n << shift;
            } else {
                const int r = -shift;
                if (r >= 127)
                    return false;
                x = n >> r;
                const Wide rest = n & ((static_cast<Wide>(1) << r) - 1);
                const Wide half = static_cast<Wide>(1) << (r - 1);
                up = rest > half || (rest == half && (x & 1) != 0);
            }
        } else {
            const int p = -s;
            if (p >= kPow10Count)
                return false;
            Wide a = m;
            Wide d = kPow10[static_cast<std::size_t>(p)];
            if (e >= 0) {
                if (mBits + e > 126)
                    return false;
                a <<= e;
            } else {
                if (bitLength(d) - e > 126)
                    return false;
                d <<= -e;
            }
            x = a / d;
            const Wide rest = a % d;
            up = 2 * rest > d || (2 * rest == d && (x & 1) != 0);
        }
        if (x >= high) {
            ++k;
            continue;
        }
        if (x < low) {
            --k;
            continue;
        }
        x += up ? 1 : 0;
        if (x == high) {
            x = low;
            ++k;
        }
        digits = static_cast<std::uint64_t>(x);
        exponent = k - (precision - 1);
        return true;
    }
}

// The double nearest digits 10^exponent, as readDecimal reads the text.
double nearestDouble(std::uint64_t digits, int exponent)
{
    const auto d = static_cast<double>(digits);
    if (exponent >= 0 && exponent < static_cast<int>(kExactPow10.size()))
        return d * kExactPow10[static_cast<std::size_t>(exponent)];
    if (exponent < 0 && -exponent < static_cast<int>(kExactPow10.size()))
        return d / kExactPow10[static_cast<std::size_t>(-exponent)];
    double result = 0.0;
    readDecimal(std::to_string(digits) + 'e' + std::to_string(exponent), result);
    return result;
}

} // namespace

double roundToSignificant(double value, int precision)
{
    if (!std::isfinite(value))
        return value;
    if (value == 0.0)
        return 0.0;
    if (precision < 1 || precision > kMaxExactPrecision)
        return roundToSignificantByText(value, precision);
    const auto bits = bitCast<std::uint64_t>(value);
    const auto biased = static_cast<int>((bits >> 52) & 0x7FF);
    std::uint64_t m = bits & ((std::uint64_t{1} << 52) - 1);
    int e = -1074;
    if (biased != 0) {
        m |= std::uint64_t{1} << 52;
        e = biased - 1075;
    }
    std::uint64_t digits = 0;
    int exponent = 0;
    if (!roundDecimal(m, e, precision, digits, exponent))
        return roundToSignificantByText(value, precision);
    const double magnitude = nearestDouble(digits, exponent);
    return value < 0.0 ? -magnitude : magnitude;
}

double widenSingle(float value)
{
    // Typed values from 1E-6 to 1E7: v 10^s with s from 1 to 12 needs at most 24 + 28 bits, so
    // the product is exact in a double, and so is a division by 10 that lands on 7 digits.
    // Adding and taking away 2^52 then rounds it to an integer, ties to even, as the text does.
    const double v = std::fabs(static_cast<double>(value));
    const auto b = static_cast<std::int64_t>((bitCast<std::uint64_t>(v) >> 52) & 0x7FF) - 1023;
    const int s = kSingleDigits - 1 - static_cast<int>((b * 1292913986) >> 32);
    if (v != 0.0 && s >= 1 && s <= 12 && b < 1024) {
        double x = v * kExactPow10[static_cast<std::size_t>(s)];
        int scale = s;
        if (x >= 1e7) {
            x /= 10.0;
            --scale;
        }
        constexpr double kTwo52 = 4503599627370496.0;
        const double digits = (x + kTwo52) - kTwo52;
        const double magnitude = digits / kExactPow10[static_cast<std::size_t>(scale)];
        return value < 0.0f ? -magnitude : magnitude;
    }
    return roundToSignificant(static_cast<double>(value), kSingleDigits);
}

} // namespace soukan
