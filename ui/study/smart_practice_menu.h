#pragma once

#include <QObject>
#include <QTimer>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "settings/mock_exam_settings.h"
#include "study/background_files.h"
#include "study/mock_history.h"
#include "study/smart_practice.h"
#include "study/topics.h"

class QAction;
class QWidget;
class TContextMenu;
class TExam;
class TMockExamResultDialog;
class TOverviewDialog;
class TStudyMenu;

// "Slim oefenen" and "Voortgang…" on the window's context menu. While
// progress is kept ("Voortgang bewaren"), the memory model hears every
// answer and finished mock exams are remembered; "Slim oefenen" (which turns
// progress keeping on) lets the model choose the next question. The chance
// of passing goes into the overview's head and the mock exam's result.
class TSmartPracticeMenu : public QObject {
    Q_OBJECT

  public:
    struct TWays {
        std::function<void(const QString& text)> Inform;
        // Days (real numbers) since 1970-01-01 UTC.
        std::function<double()> NowDays;
        // Replaces a file's contents at once, as kept progress does; the
        // menu runs it on a thread of its own (or, for tests, in the caller).
        TKeptWriter Writer;
        TProgressWriter::TThread WriterThread = TProgressWriter::TThread::Settled;
        // The exam folder's topics as the window read them once; none without.
        std::function<const TTopics*()> Topics;
    };

    // Reads nothing unless progress is kept (`study`'s settings say so).
    // `overrides` is the [Proefexamen] section read at start-up.
    TSmartPracticeMenu(QWidget& window, TExam& exam, TStudyMenu& study, TMockOverrides overrides,
                       std::string dataFolder, std::string examFolder, TWays ways);
    ~TSmartPracticeMenu() override;

    void AddTo(TContextMenu& menu);
    // Once the exam has read its key: the mock format the chance is for.
    void ExamStarted();
    void AddToOverview(TOverviewDialog& dialog);
    // A mock exam's questions are drawn: what is predicted for them is kept
    // for its record.
    void MockStarted(const TMockExam& mock);
    // A finished mock exam: its answers teach the model, it joins the history
    // with what was predicted, and the result dialog gets the chance of passing.
    void MockFinished(const TMockRules& rules, const TMockResult& result,
                      const std::vector<TTopicScore>& scores, TMockExamResultDialog& dialog);

    QAction* SmartAction() const { return smart_; }
    QAction* ProgressAction() const { return progress_; }
    const TSmartPractice* Practice() const { return practice_.get(); }

    // The end of a sitting (the window closes, or progress keeping goes off):
    // the chance of passing then is the day's point of the chart.
    void SittingEnds();

    // "Slagingskans Novice-examen: 64 %" (or a range, or "nog niet te
    // schatten (…)") and its explanation; none without data. Works the chance
    // out: only when it is shown.
    std::optional<std::pair<QString, QString>> ChanceTexts() const;

  private:
    void SwitchKeeping(bool on);
    void SwitchSmart(bool on);
    void Cleared();
    void ShowProgress();
    std::vector<TMockRecord>& History();
    void Report(const TKeptRead& read);
    void Written(const std::string& path, bool ok);

    QWidget& window_;
    TExam& exam_;
    TStudyMenu& study_;
    TMockOverrides overrides_;
    std::string dataFolder_;
    std::string examFolder_;
    TWays ways_;
    // Before the kept files, so it outlives them and writes what they left.
    std::unique_ptr<TBackgroundFiles> files_;
    TKeptWriter post_;
    TKeptPoster postMade_;
    std::optional<TTopics> topics_;
    std::unique_ptr<TSmartPractice> practice_;
    std::unique_ptr<TMockHistoryFile> historyFile_;
    std::optional<std::vector<TMockRecord>> history_;
    std::optional<TMockPrediction> mockPrediction_;
    // Saves what the answers changed once the next picture is on screen.
    QTimer saveTimer_;
    TMockFormat format_ = TMockFormat::Novice;
    bool started_ = false;
    QAction* smart_ = nullptr;
    QAction* progress_ = nullptr;
};

// "Novice-examen" or "Full-examen".
QString FormatName(TMockFormat format);
