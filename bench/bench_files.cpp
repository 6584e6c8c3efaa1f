// Hostile and huge files against the bounded reader: the time to a result or a message and the
// memory above the idle process, for the data layer alone and for the start-up of Form1.
#include "data/conversions.h"
#include "data/data_file.h"
#include "data/work_file.h"
#include "ui/form1.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

using namespace soukan;

namespace {

// The peak resident memory is reset before each run, so that the figure is the run's own.
long statusKib(const char *field)
{
    // Each line of the status file holds a name with its colon, some blanks, a figure and the unit
    // kB. The field is passed with its colon, so the name matches as a whole. A field that is not
    // found gives 0.
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::size_t length = std::strlen(field);
    while (std::getline(status, line)) {
        // For "VmHWM:" the length is 6, so the text from position 7 starts after the colon and the
        // tab; stol skips the remaining blanks and stops before " kB".
        if (line.compare(0, length, field) == 0)
            return std::stol(line.substr(length + 1));
    }
    return 0;
}

void resetPeak()
{
    // Writing 5 sets VmHWM back to the present resident size. The temporary stream closes at the
    // end of this statement, so the reset has happened before the caller goes on.
    std::ofstream("/proc/self/clear_refs") << "5";
}

// Writes `total` bytes made of `chunk` repeated, in pieces, so that making it costs no memory.
void writeRepeated(const std::string &path, const std::string &chunk, std::size_t total)
{
    // The piece consists of whole copies of the chunk, so the pattern runs on unbroken from one
    // write to the next. The chunk must not be empty, or the loop would never end.
    std::string piece;
    while (piece.size() < (1u << 20))
        piece += chunk;
    std::FILE *file = std::fopen(path.c_str(), "wb");
    // The last write is cut to what remains: 1,000,000,000 line feeds in pieces of 1,048,576 take
    // 953 full writes and one of 707,072 bytes.
    for (std::size_t written = 0; written < total; written += piece.size())
        std::fwrite(piece.data(), 1, std::min(piece.size(), total - written), file);
    std::fclose(file);
}

struct HostileFile
{
    const char *name;
    std::string path;
};

std::vector<HostileFile> &files()
{
    static std::vector<HostileFile> list;
    return list;
}

void makeFiles(const QString &folder)
{
    const std::string base = folder.toStdString() + "/";
    const std::size_t gb = 1000u * 1000u * 1000u;
    writeRepeated(base + "lf.txt", "\n", gb);
    // 1022 digits and the line end make 1024 bytes a line.
    writeRepeated(base + "lines1k.txt", std::string(1022, '7') + "\r\n", gb);
    writeRepeated(base + "oneline.txt", "1234567890", gb);
    std::string widest;
    // Even passes write 0.555… and odd ones 0.000…, each kMaxLineBytes characters long before its
    // line end. The 120 lines thus hold two different values in turn.
    for (int i = 0; i < 120; ++i)
        widest += "0." + std::string(kMaxLineBytes - 2, i % 2 ? '0' : '5') + "\r\n";
    writeRepeated(base + "widest.txt", widest, widest.size());
    std::string widestGrid;
    for (int i = 0; i < 120; ++i)
        widestGrid += "0." + std::string(kGridLineBytes - 2, i % 2 ? '0' : '5') + "\r\n";
    writeRepeated(base + "widest_grid.txt", widestGrid, widestGrid.size());
    // The growing file must stay the last entry, because main hands files().back() to
    // startGrowing.
    files() = {{"1GB_of_LF", base + "lf.txt"},
               {"1GB_of_1kB_lines", base + "lines1k.txt"},
               {"1GB_one_line", base + "oneline.txt"},
               {"120_lines_of_64KiB_digits", base + "widest.txt"},
               {"120_lines_of_4KiB_digits", base + "widest_grid.txt"},
               {"proc_self_pagemap", "/proc/self/pagemap"},
               {"growing", base + "growing.txt"}};
}

// A child process that appends values to the file while the benchmarks run.
pid_t startGrowing(const std::string &path)
{
    const pid_t pid = ::fork();
    // The child leaves through _exit, so it runs none of the destructors and exit handlers it
    // shares with the parent; the one of QTemporaryDir would delete the folder under the running
    // benchmarks.
    if (pid == 0) {
        std::FILE *file = std::fopen(path.c_str(), "ab");
        // 4096 lines of 6 bytes make 24,576 bytes, written about once a millisecond.
        const std::string piece = [] {
            std::string s;
            for (int i = 0; i < 4096; ++i)
                s += "12.5\r\n";
            return s;
        }();
        // About 24 MB/s, and no more than 1 GB in all.
        for (std::size_t written = 0; written < 1000u * 1000u * 1000u; written += piece.size()) {
            std::fwrite(piece.data(), 1, piece.size(), file);
            // Without the flush, data could stay in the child's buffer, and _exit would drop it.
            std::fflush(file);
            ::usleep(1000);
        }
        ::_exit(0);
    }
    // The benchmarks must not meet a missing or nearly empty file. A file not yet created has size
    // 0, so the wait also covers the time until the child has opened it; 43 pieces pass the 1 MiB
    // mark.
    while (QFile(QString::fromStdString(path)).size() < (1 << 20))
        ::usleep(1000);
    return pid;
}

template <typename Run> void measure(benchmark::State &state, Run run)
{
    // The resident size is taken before the loop and the peak after it, so the counter shows the
    // highest point of all iterations together, in units of 1024 KiB. Memory still held from
    // earlier benchmarks counts as idle.
    const long idle = statusKib("VmRSS:");
    resetPeak();
    for (auto _ : state)
        run();
    state.counters["MB_above_idle"] = static_cast<double>(statusKib("VmHWM:") - idle) / 1024.0;
}

void BM_readDataFile(benchmark::State &state, const std::string &path)
{
    measure(state, [&] { benchmark::DoNotOptimize(readDataFile(path)); });
}

void BM_readPairs(benchmark::State &state, const std::string &path)
{
    measure(state, [&] { benchmark::DoNotOptimize(readPairs(path)); });
}

// From the start of Form1 to its grid shown, or to the message box that it opens (closed at
// once); the work file is a link to the hostile file.
void BM_startUp(benchmark::State &state, const std::string &path)
{
    // QFile::link fails on a name already taken, so the link of the previous benchmark goes first.
    // The name is relative and lands in the working folder set by main.
    QFile::remove(QString::fromUtf8(WorkFile::name));
    QFile::link(QString::fromStdString(path), QString::fromUtf8(WorkFile::name));
    measure(state, [&] {
        // The timer must run before the form exists, since a modal box blocks in its own event
        // loop and nothing after it would be reached. With interval 0 it fires in that loop too,
        // and rejects the box.
        QTimer closer;
        closer.setInterval(0);
        QObject::connect(&closer, &QTimer::timeout, [] {
            if (auto *box = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
                box->reject();
        });
        closer.start();
        Form1 form([] {});
        form.show();
        QApplication::processEvents();
    });
}

void BM_parse64KiBDigits(benchmark::State &state)
{
    const std::string digits = "0." + std::string(kMaxLineBytes - 2, '3');
    for (auto _ : state)
        benchmark::DoNotOptimize(parseDataValue(digits));
}

void BM_parseAxis64KiBDigits(benchmark::State &state)
{
    // All digits stand before the point here, so the number is far beyond the double range, unlike
    // the fraction in BM_parse64KiBDigits.
    const std::string digits(kMaxLineBytes, '3');
    for (auto _ : state)
        benchmark::DoNotOptimize(parseAxisValue(digits));
}

} // namespace

int main(int argc, char **argv)
{
    // Both variables are read when QApplication is constructed, so they must be set before it.
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
    qputenv("QT_FONT_DPI", QByteArray("96"));
    QApplication application(argc, argv);
    QTemporaryDir folder;
    if (!folder.isValid() || !QDir::setCurrent(folder.path())) {
        std::cerr << "cannot make a working folder\n";
        return 1;
    }
    // The list must be filled before its last path is used and before the loop registers
    // benchmarks from it.
    makeFiles(folder.path());
    const pid_t grower = startGrowing(files().back().path);

    for (const HostileFile &file : files()) {
        const std::string name = file.name;
        benchmark::RegisterBenchmark(("readDataFile/" + name).c_str(), BM_readDataFile, file.path)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("readPairs/" + name).c_str(), BM_readPairs, file.path)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("startUp/" + name).c_str(), BM_startUp, file.path)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark("parseDataValue/64KiB_digits", BM_parse64KiBDigits)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("parseAxisValue/64KiB_digits", BM_parseAxis64KiBDigits)
        ->Unit(benchmark::kMicrosecond);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    ::kill(grower, SIGKILL);
    ::waitpid(grower, nullptr, 0);
    // The process leaves the folder before the destructor of QTemporaryDir removes it; the child
    // has been reaped by then and can write nothing more into it.
    QDir::setCurrent(QDir::tempPath());
    return 0;
}
