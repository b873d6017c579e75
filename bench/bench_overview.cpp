// The overview of a full answer table: 1000 questions, every state among
// them, built and painted as the learner opens it. One frame is 16 ms.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include "exam/answer_slot.h"
#include "ui/overview_dialog.h"

namespace {

TAnswerTable FullTable() {
    TAnswerTable answers;
    answers.fill(kStartSlot);
    constexpr char kMarks[] = {kMarkUnanswered, kMarkRight, kMarkWrong, kMarkPassed};
    for (std::size_t i = 0; i < answers.size(); ++i) {
        answers[i].Assign(std::string{static_cast<char>('A' + i % 3), kMarks[i % 4]});
    }
    return answers;
}

void BM_OverviewBuildAndPaint(benchmark::State& state) {
    const TAnswerTable answers = FullTable();
    for (auto _ : state) {
        TOverviewDialog dialog(answers, 500, nullptr);
        dialog.adjustSize();
        QImage frame(dialog.size(), QImage::Format_ARGB32_Premultiplied);
        dialog.render(&frame);
        benchmark::DoNotOptimize(frame.constBits());
    }
    state.SetLabel("1000 questions; target below 16 ms");
}
BENCHMARK(BM_OverviewBuildAndPaint)->Unit(benchmark::kMillisecond);

// Only the grid: every cell painted, not just those the scroll area shows.
void BM_OverviewGridPaintAll(benchmark::State& state) {
    const TAnswerTable answers = FullTable();
    TOverviewGrid grid(answers, 1000, 1, nullptr);
    QImage frame(grid.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        grid.render(&frame);
        benchmark::DoNotOptimize(frame.constBits());
    }
}
BENCHMARK(BM_OverviewGridPaintAll)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
