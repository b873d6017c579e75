// The overview as the learner opens it from the menu: built, shown, and
// timed to its first drawing. One frame is 16 ms. Offscreen (the default)
// drawing costs almost nothing; bench/overview_xvfb.sh runs the same on a
// real X server, where every child widget and every text costs its share.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <chrono>
#include <memory>
#include <optional>
#include <utility>

#include "exam/answer_slot.h"
#include "study/question_overview.h"
#include "study/topics.h"
#include "tests/platform/temp_dir.h"
#include "ui/study/overview_dialog.h"

namespace {

TAnswerTable Table(int questions) {
    TAnswerTable answers;
    answers.fill(kStartSlot);
    constexpr char kMarks[] = {kMarkUnanswered, kMarkRight, kMarkWrong, kMarkPassed};
    for (std::size_t i = 0; i < static_cast<std::size_t>(questions); ++i) {
        answers[i].Assign(std::string{static_cast<char>('A' + i % 3), kMarks[i % 4]});
    }
    return answers;
}

// An exam folder with a topic file like the demo bank's: `topics` named
// topics, the questions spread over them in runs.
class TTopicFolder {
  public:
    TTopicFolder(int questions, int topics) : cwd_(dir_.Path()) {
        testing_support::WriteFile(dir_.Path() / "antwoorden.txt", "1,A\r\n");
        if (topics == 0) return;
        std::string text = "# Onderwerpen\r\n";
        for (int topic = 1; topic <= topics; ++topic)
            text += "Onderwerp " + std::to_string(topic) + ": Eindterm " + std::to_string(topic) +
                    ", componenten en schakelingen\r\n";
        for (int question = 1; question <= questions; ++question)
            text += std::to_string(question) + "," +
                    std::to_string((question - 1) * topics / questions + 1) + "\r\n";
        testing_support::WriteFile(dir_.Path() / "onderwerpen.txt", text);
    }

  private:
    testing_support::TTempDir dir_;
    testing_support::TCurrentDirectoryGuard cwd_;
};

// Sees the grid's first paint.
class TPaintSeen : public QObject {
  public:
    bool Seen = false;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) Seen = true;
        return false;
    }
};

// What "Overzicht…" does: the dialog, with a row per topic of the topics
// the window read once for the run.
std::unique_ptr<TOverviewDialog> OpenOverview(const TAnswerTable& answers, const TTopics* topics) {
    return std::make_unique<TOverviewDialog>(answers, 1, nullptr, topics);
}

// Opens the overview and waits for the grid's first drawing; returns the
// seconds that took and the dialog's width.
std::pair<double, int> OpenAndDraw(const TAnswerTable& answers, const TTopics* topics) {
    const auto start = std::chrono::steady_clock::now();
    std::unique_ptr<TOverviewDialog> dialog = OpenOverview(answers, topics);
    TPaintSeen paint;
    dialog->Grid().installEventFilter(&paint);
    dialog->show();
    while (!paint.Seen) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    dialog->Grid().removeEventFilter(&paint);
    const int width = dialog->width();
    dialog.reset();
    QCoreApplication::processEvents();
    return {took.count(), width};
}

// From the menu's click to the grid's first drawing on screen; the closing
// is not timed. Once untimed first: in a running program the fonts and
// their glyphs are ready, the window has drawn with them.
void BM_OverviewOpenToFirstDrawing(benchmark::State& state) {
    const int questions = static_cast<int>(state.range(0));
    const int topicCount = static_cast<int>(state.range(1));
    const TAnswerTable answers = Table(questions);
    const TTopicFolder folder(questions, topicCount);
    const std::optional<TTopics> topics = ReadExamTopics();
    const TTopics* read = topics ? &*topics : nullptr;
    int width = OpenAndDraw(answers, read).second;
    for (auto _ : state) state.SetIterationTime(OpenAndDraw(answers, read).first);
    state.counters["width"] = width;
    state.SetLabel(QStringLiteral("%1 questions, %2 topics, %3; target below 16 ms")
                       .arg(questions)
                       .arg(topicCount)
                       .arg(QGuiApplication::platformName())
                       .toStdString());
}
BENCHMARK(BM_OverviewOpenToFirstDrawing)
    ->Args({200, 13})
    ->Args({1000, 0})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Only the grid: every cell painted, not just those the scroll area shows.
void BM_OverviewGridPaintAll(benchmark::State& state) {
    const TAnswerTable answers = Table(1000);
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
