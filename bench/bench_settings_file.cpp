// Start and close with a settings file of 50 MB: the file read once, then read
// again and written. Targets: under 1 s, and peak memory growth under twice
// the file's size (see peakRssGrowthMB; `/usr/bin/time -v` gives the whole
// process's peak).
// The start alone, [Main], [Extra] and [Proefexamen]: BM_StartReadsEachSection
// reads the file for each section as the start once did (and copies it once
// more for [Extra]); BM_StartReadsOnce reads it once and hands the document
// to each section's reader, as it does now.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/whole_file.h"
#include "settings/extra_settings.h"
#include "settings/ini_document.h"
#include "settings/mock_exam_settings.h"
#include "settings/settings_file.h"
#include "settings/smart_practice_settings.h"
#include "tests/platform/temp_dir.h"

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kFileBytes = 50u * 1000 * 1000;

double PeakRssMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// [Main] with a few of its keys first, so that the close adds the others,
// then lines of other sections up to the size; written as it goes, so that
// making the file adds nothing to the peak.
void WriteShortLines(const fs::path& path) {
    std::ofstream out(path, std::ios::binary);
    out << "[Main]\r\nMaxvragen=60\r\nWachtGoed=1\r\n";
    std::size_t written = 0;
    char line[32];
    for (int i = 0; written < kFileBytes; ++i) {
        const int length = i % 1000 == 0 ? std::snprintf(line, sizeof line, "\r\n[Deel%d]\r\n", i)
                                         : std::snprintf(line, sizeof line, "k%d=%d\r\n", i, i % 7);
        out.write(line, length);
        written += static_cast<std::size_t>(length);
    }
}

// One value of 50 MB in [Main], before the program's own keys.
void WriteOneLongValue(const fs::path& path) {
    std::ofstream out(path, std::ios::binary);
    out << "[Main]\r\nNotitie=";
    const std::string block(1 << 20, 'x');
    for (std::size_t written = 0; written < kFileBytes; written += block.size()) out << block;
    out << "\r\nMaxvragen=60\r\n";
}

void StartAndClose(benchmark::State& state, void (*write)(const fs::path&)) {
    const testing_support::TTempDir dir;
    const std::string path = (dir.Path() / "Tarvelo.ini").string();
    write(path);
    const double rssBefore = PeakRssMegabytes();
    for (auto _ : state) {
        const TSettings values = settings::ReadSettingsFile(path);
        settings::WriteSettingsFile(path, values);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(fs::file_size(path)));
    state.counters["fileMB"] = static_cast<double>(fs::file_size(path)) / (1024.0 * 1024.0);
    state.counters["peakRssMB"] = PeakRssMegabytes();
    state.counters["peakRssGrowthMB"] = PeakRssMegabytes() - rssBefore;
}

void BM_ShortLines(benchmark::State& state) { StartAndClose(state, WriteShortLines); }
BENCHMARK(BM_ShortLines)->Unit(benchmark::kMillisecond);

void BM_OneLongValue(benchmark::State& state) { StartAndClose(state, WriteOneLongValue); }
BENCHMARK(BM_OneLongValue)->Unit(benchmark::kMillisecond);

void Start(benchmark::State& state, void (*write)(const fs::path&), bool once) {
    const testing_support::TTempDir dir;
    const std::string path = (dir.Path() / "Tarvelo.ini").string();
    write(path);
    for (auto _ : state) {
        if (once) {
            const settings::TIniDocument document = settings::LoadSettingsDocument(path);
            benchmark::DoNotOptimize(settings::ReadSettings(document));
            benchmark::DoNotOptimize(settings::ReadExtraSettings(document));
            benchmark::DoNotOptimize(settings::ReadMockExamSettings(document));
        } else {
            benchmark::DoNotOptimize(settings::ReadSettingsFile(path));
            const platform::TFileRead file = platform::ReadWholeFile(path);
            benchmark::DoNotOptimize(
                settings::ReadExtraSettings(settings::TIniDocument::Parse(file.contents)));
            benchmark::DoNotOptimize(
                settings::ReadMockExamSettings(settings::LoadSettingsDocument(path)));
        }
    }
}

// What the window does with its settings file from start to close: one read
// for every section's reader at the start; at the close one more read, [Main]
// and [Extra] written into it, and the file replaced.
void BM_WindowStartAndClose(benchmark::State& state) {
    const testing_support::TTempDir dir;
    const std::string path = (dir.Path() / "Tarvelo.ini").string();
    WriteShortLines(path);
    for (auto _ : state) {
        const settings::TIniDocument document = settings::LoadSettingsDocument(path);
        const TSettings values = settings::ReadSettings(document);
        settings::TExtraSettings extra = settings::ReadExtraSettings(document);
        benchmark::DoNotOptimize(settings::ReadMockExamSettings(document));
        benchmark::DoNotOptimize(settings::ReadSlimOefenen(document));
        extra.VoortgangBewaren = !extra.VoortgangBewaren;
        settings::WriteSettingsFile(path, values, [&](settings::TIniDocument& written) {
            return settings::PutExtraSettings(written, extra);
        });
    }
}
BENCHMARK(BM_WindowStartAndClose)->Unit(benchmark::kMillisecond);

void BM_StartReadsEachSection(benchmark::State& state) { Start(state, WriteShortLines, false); }
BENCHMARK(BM_StartReadsEachSection)->Unit(benchmark::kMillisecond);

void BM_StartReadsOnce(benchmark::State& state) { Start(state, WriteShortLines, true); }
BENCHMARK(BM_StartReadsOnce)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
