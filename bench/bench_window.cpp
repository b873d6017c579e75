// The work the window does on one answer, and at the start of a mock exam,
// in a folder like the demo bank: 200 question pictures of the size the
// window is laid out for, without question texts beside them.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <memory>

#include "study/mock_exam.h"
#include "tests/platform/temp_dir.h"
#include "ui/window/message_boxes.h"
#include "ui/window/tarvelo_unit.h"

namespace {

constexpr int kQuestions = 200;

class TQuietBoxes final : public IMessageBoxes {
  public:
    void Inform(const QString&) override {}
    void ReportError(const QString&) override {}
};

// An exam folder with keys A for 1..200 and their pictures, entered while it lives.
class TBankFolder {
  public:
    TBankFolder() : cwd_(dir_.Path()) {
        std::string key;
        for (int number = 1; number <= kQuestions; ++number)
            key += std::to_string(number) + ",A\r\n";
        testing_support::WriteFile(dir_.Path() / "antwoorden.txt", key);
        QImage picture(432, 196, QImage::Format_RGB888);
        picture.fill(Qt::white);
        for (int number = 0; number <= kQuestions; ++number) {
            picture.save(QStringLiteral("vraag%1.bmp").arg(number, 4, 10, QLatin1Char('0')), "BMP");
        }
        testing_support::WriteFile(
            dir_.Path() / "Tarvelo.ini",
            "[Main]\r\nMaxvragen=" + std::to_string(kQuestions + 1) + "\r\n");
    }
    std::string SettingsPath() const { return (dir_.Path() / "Tarvelo.ini").string(); }

  private:
    testing_support::TTempDir dir_;
    testing_support::TCurrentDirectoryGuard cwd_;
};

std::unique_ptr<TForm1> Window(const TBankFolder& folder) {
    TFormSeams seams;
    seams.Exam.Pause = [](int) {};
    seams.Boxes = std::make_shared<TQuietBoxes>();
    seams.FlashWait = [](int) {};
    seams.Beep = [] {};
    seams.DataFolder = [] { return QDir::tempPath(); };
    return std::make_unique<TForm1>(folder.SettingsPath(), std::move(seams));
}

// A right answer: the mark, the next question drawn, its picture read and
// described, the labels set.
void BM_AnswerWithoutQuestionTexts(benchmark::State& state) {
    const TBankFolder folder;
    const std::unique_ptr<TForm1> window = Window(folder);
    for (auto _ : state) {
        window->Exam().Slot(window->Exam().CurrentQuestion).Mark = kMarkUnanswered;
        window->Exam().Answer('A');
    }
}
BENCHMARK(BM_AnswerWithoutQuestionTexts)->Unit(benchmark::kMicrosecond);

// What "Proefexamen…" does before its dialog and after "Starten": the
// candidates (each picture looked for), the plan, the draw.
void BM_MockExamStart(benchmark::State& state) {
    const TBankFolder folder;
    const std::unique_ptr<TForm1> window = Window(folder);
    const TExam& exam = window->Exam();
    for (auto _ : state) {
        const std::vector<std::int32_t> candidates = MockCandidates(exam);
        const TMockRules plan =
            PlanRules(FormatRules(3), {}, static_cast<std::int32_t>(candidates.size()));
        TMockExam mock = TMockExam::ForCandidates(exam, candidates, plan);
        benchmark::DoNotOptimize(mock.CurrentNumber());
    }
}
BENCHMARK(BM_MockExamStart)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
