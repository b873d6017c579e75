#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "exam/iexam_view.h"
#include "exam/texam.h"
#include "platform/file_paths.h"
#include "settings/exam_parameters.h"
#include "study/mock_exam.h"
#include "study/progress_file.h"
#include "ui/window/form_layout.h"
#include "ui/window/message_boxes.h"

class TContextMenu;
class TFormKeys;
class TMockExamController;
class TSmartPracticeMenu;
class TStudyMenu;
class TExplanationAid;
struct TTopics;

namespace settings {
class TIniDocument;
}

// What is slow, noisy or modal in the window comes in here, so tests can run
// it instantly and see what it did.
struct TFormSeams {
    TExamSeams Exam;
    // The flash's two-second wait; it processes no events.
    std::function<void(int milliseconds)> FlashWait;
    std::function<void()> Beep;
    std::shared_ptr<IMessageBoxes> Boxes;
    // The random source and clock of each mock exam.
    std::function<TMockSeams()> MockExam;
    // The learner's own data folder, where kept progress goes.
    std::function<QString()> DataFolder;
    // A yes/no question to the learner, over `window`; true for yes.
    std::function<bool(QWidget* window, const QString& question)> Confirm;
    // How kept progress is written: the replace itself, and on which thread.
    TProgressFile::TWriter WriteProgress;
    TProgressWriter::TThread ProgressThread = TProgressWriter::TThread::Settled;
    // Days since 1970-01-01 UTC, for the memory of "Slim oefenen".
    std::function<double()> NowDays;

    TFormSeams();
};

// How a run was started, when not plainly: the file the settings are first
// read from when it is not the one the close writes (an administrator's
// defaults), and the exam folder's own parameters, which stand for this run
// only.
struct TFormStart {
    std::string ReadSettingsFrom;
    std::optional<settings::TExamParameters> ExamParameters;
};

// The program's one window. It owns the exam, shows it (IExamView) and turns
// every click, key and number-box change into an exam operation. Creating it
// reads the settings and starts the exam; closing it writes the settings.
class TForm1 final : public QWidget, public IExamView, public TFormControls {
    Q_OBJECT

  public:
    static constexpr int kFlashMs = 2000;

    explicit TForm1(std::string settingsPath, TFormSeams seams = {}, TFormStart start = {});
    ~TForm1() override;

    TExam& Exam() { return exam_; }
    // The menu of extras; each extra adds its own actions to it.
    TContextMenu& ContextMenu() { return *contextMenu_; }
    TStudyMenu& StudyMenu() { return *study_; }
    TExplanationAid& Explanations() { return *explanations_; }
    TSmartPracticeMenu& SmartPractice() { return *smart_; }
    // True once the window has closed, also when start-up closed it before
    // it was ever shown.
    bool WasClosed() const { return closed_; }
    TMockExamController& MockExam() { return *mock_; }
    // The mock exam's section of the settings file, read with the rest at
    // start-up.
    const TMockOverrides& MockExamOverrides() const { return mockOverrides_; }
    // The exam folder's topics, read at the first need and kept for the run;
    // none when the folder has no topic file or it can't be read.
    const TTopics* ExamTopics();
    // Runs the work of one event; an error is shown, never thrown on.
    void Guarded(const std::function<void()>& work);

    void LoadPicture(const std::string& path) override;
    int PictureWidth() const override;
    int PictureHeight() const override;
    void SetWindowSize(int width, int height) override;
    void SetWindowPosition(int left, int top) override;
    void ShowMessage(const std::string& text) override;
    void SetAnswerLine(const std::string& text) override;
    void SetScoreLine(const std::string& text) override;
    void SetWindowColour(TColour colour) override;
    void Flash() override;
    void ShowFourthAnswer() override;
    void SetNumberBoxMaximum(int maximum) override;
    void CloseWindow() override;

  signals:
    // Around the red of a wrong answer, for the extras that show something then.
    void FlashBegins();
    void FlashEnds();

  protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void SetUpWindow();
    void ConnectEvents();
    void ConnectOptionEvents();
    void AddExtras(const settings::TIniDocument& document);
    void FormCreate(const settings::TIniDocument& document);
    void ApplyOptions(const TSettings& settings);
    void FormClose();
    void FormResize();
    void FitOuterSize();
    TSettings CurrentSettings() const;
    bool InMockExam() const;
    // True while nothing may change the question: a mock exam runs (its own
    // answers excepted) or a flash lasts.
    bool QuestionHeld() const;
    void AnswerClick(char letter);

    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button10Click();
    void Button4Click();
    void Button6Click();
    void Button7Click();
    void Button8Click();
    void Button9Click();
    void SpinEdit1Change();
    void CheckBox1Click();
    void CheckBox2Click();
    void CheckBox3Click();

    std::string settingsPath_;
    TFormStart start_;
    // The settings file's own values, which the close writes back in place
    // of the exam folder's parameters.
    TSettings fileSettings_;
    TMockOverrides mockOverrides_;
    TFormSeams seams_;
    TExam exam_;
    TFormKeys* keys_ = nullptr;
    TContextMenu* contextMenu_ = nullptr;
    TMockExamController* mock_ = nullptr;
    TStudyMenu* study_ = nullptr;
    TExplanationAid* explanations_ = nullptr;
    TSmartPracticeMenu* smart_ = nullptr;
    QSize outerSize_;
    bool closed_ = false;
    // A wrong answer's flash is under way: input that arrives meanwhile is
    // dropped, so one press gives one answer and flashes never nest.
    bool flashing_ = false;
    std::unique_ptr<TTopics> topics_;
    bool topicsRead_ = false;
    // The question texts beside the pictures, looked for in one listing a run.
    platform::TListedFolders questionTexts_;
};
