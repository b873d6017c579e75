// One answer with "Voortgang bewaren" on, on a disk whose sync takes 5 ms
// (simulated in the write's seam; a laptop's disk under load, a USB stick or
// a network home take that and more), with 500 other files in the data folder.
//   BM_AnswerWritesOnTheWindowsThread: as it was: each answer writes the file
//     itself, syncs and lists the data folder for leftovers.
//   BM_AnswerHandsTheMarksToTheWriter: as it is: the answer hands the marks to
//     the store's writer thread, which writes the newest of them; leftovers
//     are looked for once per run.
// Target: the answer itself well under a millisecond. "writesPerAnswer"
// shows how many writes the disk was given.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "exam/texam.h"
#include "platform/whole_file.h"
#include "study/progress_file.h"
#include "tests/exam/null_view.h"
#include "tests/platform/temp_dir.h"

namespace {

namespace fs = std::filesystem;

constexpr auto kSlowSync = std::chrono::milliseconds(5);

void Answers(benchmark::State& state, TProgressWriter::TThread thread,
             platform::TLeftovers leftovers) {
    testing_support::TTempDir dir;
    testing_support::TCurrentDirectoryGuard cwd(dir.Path());
    std::string key;
    for (int n = 1; n <= 1000; ++n) key += std::to_string(n) + ",A\r\n";
    testing_support::WriteFile(dir.Path() / "antwoorden.txt", key);
    testing_support::WriteFile(dir.Path() / "vraag0000.bmp", "");
    const fs::path data = dir.Path() / "data";
    fs::create_directories(data);
    for (int n = 0; n < 500; ++n)
        testing_support::WriteFile(data / ("ander-" + std::to_string(n) + ".txt"), "x");

    std::int64_t writes = 0;
    TProgressFile store(
        data.string(), dir.Path().string(),
        [&](const std::string& path, std::string_view contents) {
            ++writes;
            std::this_thread::sleep_for(kSlowSync);
            return platform::ReplaceFileContents(path, contents, leftovers);
        },
        thread);
    TNullView view;
    TExam exam(view, TExamSeams{.Pause = [](int) {}});
    exam.MarksStore = &store;
    TSettings settings;
    settings.MaxVragen = 1000;
    exam.Start(settings);

    for (auto _ : state) exam.DontKnow();
    store.Flush();
    state.counters["writesPerAnswer"] =
        benchmark::Counter(static_cast<double>(writes), benchmark::Counter::kAvgIterations);
}

void BM_AnswerWritesOnTheWindowsThread(benchmark::State& state) {
    Answers(state, TProgressWriter::TThread::Caller, platform::TLeftovers::Remove);
}
BENCHMARK(BM_AnswerWritesOnTheWindowsThread)->Unit(benchmark::kMicrosecond);

void BM_AnswerHandsTheMarksToTheWriter(benchmark::State& state) {
    Answers(state, TProgressWriter::TThread::Own, platform::TLeftovers::Keep);
}
BENCHMARK(BM_AnswerHandsTheMarksToTheWriter)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
