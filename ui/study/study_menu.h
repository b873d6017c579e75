#pragma once

#include <QObject>
#include <QPalette>
#include <QPointer>
#include <functional>
#include <memory>
#include <string>

#include "settings/extra_settings.h"
#include "study/progress_file.h"

class QAbstractButton;
class QAction;
class QWidget;
class TContextMenu;
class TExam;
class TOverviewDialog;
struct TFormControls;
struct TTopics;

namespace settings {
class TIniDocument;
}

// The study aids on the window's context menu: the overview, a round of the
// wrong questions only, the right answer shown after a mistake, and the
// marks kept between runs. Each is off until the learner turns it on.
class TStudyMenu : public QObject {
    Q_OBJECT

  public:
    struct TWays {
        // Shows question `number` as the number box does.
        std::function<void(int number)> JumpTo;
        // Asks the learner; true for yes.
        std::function<bool(const QString& question)> Confirm;
        std::function<void(const QString& text)> Inform;
        // Colours the window after the marks of this run were forgotten.
        std::function<void()> ShowMarkColour;
        // Replaces the progress file at once; and where that runs.
        TProgressFile::TWriter WriteProgress;
        TProgressWriter::TThread ProgressThread = TProgressWriter::TThread::Settled;
        // Adds the aids' own lines to the overview before it shows.
        std::function<void(TOverviewDialog& dialog)> AddToOverview;
        // The exam folder's topics, kept for the run; none without a topic file.
        std::function<const TTopics*()> Topics;
        // True while nothing may change the question on screen (a mock exam).
        std::function<bool()> QuestionHeld;
    };

    // Takes the aids' settings, read with the rest at start-up, and, when
    // progress is kept, gives the exam its store, so that the marks come back
    // at start-up. `dataFolder` is the learner's own data folder,
    // `examFolder` the canonical exam folder as the system's bytes (empty
    // when it has none: then nothing is kept).
    TStudyMenu(QWidget& window, const TFormControls& controls, TExam& exam,
               const settings::TExtraSettings& extra, std::string dataFolder,
               std::string examFolder, TWays ways);
    ~TStudyMenu() override;

    void AddTo(TContextMenu& menu);
    // For the settings file's single write at close.
    bool PutSettings(settings::TIniDocument& document) const;
    // At close, after the last marks were handed over: waits for them to be
    // written and says so when they could not be.
    void FinishProgress();
    // Another file kept beside the progress (the memory of "Slim oefenen",
    // the mock exams) could not be written: one box per run for all of them.
    void KeptFileNotWritten(const std::string& path);
    // The right answer's button turns green for the length of a flash.
    void FlashBegins();
    void FlashEnds();

    // While it holds, the aids that would change the question are greyed out.
    bool QuestionHeld() const { return ways_.QuestionHeld && ways_.QuestionHeld(); }

    QAction* OverviewAction() const { return overview_; }
    QAction* WrongOnlyAction() const { return wrongOnly_; }
    QAction* ShowRightAction() const { return showRight_; }
    QAction* KeepProgressAction() const { return keepProgress_; }
    QAction* ClearProgressAction() const { return clearProgress_; }
    // The aids' settings, shared with the aids kept beside this menu.
    settings::TExtraSettings& Extra() { return extra_; }

  signals:
    // The learner confirmed "Voortgang wissen…".
    void ProgressCleared();

  private:
    void ShowOverview();
    void SwitchWrongOnly(bool on);
    void SwitchKeepProgress(bool on);
    void KeepEarlierMarks();
    void ClearProgress();
    void ProgressWritten(bool ok);
    void ReportRestoreProblem();
    void MarkTitle(bool notSaved);
    std::unique_ptr<TProgressFile> ProgressFile();
    void SyncChecks();
    QAbstractButton* RightAnswerButton() const;

    QWidget& window_;
    const TFormControls& controls_;
    TExam& exam_;
    std::string dataFolder_;
    std::string examFolder_;
    TWays ways_;
    settings::TExtraSettings extra_;
    std::unique_ptr<TProgressFile> progress_;
    // A failed write is told once per run; the title shows it while it lasts.
    bool failureTold_ = false;
    bool finished_ = false;
    QString titleBeforeMark_;
    QPointer<QAbstractButton> greenButton_;
    QAction* overview_ = nullptr;
    QAction* wrongOnly_ = nullptr;
    QAction* showRight_ = nullptr;
    QAction* keepProgress_ = nullptr;
    QAction* clearProgress_ = nullptr;
};
