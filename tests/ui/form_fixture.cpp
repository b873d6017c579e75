#include "tests/ui/form_fixture.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPalette>
#include <QTest>

TExamFolder::TExamFolder()
    : exam_(dir_.filePath(QStringLiteral("exam"))), previous_(QDir::currentPath()) {
    if (!QDir().mkpath(exam_) || !QDir::setCurrent(exam_)) qFatal("cannot enter the exam folder");
}

TExamFolder::~TExamFolder() { QDir::setCurrent(previous_); }

namespace {

void WriteWholeFile(const QString& path, const QByteArray& contents) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(contents) != contents.size()) {
        qFatal("cannot write %s", qPrintable(path));
    }
}

}  // namespace

void TExamFolder::WriteFile(const QString& name, const QByteArray& contents) const {
    WriteWholeFile(QDir(exam_).filePath(name), contents);
}

void TExamFolder::WriteSettings(const QByteArray& contents) const {
    WriteWholeFile(dir_.filePath(QStringLiteral("Tarvelo.ini")), contents);
}

void TExamFolder::WriteKey(const QByteArray& contents) const {
    WriteFile(QStringLiteral("antwoorden.txt"), contents);
}

void TExamFolder::WritePicture(int number, QSize size) const {
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(QColor(number * 5 % 256, 200, 200));
    const QString name = QStringLiteral("vraag%1.bmp").arg(number, 4, 10, QLatin1Char('0'));
    if (!picture.save(QDir(exam_).filePath(name), "BMP"))
        qFatal("cannot write %s", qPrintable(name));
}

void TExamFolder::WritePictures(int count, QSize size) const {
    for (int number = 0; number <= count; ++number) WritePicture(number, size);
}

QByteArray TExamFolder::ReadSettings() const {
    QFile file(dir_.filePath(QStringLiteral("Tarvelo.ini")));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

std::string TExamFolder::SettingsPath() const {
    return QFile::encodeName(dir_.filePath(QStringLiteral("Tarvelo.ini"))).toStdString();
}

void TFormUnderTest::Create(const TExamFolder& folder, bool shown) {
    Create(folder.SettingsPath(), shown);
}

void TFormUnderTest::Create(const std::string& settingsPath, bool shown, TFormStart start) {
    TFormSeams seams;
    seams.Exam.Pause = [](int) {};
    seams.Exam.ClockSeed = [] { return std::uint64_t{20240601}; };
    seams.Boxes = Boxes;
    // Kept progress goes beside the settings file, never into the user's folder.
    const QString data =
        QFileInfo(QFile::decodeName(settingsPath.c_str())).absolutePath() + "/data";
    seams.DataFolder = [data] { return data; };
    if (WriteProgress) seams.WriteProgress = WriteProgress;
    seams.ProgressThread = TProgressWriter::TThread::Caller;
    seams.Confirm = [this](QWidget*, const QString& question) {
        Questions.append(question);
        return ConfirmAnswer;
    };
    seams.Beep = [this] { ++Beeps; };
    seams.FlashWait = [this](int) {
        ColoursDuringFlashWait.push_back(Form->palette().color(QPalette::Window));
        if (DuringFlashWait) DuringFlashWait();
    };
    seams.MockExam = [this] {
        TMockSeams mock;
        mock.ClockSeed = [] { return std::uint64_t{11}; };
        mock.NowMs = [this] { return MockNowMs; };
        return mock;
    };
    Form = std::make_unique<TForm1>(settingsPath, std::move(seams), std::move(start));
    if (!shown || Form->WasClosed()) return;
    Form->show();
    QApplication::setActiveWindow(Form.get());
    if (!QTest::qWaitForWindowActive(Form.get())) qFatal("the window did not become active");
}
