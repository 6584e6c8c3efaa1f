// The exact widening and rounding against the text round trip they replace, bit for bit: random
// singles and doubles, every power of ten, every tie of the 7-digit rounding, the range ends.
#include "data/bit_pattern.h"
#include "data/digits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <thread>
#include <vector>

using namespace soukan;

namespace {

// Ties of the 7-digit rounding: singles whose exact value has 8 significant digits ending in 5,
// T / 10^a with T odd, a multiple of 5 from 10^7 to 10^8. They exist only where T / 5^a fits
// the single's 24 bits, as (T / 5^a) 2^-a.
std::vector<float> sevenDigitTies()
{
    std::vector<float> ties;
    std::int64_t pow5 = 1;
    // The loop ends at 11 because 5^11 = 48,828,125 is the last power of five below 10^8; the next
    // has no multiple in the range.
    for (int a = 0; a <= 11; ++a, pow5 *= 5) {
        // For a = 0 the power is 1, but T must still end in 5, so the step is at least 5.
        const std::int64_t step = std::max<std::int64_t>(pow5, 5);
        // Rounds 10^7 up to a multiple of the step. If that is even, one more step makes it odd,
        // since the step is odd; going on by twice the step keeps it odd.
        std::int64_t t = (10000000 + step - 1) / step * step;
        if (t % 2 == 0)
            t += step;
        for (; t < 100000000; t += 2 * step) {
            const std::int64_t odd = t / pow5;
            // Only odd numbers below 2^24 fit a single's significand. For a = 1, t = 10000005
            // gives odd = 2000001, and halving that gives 1000000.5, which is exactly 10000005 /
            // 10. For a = 0, values of t from 2^24 on are left out.
            if (odd < (1 << 24))
                ties.push_back(std::ldexp(static_cast<float>(odd), -a));
        }
    }
    return ties;
}

std::vector<float> powersOfTen()
{
    std::vector<float> values;
    // 1e38 is the largest power of ten a single can hold; 1e-45 rounds to its smallest subnormal.
    for (int j = -45; j <= 38; ++j) {
        const auto p = static_cast<float>(std::pow(10.0L, j));
        // The neighbours one step to either side catch a result that is right at the power itself
        // but wrong just below or above it, where the count of digits changes.
        for (float v : {p, std::nextafter(p, 0.0f), std::nextafter(p, HUGE_VALF)})
            values.insert(values.end(), {v, -v});
    }
    return values;
}

std::vector<float> rangeEnds()
{
    using L = std::numeric_limits<float>;
    // The NaNs with unusual bits are here because results are compared as bit patterns, so what
    // happens to a NaN's payload counts as well.
    std::vector<float> values{0.0f,
                              -0.0f,
                              L::denorm_min(),
                              2 * L::denorm_min(),
                              std::nextafter(L::min(), 0.0f),
                              L::min(),
                              L::max(),
                              std::nextafter(L::max(), 0.0f),
                              L::infinity(),
                              L::quiet_NaN(),
                              L::signaling_NaN(),
                              bitCast<float>(0x7FC12345u),
                              bitCast<float>(0xFFFFFFFFu),
                              16777216.0f,
                              16777215.0f,
                              9999999.5f,
                              9999999.0f,
                              1e7f};
    // The size is taken before the loop because the loop makes the vector longer; testing against
    // size() itself would never end.
    const std::size_t positives = values.size();
    for (std::size_t i = 0; i < positives; ++i)
        values.push_back(-values[i]);
    return values;
}

std::vector<float> randomSingles()
{
    // The seed is fixed and the generator's sequence is laid down by the C++ standard, so a
    // failure comes back on the next run.
    std::mt19937 random(20240601);
    std::vector<float> values(4'000'000);
    // All 32 bits are random, so subnormals, infinities and NaNs turn up as well as ordinary
    // numbers.
    for (float &v : values)
        v = bitCast<float>(static_cast<std::uint32_t>(random()));
    return values;
}

// Runs check(i) for i below count on several threads (on one where there are none, as in
// WebAssembly built without them); the first failing index or -1.
std::int64_t firstFailure(std::size_t count, const std::function<bool(std::size_t)> &check)
{
#ifdef __EMSCRIPTEN__
    for (std::size_t i = 0; i < count; ++i) {
        if (!check(i))
            return static_cast<std::int64_t>(i);
    }
    return -1;
#else
    // hardware_concurrency may return 0 when the number is unknown; the clamp then still gives one
    // thread. With 16 it gives 8.
    const unsigned threads = std::clamp(std::thread::hardware_concurrency() / 2, 1u, 8u);
    std::atomic<std::int64_t> failure{-1};
    std::vector<std::thread> workers;
    for (unsigned t = 0; t < threads; ++t) {
        // t is captured by value because the loop goes on changing it. The rest is captured by
        // reference and lives until the joins below. Several threads call check at once, so it
        // must not change shared data.
        workers.emplace_back([&, t] {
            // Each thread strides through its own indices: with 4 threads, thread 1 takes 1, 5, 9
            // and so on, so no index is checked twice. Once a failure is recorded, the others stop
            // at their next step.
            for (std::size_t i = t; i < count && failure.load() < 0; i += threads) {
                if (!check(i)) {
                    std::int64_t none = -1;
                    // Stores the index only while the value is still -1, so a later failure cannot
                    // overwrite it. The result is the first failure recorded, which need not be
                    // the lowest index.
                    failure.compare_exchange_strong(none, static_cast<std::int64_t>(i));
                }
            }
        });
    }
    // The joins must come before the return, since the threads use local variables of this
    // function and may still record a failure.
    for (std::thread &worker : workers)
        worker.join();
    return failure.load();
#endif
}

std::string hex(std::uint64_t bits)
{
    char text[24];
    std::snprintf(text, sizeof text, "%llx", static_cast<unsigned long long>(bits));
    return text;
}

std::string describe(double value, double expected)
{
    char text[40];
    // 17 significant digits are enough to identify a double exactly.
    std::snprintf(text, sizeof text, "%.17g", value);
    return std::string(text) + " gives " + hex(bitCast<std::uint64_t>(value == value ? value : 0)) +
           ", the text " + hex(bitCast<std::uint64_t>(expected));
}

} // namespace

TEST(WidenSingle, SinglesMatchTheText)
{
    struct Case
    {
        const char *name;
        std::vector<float> singles;
    };
    const Case cases[] = {
        {"range ends, zeros, infinities, NaNs", rangeEnds()},
        {"every power of ten and its neighbours", powersOfTen()},
        {"every tie of the 7-digit rounding", sevenDigitTies()},
        {"4 million random bit patterns", randomSingles()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<float> &singles = c.singles;
        // Comparing bits and not values tells -0 from 0 and lets a NaN equal itself, which ==
        // would not.
        const std::int64_t failed = firstFailure(singles.size(), [&](std::size_t i) {
            return bitCast<std::uint64_t>(widenSingle(singles[i])) ==
                   bitCast<std::uint64_t>(widenSingleByText(singles[i]));
        });
        // One example is reported for each set, not up to 4 million, with the single's own bits so
        // that it can be rebuilt exactly.
        if (failed >= 0) {
            const float single = singles[static_cast<std::size_t>(failed)];
            ADD_FAILURE() << describe(single, widenSingle(single)) << " / "
                          << hex(bitCast<std::uint32_t>(single));
        }
    }
}

TEST(WidenSingle, DoublesMatchTheText)
{
    using L = std::numeric_limits<double>;
    std::mt19937_64 random(1574);
    // Class bounds and sums: quotients of short decimals, across the exact and the text range.
    std::vector<double> quotients;
    // Dividing by 7 gives digits that mostly do not end, as computed means and bounds have; the
    // scale then spreads them over some 60 powers of ten.
    std::uniform_int_distribution<int> small(-99999, 99999);
    std::uniform_int_distribution<int> scale(-30, 30);
    for (int i = 0; i < 300'000; ++i)
        quotients.push_back(small(random) / 7.0 * std::pow(10.0, scale(random)));
    std::vector<double> patterns;
    for (int i = 0; i < 300'000; ++i)
        patterns.push_back(bitCast<double>(random()));
    // 16-digit integers ending in 5 below 2^53 and their tenths to thousandths: 15-digit ties.
    std::vector<double> ties;
    std::uniform_int_distribution<std::int64_t> sixteen(100'000'000'000'000, 900'719'925'474'099);
    for (int i = 0; i < 100'000; ++i) {
        // Such a number has 16 digits with a 5 at the end, so rounding to 15 lands exactly
        // halfway. From 1000000000000005, the half 500000000000002.5 is a tie again; dividing by
        // 2, 4 or 8 only changes the exponent and adds no error.
        const auto t = static_cast<double>(sixteen(random) * 10 + 5);
        ties.insert(ties.end(), {t, t / 2, t / 4, t / 8, -t});
    }
    // Neighbours of 1e-8 and 1e15 test both sides of those bounds. 1e22 is the last power of ten
    // that a double holds exactly, 1e23 the first it does not. 0.1 + 0.2 is slightly above 0.3 and
    // must lose that excess at 15 digits.
    std::vector<double> ends{0.0,
                             -0.0,
                             L::denorm_min(),
                             L::min(),
                             L::max(),
                             -L::max(),
                             L::infinity(),
                             -L::infinity(),
                             L::quiet_NaN(),
                             1e-8,
                             std::nextafter(1e-8, 0.0),
                             1e15,
                             std::nextafter(1e15, 0.0),
                             999999999999999.5,
                             0.1 + 0.2,
                             1e22,
                             1e23,
                             1e-22,
                             1e-23};

    struct Case
    {
        const char *name;
        // A reference, since the same numbers are tried at several precisions; the vectors above
        // must outlive the table.
        const std::vector<double> &values;
        int precision;
    };
    const Case cases[] = {
        {"15 digits: range ends", ends, 15},     {"15 digits: ties", ties, 15},
        {"15 digits: quotients", quotients, 15}, {"15 digits: random bit patterns", patterns, 15},
        {"7 digits: quotients", quotients, 7},   {"7 digits: random bit patterns", patterns, 7},
        {"1 digit: quotients", quotients, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<double> &values = c.values;
        const int precision = c.precision;
        const std::int64_t failed = firstFailure(values.size(), [&](std::size_t i) {
            return bitCast<std::uint64_t>(roundToSignificant(values[i], precision)) ==
                   bitCast<std::uint64_t>(roundToSignificantByText(values[i], precision));
        });
        if (failed >= 0) {
            const double value = values[static_cast<std::size_t>(failed)];
            char text[40];
            std::snprintf(text, sizeof text, "%.17g", roundToSignificantByText(value, precision));
            ADD_FAILURE() << describe(value, roundToSignificant(value, precision)) << " vs "
                          << text;
        }
    }
}
