// The worst case of the random choice: every question answered right, so the
// draws run to their limit of ten per question and one more.
#include <benchmark/benchmark.h>

#include <memory>

#include "exam/texam.h"
#include "tests/exam/null_view.h"
#include "tests/platform/temp_dir.h"

namespace {

// Counts draws so the benchmark can show it measured the worst case.
class TCountingRandom : public platform::IRandomSource {
  public:
    explicit TCountingRandom(std::int64_t& draws) : draws_(draws) { real_.Seed(1); }
    void Seed(std::uint64_t seed) override { real_.Seed(seed); }
    std::int32_t Below(std::int32_t range) override {
        ++draws_;
        return real_.Below(range);
    }

  private:
    std::int64_t& draws_;
    platform::TRandomSource real_;
};

void BM_NextQuestionAllRight(benchmark::State& state) {
    testing_support::TTempDir dir;
    testing_support::TCurrentDirectoryGuard cwd(dir.Path());
    testing_support::WriteFile(dir.Path() / "vraag0000.bmp", "");
    TNullView view;
    std::int64_t draws = 0;
    TExamSeams seams;
    seams.Random = std::make_unique<TCountingRandom>(draws);
    TExam exam(view, std::move(seams));
    exam.MaxVragen = 1000;
    for (auto& slot : exam.Slots) slot = {2, 'A', kMarkRight};

    for (auto _ : state) exam.NextQuestion();
    state.counters["drawsPerCall"] =
        benchmark::Counter(static_cast<double>(draws), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_NextQuestionAllRight)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
