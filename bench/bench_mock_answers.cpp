// The mock exam as a learner takes it, in a shown window: each answer from
// the click to the next question painted, the last one to its result dialog
// on screen. Prints the median, the 95th percentile and the largest of all
// answers, per mode (plain, kept progress, Slim oefenen), over a bank of 300
// question pictures of four answers as tarvelo-pack writes them. On a real X
// server:
//   bench/overview_xvfb.sh build/bench/bench_mock_answers [EXAMS]
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <vector>

#include "tests/platform/temp_dir.h"
#include "tools/bitmap_encoding.h"
#include "tools/question_picture.h"
#include "ui/mock_exam/mock_exam_controller.h"
#include "ui/window/message_boxes.h"
#include "ui/window/tarvelo_unit.h"

namespace {

constexpr int kQuestions = 300;

class TQuietBoxes final : public IMessageBoxes {
  public:
    void Inform(const QString&) override {}
    void ReportError(const QString&) override {}
};

std::string QuestionPicture() {
    pack::TSourceQuestion question;
    question.Number = 12;
    question.Paragraphs = {
        "Een weerstand van 470 \xce\xa9 en een weerstand van 1 k\xce\xa9 staan in serie op een "
        "spanning van 12 V. Hoe groot is de spanning over de weerstand van 470 \xce\xa9?"};
    question.Answers = {{"3,8 V"}, {"8,2 V"}, {"5,6 V"}, {"4,1 V"}};
    return pack::EncodePaletteBitmap(
               pack::RenderQuestionPicture(question, QImage(), pack::TPictureStyle()))
        .value_or("");
}

// An exam folder of keys A and their pictures, entered while it lives.
class TBankFolder {
  public:
    explicit TBankFolder(const std::string& extra) : cwd_(dir_.Path()) {
        std::string key;
        for (int number = 1; number <= kQuestions; ++number)
            key += std::to_string(number) + ",A\r\n";
        testing_support::WriteFile(dir_.Path() / "antwoorden.txt", key);
        const std::string picture = QuestionPicture();
        for (int number = 0; number <= kQuestions; ++number) {
            char name[16];
            std::snprintf(name, sizeof name, "vraag%04d.bmp", number);
            testing_support::WriteFile(dir_.Path() / name, picture);
        }
        testing_support::WriteFile(dir_.Path() / "Tarvelo.ini",
                                   "[Main]\r\nMaxvragen=" + std::to_string(kQuestions + 1) +
                                       "\r\nantwoordenpervraag=4\r\n" + extra);
    }
    std::string SettingsPath() const { return (dir_.Path() / "Tarvelo.ini").string(); }
    std::string DataFolder() const { return (dir_.Path() / "data").string(); }

  private:
    testing_support::TTempDir dir_;
    testing_support::TCurrentDirectoryGuard cwd_;
};

double Percentile(std::vector<double> values, double share) {
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(share * static_cast<double>(values.size() - 1))];
}

// Accepts the start dialog and closes the result dialog as soon as each is
// on screen; the time the result dialog showed is the last answer's.
class TDialogHand : public QObject {
  public:
    TDialogHand() {
        timer_.setInterval(0);
        connect(&timer_, &QTimer::timeout, this, &TDialogHand::Look);
        timer_.start();
    }
    QElapsedTimer* Clock = nullptr;
    std::vector<double>* Times = nullptr;

  private:
    void Look() {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible()) return;
        if (dialog->objectName().contains(QStringLiteral("Result")) && Clock && Times)
            Times->push_back(static_cast<double>(Clock->nsecsElapsed()) / 1e6);
        dialog->accept();
    }
    QTimer timer_;
};

// Every answer's time; the last answers' (to the result on screen) also in `ends`.
std::vector<double> RunExams(const char* extra, int exams, std::vector<double>& ends) {
    const TBankFolder folder(extra);
    TFormSeams seams;
    seams.Exam.Pause = [](int) {};
    seams.Boxes = std::make_shared<TQuietBoxes>();
    seams.FlashWait = [](int) {};
    seams.Beep = [] {};
    const QString data = QString::fromStdString(folder.DataFolder());
    seams.DataFolder = [data] { return data; };
    TForm1 window(folder.SettingsPath(), std::move(seams));
    window.show();
    QApplication::processEvents();
    std::vector<double> times;
    QElapsedTimer clock;
    TDialogHand hand;
    hand.Clock = &clock;
    hand.Times = &ends;
    for (int exam = 0; exam < exams; ++exam) {
        window.MockExam().Start();
        QApplication::processEvents();
        while (window.MockExam().Running()) {
            clock.start();
            window.Button1->click();  // returns after the result dialog when it was the last
            if (!window.MockExam().Running()) break;
            QApplication::processEvents();
            times.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
        }
    }
    window.close();
    times.insert(times.end(), ends.begin(), ends.end());
    return times;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int exams = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    const struct {
        const char* Name;
        const char* Extra;
    } modes[] = {
        {"plain", ""},
        {"kept progress", "[Extra]\r\nVoortgangBewaren=1\r\n"},
        {"Slim oefenen", "[Extra]\r\nVoortgangBewaren=1\r\nSlimOefenen=1\r\n"},
    };
    for (const auto& mode : modes) {
        std::vector<double> ends;
        const std::vector<double> times = RunExams(mode.Extra, exams, ends);
        std::printf(
            "%-14s %3zu answers: median %6.2f ms, p95 %6.2f ms, max %7.2f ms;"
            " result on screen: max %7.2f ms\n",
            mode.Name, times.size(), Percentile(times, 0.5), Percentile(times, 0.95),
            *std::max_element(times.begin(), times.end()),
            ends.empty() ? 0.0 : *std::max_element(ends.begin(), ends.end()));
    }
    return 0;
}
