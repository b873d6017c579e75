// Loading large answer key files: throughput, and peak memory that must not
// grow with the length of a line.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "exam/texam.h"
#include "tests/exam/null_view.h"
#include "tests/platform/temp_dir.h"

namespace {

namespace fs = std::filesystem;

constexpr int kKeyLines = 1000000;
constexpr std::size_t kHugeLineBytes = 100u * 1000 * 1000;

double PeakRssMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// "0001,A  \r\n" and so on: ten bytes a line, numbers 1 to 1000 over and over.
void WriteManyLines(const fs::path& path) {
    std::ofstream out(path, std::ios::binary);
    char line[16];
    for (int i = 0; i < kKeyLines; ++i) {
        std::snprintf(line, sizeof line, "%04d,%c  \r\n", i % 1000 + 1, 'A' + i % 4);
        out << line;
    }
}

// One line of `fillerBytes` of `fill` around the key text, written in blocks.
void WriteHugeLine(const fs::path& path, const std::string& before, char fill,
                   const std::string& after) {
    std::ofstream out(path, std::ios::binary);
    out << before;
    const std::string block(1 << 20, fill);
    for (std::size_t written = 0; written < kHugeLineBytes; written += block.size()) out << block;
    out << after << "\r\n";
}

void LoadRepeatedly(benchmark::State& state, const fs::path& path) {
    TNullView view;
    TExam exam(view);
    const double rssBefore = PeakRssMegabytes();
    for (auto _ : state) benchmark::DoNotOptimize(exam.LoadAnswerKey(path.string()));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(fs::file_size(path)));
    state.counters["peakRssMB"] = PeakRssMegabytes();
    state.counters["peakRssGrowthMB"] = PeakRssMegabytes() - rssBefore;
}

void BM_MillionKeyLines(benchmark::State& state) {
    testing_support::TTempDir dir;
    const fs::path path = dir.Path() / "antwoorden.txt";
    WriteManyLines(path);
    LoadRepeatedly(state, path);
}
BENCHMARK(BM_MillionKeyLines)->Unit(benchmark::kMillisecond);

// 100 MB of leading zeros before "12,B": the number is converted as it streams.
void BM_HugeLineInTheNumber(benchmark::State& state) {
    testing_support::TTempDir dir;
    const fs::path path = dir.Path() / "antwoorden.txt";
    WriteHugeLine(path, "", '0', "12,B");
    LoadRepeatedly(state, path);
}
BENCHMARK(BM_HugeLineInTheNumber)->Unit(benchmark::kMillisecond);

// "12,B" followed by 100 MB of text that the loader skips.
void BM_HugeLineAfterTheKey(benchmark::State& state) {
    testing_support::TTempDir dir;
    const fs::path path = dir.Path() / "antwoorden.txt";
    WriteHugeLine(path, "12,B", 'x', "");
    LoadRepeatedly(state, path);
}
BENCHMARK(BM_HugeLineAfterTheKey)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
