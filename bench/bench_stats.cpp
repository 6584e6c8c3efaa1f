// Timings of the statistics core and the conversions it rests on, beside plain double sums.
#include "data/digits.h"
#include "data/text_file.h"
#include "data/work_file.h"
#include "stats/frequency_table.h"
#include "stats/r_test.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

using namespace soukan;

namespace {

// 60 pairs as a class would type them: up to 4 digits, up to 2 places.
PairSet typedPairs()
{
    std::mt19937 random(60);
    std::uniform_int_distribution<int> digits(0, 9999);
    PairSet pairs;
    pairs.n = PairSet::kMaxPairs;
    for (std::size_t k = 1; k <= PairSet::kMaxPairs; ++k) {
        pairs.x[k] = static_cast<float>(digits(random) / 100.0);
        pairs.y[k] = static_cast<float>(digits(random) / 100.0);
    }
    return pairs;
}

const PairSet kPairs = typedPairs();

void BM_computeCorrelationTest(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(computeCorrelationTest(kPairs));
}
BENCHMARK(BM_computeCorrelationTest);

// The same two passes and the one square root, on the singles' bits: what the widening costs.
void BM_baselinePlainDoubleSums(benchmark::State &state)
{
    for (auto _ : state) {
        const PairSet &p = kPairs;
        double sumX = 0.0;
        double sumY = 0.0;
        for (std::size_t k = 1; k <= static_cast<std::size_t>(p.n); ++k) {
            sumX += p.x[k];
            sumY += p.y[k];
        }
        const double meanX = sumX / p.n;
        const double meanY = sumY / p.n;
        double sxx = 0.0;
        double syy = 0.0;
        double sxy = 0.0;
        for (std::size_t k = 1; k <= static_cast<std::size_t>(p.n); ++k) {
            sxx += (p.x[k] - meanX) * (p.x[k] - meanX);
            syy += (p.y[k] - meanY) * (p.y[k] - meanY);
            sxy += (p.x[k] - meanX) * (p.y[k] - meanY);
        }
        benchmark::DoNotOptimize(sxy / std::sqrt(sxx * syy));
    }
}
BENCHMARK(BM_baselinePlainDoubleSums);

void BM_countFrequencies(benchmark::State &state)
{
    FrequencyTable table;
    for (auto _ : state) {
        countFrequencies({0, 100}, {0, 100}, kPairs, table);
        benchmark::DoNotOptimize(table);
    }
}
BENCHMARK(BM_countFrequencies);

void BM_widenSingle(benchmark::State &state)
{
    std::size_t k = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(widenSingle(kPairs.x[k]));
        k = k % PairSet::kMaxPairs + 1;
    }
}
BENCHMARK(BM_widenSingle);

void BM_formatSignificant15(benchmark::State &state)
{
    std::size_t k = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(formatSignificant(kPairs.x[k] / 3.0, kDoubleDigits));
        k = k % PairSet::kMaxPairs + 1;
    }
}
BENCHMARK(BM_formatSignificant15);

void BM_roundToSignificant15(benchmark::State &state)
{
    std::size_t k = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(roundToSignificant(kPairs.x[k] / 3.0, kDoubleDigits));
        k = k % PairSet::kMaxPairs + 1;
    }
}
BENCHMARK(BM_roundToSignificant15);

void BM_readPairs120Lines(benchmark::State &state)
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("soukan-bench-" + std::to_string(std::random_device()()));
    std::filesystem::create_directories(folder);
    const std::string path = (folder / WorkFile::name).string();
    std::vector<std::string> lines;
    for (std::size_t k = 1; k <= PairSet::kMaxPairs; ++k) {
        lines.push_back(formatSignificant(kPairs.x[k], kSingleDigits));
        lines.push_back(formatSignificant(kPairs.y[k], kSingleDigits));
    }
    if (writeTextLines(path, lines, WriteMode::Replace)) {
        state.SkipWithError("cannot write the work file");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(readPairs(path));
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_readPairs120Lines);

} // namespace

BENCHMARK_MAIN();
