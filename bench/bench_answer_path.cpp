// Answer to next picture in a shown window, against a bare Qt window that only
// reads a picture and shows it. Each iteration ends once the events the
// answer posted (the paint among them) are handled. Modes: plain, kept
// progress, Slim oefenen; a bank of 300 question pictures as tarvelo-pack
// writes them. Meant for a real X server:
//   bench/overview_xvfb.sh build/bench/bench_answer_path
// (the goal: each mode at most 1.5 x BM_BareQtPicture).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QBuffer>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <cstdio>
#include <memory>

#include "tests/platform/temp_dir.h"
#include "tools/bitmap_encoding.h"
#include "tools/question_picture.h"
#include "ui/window/message_boxes.h"
#include "ui/window/tarvelo_unit.h"

namespace {

constexpr int kQuestions = 300;

class TQuietBoxes final : public IMessageBoxes {
  public:
    void Inform(const QString&) override {}
    void ReportError(const QString&) override {}
};

enum class TPictureForm { AsPackedNow, Uncompressed };

// A question picture as tarvelo-pack writes it now (run-length coded), or as
// it wrote it before: 8 bits a pixel, uncompressed, which Qt's reader reads.
std::string QuestionPicture(TPictureForm form) {
    pack::TSourceQuestion question;
    question.Number = 12;
    question.Paragraphs = {
        "Een weerstand van 470 \xce\xa9 en een weerstand van 1 k\xce\xa9 staan in serie op een "
        "spanning van 12 V. Hoe groot is de spanning over de weerstand van 470 \xce\xa9?"};
    question.Answers = {{"3,8 V"}, {"8,2 V"}, {"5,6 V"}};
    const QImage picture = pack::RenderQuestionPicture(question, QImage(), pack::TPictureStyle());
    if (form == TPictureForm::AsPackedNow) return pack::EncodePaletteBitmap(picture).value_or("");
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.convertToFormat(QImage::Format_Indexed8).save(&buffer, "BMP");
    return bytes.toStdString();
}

class TBankFolder {
  public:
    explicit TBankFolder(const std::string& extra, TPictureForm form = TPictureForm::AsPackedNow)
        : cwd_(dir_.Path()) {
        std::string key;
        for (int number = 1; number <= kQuestions; ++number)
            key += std::to_string(number) + ",A\r\n";
        testing_support::WriteFile(dir_.Path() / "antwoorden.txt", key);
        const std::string picture = QuestionPicture(form);
        for (int number = 0; number <= kQuestions; ++number) {
            char name[16];
            std::snprintf(name, sizeof name, "vraag%04d.bmp", number);
            testing_support::WriteFile(dir_.Path() / name, picture);
        }
        testing_support::WriteFile(
            dir_.Path() / "Tarvelo.ini",
            "[Main]\r\nMaxvragen=" + std::to_string(kQuestions + 1) + "\r\n" + extra);
    }
    std::filesystem::path Path() const { return dir_.Path(); }

  private:
    testing_support::TTempDir dir_;
    testing_support::TCurrentDirectoryGuard cwd_;
};

void BM_BareQtPicture(benchmark::State& state) {
    const TBankFolder folder("");
    QLabel window;
    window.show();
    QApplication::processEvents();
    int number = 1;
    for (auto _ : state) {
        char name[16];
        std::snprintf(name, sizeof name, "vraag%04d.bmp", number);
        number = number % kQuestions + 1;
        window.setPixmap(QPixmap(QString::fromLatin1(name)));
        QApplication::processEvents();
    }
}
BENCHMARK(BM_BareQtPicture)->Unit(benchmark::kMicrosecond);

void Answer(benchmark::State& state, const std::string& extra,
            TPictureForm form = TPictureForm::AsPackedNow) {
    const TBankFolder folder(extra, form);
    TFormSeams seams;
    seams.Exam.Pause = [](int) {};
    seams.Boxes = std::make_shared<TQuietBoxes>();
    seams.FlashWait = [](int) {};
    seams.Beep = [] {};
    const QString data = QString::fromStdString((folder.Path() / "data").string());
    seams.DataFolder = [data] { return data; };
    auto window =
        std::make_unique<TForm1>((folder.Path() / "Tarvelo.ini").string(), std::move(seams));
    window->show();
    QApplication::processEvents();
    for (auto _ : state) {
        const std::int32_t answered = window->Exam().CurrentQuestion;
        window->Button1->click();
        QApplication::processEvents();
        // Not right any more, so the draw keeps its usual odds: with every
        // question right it would go through all its attempts each time.
        state.PauseTiming();
        window->Exam().Slot(answered).Mark = kMarkUnanswered;
        state.ResumeTiming();
    }
    window->close();
}

void BM_AnswerPlain(benchmark::State& state) { Answer(state, ""); }
void BM_AnswerKeptProgress(benchmark::State& state) {
    Answer(state, "[Extra]\r\nVoortgangBewaren=1\r\n");
}
void BM_AnswerSlimOefenen(benchmark::State& state) {
    Answer(state, "[Extra]\r\nVoortgangBewaren=1\r\nSlimOefenen=1\r\n");
}
// The plain run with the pictures the pack wrote before run-length coding.
void BM_AnswerPlainUncompressedPictures(benchmark::State& state) {
    Answer(state, "", TPictureForm::Uncompressed);
}
BENCHMARK(BM_AnswerPlain)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AnswerPlainUncompressedPictures)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AnswerKeptProgress)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AnswerSlimOefenen)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
