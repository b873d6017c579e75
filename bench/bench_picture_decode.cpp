// Decoding one question picture as the window does (bitmap::ReadBitmapFile),
// as the 24-bit bitmap tarvelo-pack once wrote and in the palette form it
// writes now (run-length coded), alone and on to the pixmap the window shows. Run on the offscreen
// platform unless told otherwise:
//   build/bench/bench_picture_decode

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QPixmap>
#include <filesystem>
#include <fstream>

#include "bitmap/bitmap_file.h"
#include "tools/bitmap_encoding.h"
#include "tools/question_picture.h"

namespace fs = std::filesystem;

namespace {

// A question of the demo bank's usual size: a few lines of text, three answers.
QImage TypicalQuestion() {
    pack::TSourceQuestion question;
    question.Number = 12;
    question.Paragraphs = {
        "Een weerstand van 470 \xce\xa9 en een weerstand van 1 k\xce\xa9 staan in serie op een "
        "spanning van 12 V. Hoe groot is de spanning over de weerstand van 470 \xce\xa9?",
        "Rond af op \xc3\xa9\xc3\xa9n decimaal."};
    question.Answers = {{"3,8 V"}, {"8,2 V"}, {"5,6 V"}};
    return pack::RenderQuestionPicture(question, QImage(), pack::TPictureStyle());
}

fs::path PicturePath(const char* name) { return fs::temp_directory_path() / name; }

void WriteBoth(const QImage& picture) {
    picture.convertToFormat(QImage::Format_RGB888)
        .save(QString::fromStdString(PicturePath("tarvelo-bench-24.bmp").string()), "BMP");
    const std::string bytes = pack::EncodePaletteBitmap(picture).value_or("");
    std::ofstream(PicturePath("tarvelo-bench-8.bmp"), std::ios::binary) << bytes;
}

void Decode(benchmark::State& state, const char* name) {
    const std::string path = PicturePath(name).string();
    for (auto _ : state) benchmark::DoNotOptimize(bitmap::ReadBitmapFile(path));
    state.counters["bytes"] = static_cast<double>(fs::file_size(path));
}

// As far as the window takes it: the pixmap it shows.
void DecodeToPixmap(benchmark::State& state, const char* name) {
    const std::string path = PicturePath(name).string();
    for (auto _ : state) benchmark::DoNotOptimize(QPixmap::fromImage(bitmap::ReadBitmapFile(path)));
}

void BM_Decode24Bit(benchmark::State& state) { Decode(state, "tarvelo-bench-24.bmp"); }
void BM_PixmapOf24Bit(benchmark::State& state) { DecodeToPixmap(state, "tarvelo-bench-24.bmp"); }
void BM_PixmapOfPalette(benchmark::State& state) { DecodeToPixmap(state, "tarvelo-bench-8.bmp"); }
BENCHMARK(BM_PixmapOf24Bit)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PixmapOfPalette)->Unit(benchmark::kMicrosecond);
void BM_DecodePalette(benchmark::State& state) { Decode(state, "tarvelo-bench-8.bmp"); }
BENCHMARK(BM_Decode24Bit)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DecodePalette)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    WriteBoth(TypicalQuestion());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    fs::remove(PicturePath("tarvelo-bench-24.bmp"));
    fs::remove(PicturePath("tarvelo-bench-8.bmp"));
    return 0;
}
