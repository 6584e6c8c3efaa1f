// Timings of the statistics kernel and the conversions it rests on, each beside a baseline of
// plain double arithmetic doing the same work; the ratios are printed after the run.
#include "data/digits.h"
#include "data/text_file.h"
#include "data/work_file.h"
#include "stats/exact_inference.h"
#include "stats/frequency_table.h"
#include "stats/pearson.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <iomanip>
#include <iostream>
#include <map>
#include <random>
#include <string>
#include <vector>

using namespace soukan;

namespace {

// 60 pairs as a class would type them: up to 4 digits, up to 2 places.
PairSet typedPairs()
{
    // The fixed seed gives the same pairs on every run with the same library, so timings can be
    // compared between runs.
    std::mt19937 random(60);
    std::uniform_int_distribution<int> digits(0, 9999);
    PairSet pairs;
    pairs.n = PairSet::kMaxPairs;
    // The pairs are numbered from 1 to n, as in all the loops here.
    for (std::size_t k = 1; k <= PairSet::kMaxPairs; ++k) {
        // Whole numbers over 100 give at most two places: 1234 becomes 12.34, rounded to the
        // nearest single. The values run from 0 to 99.99.
        pairs.x[k] = static_cast<float>(digits(random) / 100.0);
        pairs.y[k] = static_cast<float>(digits(random) / 100.0);
    }
    // As readPairs gives them: each value widened once, when the pairs are read.
    widenPairs(pairs);
    return pairs;
}

const PairSet kPairs = typedPairs();
// Both ranges cover all the generated values, so no pair is dropped for lying outside, and the
// counting has its full work to do.
const XRange kXRange{0, 100};
const YRange kYRange{0, 100};

void BM_kernel(benchmark::State &state)
{
    // The table is made once and reused, so its construction is not part of the timing.
    FrequencyTable table;
    for (auto _ : state) {
        benchmark::DoNotOptimize(computeCorrelationTest(kPairs));
        countFrequencies(kXRange, kYRange, kPairs, table);
        benchmark::DoNotOptimize(table);
    }
}
BENCHMARK(BM_kernel);

// The class of v on bounds lower[1..5] and max, as the counting tests it.
int plainClass(double v, const double *lower, double max)
{
    // A class includes its lower bound and excludes the next one. With bounds 0, 20, 40, 60, 80
    // and a maximum of 100, 19.99 is in class 1 and 20 in class 2.
    for (int i = 1; i < kClassCount; ++i) {
        if (lower[i] <= v && v < lower[i + 1])
            return i;
    }
    // The last class includes the maximum as well, so 100 is in class 5, while 100.01 and anything
    // below the first bound give 0.
    return lower[kClassCount] <= v && v <= max ? kClassCount : 0;
}

// The same two passes, one square root and the same counting, on the singles' bits and on
// unrounded bounds: what the digit rule costs.
void BM_kernel_baseline(benchmark::State &state)
{
    // Indices 1 to kClassCount are used for the classes, so the array needs more than kClassCount
    // places each way.
    std::array<std::array<int, kClassCount + 2>, kClassCount + 2> counts{};
    for (auto _ : state) {
        const PairSet &p = kPairs;
        const auto n = static_cast<std::size_t>(p.n);
        double sumX = 0.0;
        double sumY = 0.0;
        for (std::size_t k = 1; k <= n; ++k) {
            sumX += p.x[k];
            sumY += p.y[k];
        }
        // The means must be complete before the second pass, which sums squares and products of
        // deviations from them.
        const double meanX = sumX / p.n;
        const double meanY = sumY / p.n;
        double sxx = 0.0;
        double syy = 0.0;
        double sxy = 0.0;
        for (std::size_t k = 1; k <= n; ++k) {
            sxx += (p.x[k] - meanX) * (p.x[k] - meanX);
            syy += (p.y[k] - meanY) * (p.y[k] - meanY);
            sxy += (p.x[k] - meanX) * (p.y[k] - meanY);
        }
        benchmark::DoNotOptimize(sxy / std::sqrt(sxx * syy));

        // Clearing belongs to each iteration, as the counts would otherwise add up over the whole
        // run.
        counts = {};
        double xs[kClassCount + 1];
        double ys[kClassCount + 1];
        const double w = (kXRange.max - kXRange.min) / kClassCount;
        // The y range is held in singles; widening the maximum first makes the subtraction a
        // double one, as it already is for x.
        const double h = (double{kYRange.max} - kYRange.min) / kClassCount;
        for (int i = 1; i <= kClassCount; ++i) {
            xs[i] = kXRange.min + (i - 1) * w;
            ys[i] = kYRange.min + (i - 1) * h;
        }
        for (std::size_t k = 1; k <= n; ++k) {
            const int i = plainClass(p.x[k], xs, kXRange.max);
            const int j = plainClass(p.y[k], ys, kYRange.max);
            // Class 0 on either axis means the pair is outside the table and is not counted.
            if (i != 0 && j != 0)
                ++counts[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
        }
        benchmark::DoNotOptimize(counts);
    }
}
BENCHMARK(BM_kernel_baseline);

// Pearson's r alone, two passes and one square root on the singles' bits: the arithmetic of the
// designed order without the digit rule.
void BM_r_twoPass(benchmark::State &state)
{
    for (auto _ : state) {
        const PairSet &p = kPairs;
        // Handing the pairs to DoNotOptimize is meant to keep the compiler from computing r once
        // and reusing it for all iterations.
        benchmark::DoNotOptimize(p);
        const auto n = static_cast<std::size_t>(p.n);
        double sumX = 0.0;
        double sumY = 0.0;
        for (std::size_t k = 1; k <= n; ++k) {
            sumX += p.x[k];
            sumY += p.y[k];
        }
        const double meanX = sumX / p.n;
        const double meanY = sumY / p.n;
        double sxx = 0.0;
        double syy = 0.0;
        double sxy = 0.0;
        for (std::size_t k = 1; k <= n; ++k) {
            sxx += (p.x[k] - meanX) * (p.x[k] - meanX);
            syy += (p.y[k] - meanY) * (p.y[k] - meanY);
            sxy += (p.x[k] - meanX) * (p.y[k] - meanY);
        }
        benchmark::DoNotOptimize(sxy / std::sqrt(sxx * syy));
    }
}
BENCHMARK(BM_r_twoPass);

// The textbook one pass over the sums of squares and products (less exact, for scale only).
void BM_r_onePass(benchmark::State &state)
{
    for (auto _ : state) {
        const PairSet &p = kPairs;
        benchmark::DoNotOptimize(p);
        const auto n = static_cast<std::size_t>(p.n);
        // Five running sums replace the two passes, since the means are not needed until the end.
        double sx = 0, sy = 0, sxx = 0, syy = 0, sxy = 0;
        for (std::size_t k = 1; k <= n; ++k) {
            const double x = p.x[k];
            const double y = p.y[k];
            sx += x;
            sy += y;
            sxx += x * x;
            syy += y * y;
            sxy += x * y;
        }
        const double m = p.n;
        // The sums are corrected for the means afterwards. For x = 1, 2, 3 the squares give 14,
        // and 14 - 6 * 6 / 3 = 2 is the sum of the squared deviations. With large values of small
        // spread, this subtracts two nearly equal numbers and loses digits.
        benchmark::DoNotOptimize((sxy - sx * sy / m) /
                                 std::sqrt((sxx - sx * sx / m) * (syy - sy * sy / m)));
    }
}
BENCHMARK(BM_r_onePass);

void BM_computeCorrelationTest(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(computeCorrelationTest(kPairs));
}
BENCHMARK(BM_computeCorrelationTest);

void BM_countFrequencies(benchmark::State &state)
{
    FrequencyTable table;
    for (auto _ : state) {
        countFrequencies(kXRange, kYRange, kPairs, table);
        benchmark::DoNotOptimize(table);
    }
}
BENCHMARK(BM_countFrequencies);

void BM_computeExactRTest(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(computeExactRTest(kPairs));
}
BENCHMARK(BM_computeExactRTest);

// The function is a template argument, so its address is known at compile time and a short one
// such as widenBits can be inlined. The loop around it is the same for each variant, which lets
// the ratios compare the conversions.
template <double (*widen)(float)> void widenAll(benchmark::State &state)
{
    for (auto _ : state) {
        // One iteration converts all 60 x values, so the reported time is for 60 conversions, not
        // for one.
        for (std::size_t k = 1; k <= PairSet::kMaxPairs; ++k)
            benchmark::DoNotOptimize(widen(kPairs.x[k]));
    }
}

double widenBits(float value)
{
    // The plain conversion keeps the single's exact value, so 0.1f becomes 0.10000000149…, not the
    // double 0.1.
    return value;
}

// 60 values each: widened by exact scaling, by the text round trip, and bit for bit.
void BM_widenSingle(benchmark::State &state)
{
    widenAll<widenSingle>(state);
}
BENCHMARK(BM_widenSingle);

void BM_widenSingle_text(benchmark::State &state)
{
    widenAll<widenSingleByText>(state);
}
BENCHMARK(BM_widenSingle_text);

void BM_widenSingle_baseline(benchmark::State &state)
{
    widenAll<widenBits>(state);
}
BENCHMARK(BM_widenSingle_baseline);

template <double (*round)(double, int)> void roundAll(benchmark::State &state)
{
    for (auto _ : state) {
        // Dividing by 3 gives quotients that mostly have more than 15 digits, so there is
        // something to round. The division is timed too, alike in both variants.
        for (std::size_t k = 1; k <= PairSet::kMaxPairs; ++k)
            benchmark::DoNotOptimize(round(kPairs.x[k] / 3.0, kDoubleDigits));
    }
}

// 60 class-bound-like quotients rounded to 15 digits, exactly and through the text.
void BM_roundToSignificant15(benchmark::State &state)
{
    roundAll<roundToSignificant>(state);
}
BENCHMARK(BM_roundToSignificant15);

void BM_roundToSignificant15_text(benchmark::State &state)
{
    roundAll<roundToSignificantByText>(state);
}
BENCHMARK(BM_roundToSignificant15_text);

void BM_readPairs120Lines(benchmark::State &state)
{
    // The random suffix keeps two benchmark processes running at once out of each other's folder.
    // Since the library may call this function several times, each call makes a folder of its own
    // and removes it after the loop.
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("soukan-bench-" + std::to_string(std::random_device()()));
    std::filesystem::create_directories(folder);
    const std::string path = (folder / WorkFile::name).string();
    std::vector<std::string> lines;
    // The file holds one value a line, x and then y of each pair, which makes 120 lines. It is
    // written before the timed loop, so the timing covers the reading alone.
    for (std::size_t k = 1; k <= PairSet::kMaxPairs; ++k) {
        lines.push_back(formatSignificant(kPairs.x[k], kSingleDigits));
        lines.push_back(formatSignificant(kPairs.y[k], kSingleDigits));
    }
    if (writeTextLines(path, lines, WriteMode::Replace)) {
        // The benchmark must return after SkipWithError without entering the loop. RatioReporter
        // passes over a run marked this way, so no ratio is made from it.
        state.SkipWithError("cannot write the work file");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(readPairs(path));
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_readPairs120Lines);

// A line of the ratio table: the time of name is divided by that of baseline. Both must equal the
// function name of a registered benchmark, because printRatios looks them up by it and leaves the
// line out when either is not found.
struct Ratio
{
    const char *name;
    const char *baseline;
    const char *what;
};

// Absolute times vary several-fold between runs on a shared machine; ratios within one run
// do not.
constexpr Ratio kRatios[] = {
    {"BM_kernel", "BM_kernel_baseline",
     "computeCorrelationTest + countFrequencies, 60 pairs (goal <= 4)"},
    {"BM_computeCorrelationTest", "BM_r_twoPass",
     "the r-test on pairs as read, against a plain two-pass r (goal <= 1.5)"},
    {"BM_computeCorrelationTest", "BM_r_onePass", "the r-test against a plain one-pass r"},
    {"BM_computeCorrelationTest", "BM_kernel_baseline", "the r-test alone, against both"},
    {"BM_countFrequencies", "BM_kernel_baseline", "the counting alone, against both"},
    {"BM_computeExactRTest", "BM_kernel_baseline", "the exact test with its distributions"},
    {"BM_widenSingle", "BM_widenSingle_baseline", "60 widenings by exact scaling"},
    {"BM_widenSingle_text", "BM_widenSingle_baseline", "60 widenings through the text"},
    {"BM_widenSingle_text", "BM_widenSingle", "text round trip against exact scaling"},
    {"BM_roundToSignificant15_text", "BM_roundToSignificant15",
     "15-digit rounding: text against exact scaling"},
};

// Adds the collecting of CPU times to any of the library's reporters: each batch goes to Base for
// the normal output and is then noted by name. printRatios is of use after the run, when the times
// are in.
template <typename Base> class RatioReporter : public Base
{
public:
    using Run = benchmark::BenchmarkReporter::Run;

    void ReportRuns(const std::vector<Run> &runs) override
    {
        Base::ReportRuns(runs);
        for (const Run &run : runs) {
            // With repetitions the library also reports aggregates such as the mean and the
            // standard deviation. Of these the median alone is kept; a deviation stored as a time
            // would spoil the ratio.
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.error_occurred || (run.run_type == Run::RT_Aggregate && !median))
                continue;
            const std::string name = run.run_name.function_name;
            // Until a median arrives, a later single run replaces an earlier one; afterwards
            // single runs are ignored. Repetitions of 10, 11 and 14 leave 14 at first, and then
            // their median 11. A name seen for the first time starts as false in the map.
            if (median || !m_fromMedian[name])
                m_cpu[name] = run.GetAdjustedCPUTime();
            m_fromMedian[name] = m_fromMedian[name] || median;
        }
    }

    void printRatios(std::ostream &out) const
    {
        out << "\nRatios of this run (CPU time):\n" << std::fixed << std::setprecision(2);
        for (const Ratio &r : kRatios) {
            const auto ours = m_cpu.find(r.name);
            const auto base = m_cpu.find(r.baseline);
            // A benchmark filter on the command line can leave out either side, and a baseline of
            // zero cannot be divided by.
            if (ours == m_cpu.end() || base == m_cpu.end() || base->second <= 0.0)
                continue;
            // Times of 300 and 120 print as 2.50. Both sides are in the same unit, as no benchmark
            // here sets its own.
            out << std::setw(8) << ours->second / base->second << "  " << r.name << " / "
                << r.baseline << ": " << r.what << '\n';
        }
    }

private:
    std::map<std::string, double> m_cpu;
    std::map<std::string, bool> m_fromMedian;
};

} // namespace

int main(int argc, char **argv)
{
    // The format must be looked up before Initialize, which takes the flags it knows out of argv.
    bool json = false;
    for (int i = 1; i < argc; ++i)
        json = json || std::strcmp(argv[i], "--benchmark_format=json") == 0;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    // A reporter passed to RunSpecifiedBenchmarks is used in place of the one the format flag
    // would choose, so the choice is made here. For JSON the ratios go to the error stream, which
    // keeps the standard output parseable; any other format gets the console reporter.
    if (json) {
        RatioReporter<benchmark::JSONReporter> reporter;
        benchmark::RunSpecifiedBenchmarks(&reporter);
        reporter.printRatios(std::cerr);
    } else {
        RatioReporter<benchmark::ConsoleReporter> reporter;
        benchmark::RunSpecifiedBenchmarks(&reporter);
        reporter.printRatios(std::cout);
    }
    benchmark::Shutdown();
    return 0;
}
