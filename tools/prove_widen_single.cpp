// Proves widenSingle bit-identical to its text round trip over all 2^32 single bit patterns, and
// that round trip (fmt and fast_float, as every target has them) identical to the one through
// the standard library's to_chars and from_chars, which the WebAssembly build lacks.
#include "data/bit_pattern.h"
#include "data/digits.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// The widening as it was written first: std::to_chars with 7 digits, then std::from_chars.
double widenByStandardText(float value)
{
    const double wide = static_cast<double>(value);
    // Minus zero compares equal to 0.0, so both zeros come back as plus zero. Infinities and NaN
    // skip the text and return as the plain cast.
    if (!std::isfinite(wide) || wide == 0.0)
        return wide == 0.0 ? 0.0 : wide;
    char buffer[64];
    // Seven significant digits drop the tail that the cast exposes: 0.1f widens to
    // 0.10000000149..., is written as "0.1", and reads back as the double nearest 0.1. No
    // terminator is written, so the end pointer bounds the parse.
    const auto end =
        std::to_chars(buffer, buffer + sizeof buffer, wide, std::chars_format::general, 7).ptr;
    double result = 0.0;
    std::from_chars(buffer, end, result);
    return result;
}

} // namespace

int main(int argc, char **argv)
{
    // hardware_concurrency may return 0 when the count is unknown, hence the floor of one.
    const unsigned hardware = std::max(1u, std::thread::hardware_concurrency());
    // atoi turns text that is not a number into 0, which ends in the usage message and status 2.
    const unsigned threads = argc > 1 ? static_cast<unsigned>(std::atoi(argv[1])) : hardware;
    if (threads == 0) {
        std::fprintf(stderr, "usage: %s [threads]\n", argv[0]);
        return 2;
    }
    constexpr std::uint64_t kPatterns = std::uint64_t{1} << 32;
    // 2^20 divides 2^32 into exactly 4096 chunks, so no chunk runs past the last pattern.
    constexpr std::uint64_t kChunk = std::uint64_t{1} << 20;
    std::atomic<std::uint64_t> next{0};
    std::atomic<std::uint64_t> mismatches{0};
    std::mutex printing;

    const auto start = std::chrono::steady_clock::now();
    std::vector<std::thread> workers;
    for (unsigned t = 0; t < threads; ++t) {
        workers.emplace_back([&] {
            for (;;) {
                // fetch_add returns the old value, so each chunk goes to one worker. The counter
                // ends beyond kPatterns, which 64 bits hold easily.
                const std::uint64_t from = next.fetch_add(kChunk);
                if (from >= kPatterns)
                    return;
                for (std::uint64_t bits = from; bits < from + kChunk; ++bits) {
                    const float single = soukan::bitCast<float>(static_cast<std::uint32_t>(bits));
                    // Results are compared as bits, since as doubles a NaN would differ from
                    // itself and the two zeros would look equal.
                    const auto fast = soukan::bitCast<std::uint64_t>(soukan::widenSingle(single));
                    const auto text =
                        soukan::bitCast<std::uint64_t>(soukan::widenSingleByText(single));
                    const auto standard =
                        soukan::bitCast<std::uint64_t>(widenByStandardText(single));
                    // single == single is false for NaN, so a NaN's standard text result is not
                    // compared. Every mismatch is counted, but only the first 20 are printed.
                    if ((fast != text || (text != standard && single == single)) &&
                        mismatches.fetch_add(1) < 20) {
                        const std::lock_guard lock(printing);
                        std::printf("mismatch: single %08llx (%.9g): %016llx, text %016llx, "
                                    "standard text %016llx\n",
                                    static_cast<unsigned long long>(bits),
                                    static_cast<double>(single),
                                    static_cast<unsigned long long>(fast),
                                    static_cast<unsigned long long>(text),
                                    static_cast<unsigned long long>(standard));
                    }
                }
            }
        });
    }
    // The workers use main's locals by reference, so they must all end before the totals are read
    // and main returns.
    for (std::thread &worker : workers)
        worker.join();
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    std::printf("%llu single bit patterns, %llu mismatches, %u threads, %.0f s\n",
                static_cast<unsigned long long>(kPatterns),
                static_cast<unsigned long long>(mismatches.load()), threads, elapsed.count());
    return mismatches.load() == 0 ? 0 : 1;
}
