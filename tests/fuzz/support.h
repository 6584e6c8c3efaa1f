// Shared by the fuzz targets: the property check, a scratch file per process, and a plain
// estimate of a decimal number's magnitude that does not use the parsers under test.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <unistd.h>

namespace fuzz {

// A broken property stops the run like a crash, so that libFuzzer keeps the input.
inline void require(bool holds)
{
    if (!holds)
        __builtin_trap();
}

inline std::string_view asText(const std::uint8_t *data, std::size_t size)
{
    return {reinterpret_cast<const char *>(data), size};
}

inline bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// One folder per process (libFuzzer's -fork and -jobs run several at once). Memory-backed
// /dev/shm where there is one, so that the fsync of a save costs nothing; /tmp otherwise.
class ScratchFolder
{
public:
    ScratchFolder()
    {
        for (const char *base : {"/dev/shm", "/tmp"}) {
            std::string pattern =
                std::string(base) + "/soukan-fuzz-" + std::to_string(::getpid()) + "-XXXXXX";
            if (::mkdtemp(pattern.data())) {
                m_path = pattern;
                return;
            }
        }
        std::fprintf(stderr, "no scratch folder in /dev/shm or /tmp\n");
        std::abort();
    }
    ~ScratchFolder() { ::rmdir(m_path.c_str()); }
    ScratchFolder(const ScratchFolder &) = delete;
    ScratchFolder &operator=(const ScratchFolder &) = delete;

    std::string file(const char *name) const { return m_path + "/" + name; }

private:
    std::string m_path;
};

// Writes the bytes as the whole file; false when the folder refuses it.
bool writeWholeFile(const std::string &path, std::string_view bytes);

// A decimal number as digits: value = 0.d1 d2 d3 … × 10^position with d1 the first non-zero
// digit. Exponents are saturated far beyond any double, which keeps the estimate exact in
// sign for every input of a sane length.
struct DecimalMagnitude
{
    bool zero = true;          // every mantissa digit is 0
    long long position = 0;    // meaningful when !zero
    std::string significant;   // d1 d2 … as written, trailing zeros kept
    int significantDigits = 0; // d1 up to the last non-zero digit
};

// mantissa: digits with at most one '.'; exponent: the exponent's value, already signed.
DecimalMagnitude decimalMagnitude(std::string_view mantissa, long long exponent);

enum class Fits
{
    Yes,
    No,
    Either // too close to the limit for a 16-digit estimate to decide
};

// Whether a non-zero decimal of that magnitude rounds to a finite value, given the limit as
// "0.<limitLow…>" to "0.<limitHigh…>" × 10^limitPosition, both of the same length: below
// limitLow it fits, from limitHigh on it does not.
Fits fitsBelow(const DecimalMagnitude &number, long long limitPosition, std::string_view limitLow,
               std::string_view limitHigh);

// Reads an exponent's digits, saturating far beyond any double.
long long saturatedExponent(std::string_view digits, bool negative);

} // namespace fuzz
