#include "ui/study/smart_practice_menu.h"

#include <QAction>
#include <QBoxLayout>
#include <QLabel>
#include <QMenu>
#include <cmath>
#include <utility>

#include "exam/texam.h"
#include "platform/app_error.h"
#include "settings/mock_exam_settings.h"
#include "ui/mock_exam/mock_exam_result_dialog.h"
#include "ui/study/overview_dialog.h"
#include "ui/study/progress_dialog.h"
#include "ui/study/study_menu.h"
#include "ui/window/context_menu.h"
#include "ui/window/dialog_placement.h"

namespace {

QString Explanation(const TChancePlan& plan, const TChanceEstimate& estimate) {
    const QString what =
        QStringLiteral(
            "De kans dat u nu slaagt voor een proefexamen van %1 vragen (%2 goed nodig), "
            "berekend uit de kans dat u elke vraag nu goed beantwoordt, zoals uw eigen "
            "antwoorden die laten zien; een goed antwoord kan ook gegokt zijn.")
            .arg(plan.Questions)
            .arg(plan.PassMark);
    switch (WordChance(estimate).Form) {
        case TChanceForm::NotYet:
            return what + QStringLiteral(
                              " Er zijn nog te weinig vragen beantwoord om die kans "
                              "te schatten: beantwoord er minstens %1.")
                              .arg(estimate.Questions);
        case TChanceForm::Range:
        case TChanceForm::Below:
        case TChanceForm::Above:
            return what + QStringLiteral(
                              " Zekerder is het nog niet: u beantwoordde %1 van de %2 vragen, "
                              "en hoe meer antwoorden, hoe nauwkeuriger de schatting.")
                              .arg(estimate.Answered)
                              .arg(estimate.Candidates);
        case TChanceForm::Number:
            break;
    }
    return what;
}

QLabel* ChanceLabel(const std::pair<QString, QString>& texts) {
    auto* label = new QLabel(texts.first);
    label->setObjectName(QStringLiteral("PassChance"));
    label->setToolTip(texts.second);
    label->setAccessibleName(texts.first);
    label->setAccessibleDescription(texts.second);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

}  // namespace

QString FormatName(TMockFormat format) {
    return format == TMockFormat::Full ? QStringLiteral("Full-examen")
                                       : QStringLiteral("Novice-examen");
}

TSmartPracticeMenu::TSmartPracticeMenu(QWidget& window, TExam& exam, TStudyMenu& study,
                                       TMockOverrides overrides, std::string dataFolder,
                                       std::string examFolder, TWays ways)
    : QObject(&window),
      window_(window),
      exam_(exam),
      study_(study),
      overrides_(overrides),
      dataFolder_(std::move(dataFolder)),
      examFolder_(std::move(examFolder)),
      ways_(std::move(ways)),
      files_(std::make_unique<TBackgroundFiles>(
          ways_.Writer,
          [this](const std::string& path, bool ok) {
              // Told on the writer's thread; the window hears it on its own.
              QMetaObject::invokeMethod(
                  this, [this, path, ok] { Written(path, ok); }, Qt::QueuedConnection);
          },
          ways_.WriterThread)),
      post_([this](const std::string& path, std::string_view contents) {
          return files_->Post(path, contents);
      }),
      postMade_([this](const std::string& path, TKeptContents contents) {
          return files_->PostMade(path, std::move(contents));
      }) {
    // Long enough for the picture to be painted first, and for a run of quick
    // answers to be saved once.
    saveTimer_.setSingleShot(true);
    saveTimer_.setInterval(100);
    connect(&saveTimer_, &QTimer::timeout, this, [this] {
        if (practice_) practice_->SavePending();
    });
    if (!study_.Extra().VoortgangBewaren) study_.Extra().SlimOefenen = false;
    if (study_.Extra().VoortgangBewaren) SwitchKeeping(true);
}

// The window deletes this after its exam is gone; nothing here touches it.
// The kept files go first; then what they handed over is written.
TSmartPracticeMenu::~TSmartPracticeMenu() {
    practice_.reset();
    historyFile_.reset();
    files_.reset();
}

// A failed write is said once per run, together with kept progress's own;
// the next answer tries again.
void TSmartPracticeMenu::Written(const std::string& path, bool ok) {
    if (!ok) study_.KeptFileNotWritten(path);
}

void TSmartPracticeMenu::AddTo(TContextMenu& contextMenu) {
    QMenu& menu = contextMenu.Menu();
    smart_ = menu.addAction(QStringLiteral("S&lim oefenen (bewaart ook de voortgang)"));
    smart_->setObjectName(QStringLiteral("SmartPractice"));
    smart_->setCheckable(true);
    smart_->setChecked(study_.Extra().SlimOefenen);
    connect(smart_, &QAction::toggled, this, &TSmartPracticeMenu::SwitchSmart);
    progress_ =
        menu.addAction(QStringLiteral("Voo&rtgang…"), this, &TSmartPracticeMenu::ShowProgress);
    progress_->setObjectName(QStringLiteral("ProgressDialog"));
    connect(study_.KeepProgressAction(), &QAction::toggled, this,
            &TSmartPracticeMenu::SwitchKeeping);
    connect(&study_, &TStudyMenu::ProgressCleared, this, &TSmartPracticeMenu::Cleared);
    connect(&menu, &QMenu::aboutToShow, this,
            [this] { smart_->setEnabled(!study_.QuestionHeld()); });
}

// The model is kept with the marks: turned on, its file is read and it hears
// every answer; turned off, it is let go and "Slim oefenen" goes off with it.
void TSmartPracticeMenu::SwitchKeeping(bool on) {
    if (!on) {
        SittingEnds();
        exam_.Planner = nullptr;
        practice_.reset();
        history_.reset();
        historyFile_.reset();
        study_.Extra().SlimOefenen = false;
        if (smart_) {
            const QSignalBlocker quiet(smart_);
            smart_->setChecked(false);
        }
        return;
    }
    if (practice_) return;
    const TTopics* topics = ways_.Topics ? ways_.Topics() : nullptr;
    if (topics)
        topics_ = *topics;
    else
        topics_.reset();
    practice_ = std::make_unique<TSmartPractice>(exam_.Slots, dataFolder_, examFolder_, postMade_,
                                                 ways_.NowDays);
    practice_->Warn = [this](const std::string& message) {
        ways_.Inform(QString::fromStdString(message));
    };
    practice_->SaveLater = [this] { saveTimer_.start(); };
    // What an earlier switch-off handed over may still be settling.
    files_->Flush();
    Report(practice_->Load());
    practice_->ChoosesNext = study_.Extra().SlimOefenen;
    historyFile_ = std::make_unique<TMockHistoryFile>(dataFolder_, examFolder_, post_);
    exam_.Planner = practice_.get();
    // The topics spread the new questions from the first choice on.
    practice_->SetMockPlan(TMockRules{}, {}, topics_, exam_.AntwoordenPerVraag);
    if (started_) ExamStarted();
}

// Its choice would decide what comes after a mock exam's question: not then.
void TSmartPracticeMenu::SwitchSmart(bool on) {
    if (on && study_.QuestionHeld()) {
        const QSignalBlocker quiet(smart_);
        smart_->setChecked(false);
        return;
    }
    study_.Extra().SlimOefenen = on;
    if (on && !practice_) study_.KeepProgressAction()->setChecked(true);
    if (practice_) practice_->ChoosesNext = on;
}

void TSmartPracticeMenu::ExamStarted() {
    started_ = true;
    const TMockRules format = FormatRules(exam_.AntwoordenPerVraag);
    format_ = format.Format;
    if (!practice_) return;
    const std::vector<std::int32_t> candidates = MockCandidates(exam_);
    const TMockRules plan =
        PlanRules(format, overrides_, static_cast<std::int32_t>(candidates.size()));
    practice_->SetMockPlan(plan, candidates, topics_, exam_.AntwoordenPerVraag);
}

// The window may be closing: what is pending is handed over now.
void TSmartPracticeMenu::SittingEnds() {
    if (!practice_) return;
    practice_->SittingEnds();
    practice_->SavePending();
}

std::optional<std::pair<QString, QString>> TSmartPracticeMenu::ChanceTexts() const {
    if (!practice_) return std::nullopt;
    const std::optional<TChanceEstimate> estimate = practice_->PassChance();
    if (!estimate) return std::nullopt;
    return std::make_pair(
        QStringLiteral("Slagingskans %1: %2")
            .arg(FormatName(format_), QString::fromStdString(ChanceWords(*estimate))),
        Explanation(practice_->Plan(), *estimate));
}

void TSmartPracticeMenu::MockStarted(const TMockExam& mock) {
    mockPrediction_.reset();
    if (!practice_) return;
    std::vector<std::int32_t> drawn;
    for (const TMockQuestion& question : mock.Result().Questions) drawn.push_back(question.Number);
    mockPrediction_ = practice_->PredictMock(drawn);
}

// A line above the grid, and the chance in the title too, which is what a
// screen reader says first.
void TSmartPracticeMenu::AddToOverview(TOverviewDialog& dialog) {
    const auto texts = ChanceTexts();
    if (!texts) return;
    if (QBoxLayout* box = BodyLayout(dialog)) {
        box->insertWidget(0, ChanceLabel(*texts));
    }
    dialog.setWindowTitle(dialog.windowTitle() + QStringLiteral(" · ") + texts->first);
}

void TSmartPracticeMenu::MockFinished(const TMockRules& rules, const TMockResult& result,
                                      const std::vector<TTopicScore>& scores,
                                      TMockExamResultDialog& dialog) {
    if (!practice_) return;
    practice_->RecordMock(result);
    const auto when = static_cast<std::int64_t>(std::floor(ways_.NowDays() * 86400));
    std::vector<TMockRecord>& history = History();
    TMockRecord record = RecordOf(result, rules.Format, when, scores);
    record.Predicted = std::exchange(mockPrediction_, std::nullopt);
    if (!historyFile_->Append(history, record)) {
        ways_.Inform(QStringLiteral("De uitslag kon niet worden bewaard in %1.")
                         .arg(QString::fromStdString(historyFile_->Path())));
    }
    if (const auto texts = ChanceTexts()) dialog.AddNote(texts->first, texts->second);
}

std::vector<TMockRecord>& TSmartPracticeMenu::History() {
    if (!history_) {
        history_.emplace();
        Report(historyFile_->Load(*history_));
    }
    return *history_;
}

void TSmartPracticeMenu::Report(const TKeptRead& read) {
    if (!read.Message.empty()) ways_.Inform(QString::fromStdString(read.Message));
}

// "Voortgang wissen…" forgets the model and the mock exams too.
void TSmartPracticeMenu::Cleared() {
    // A write still waiting would bring a removed file back.
    files_->DiscardAll();
    bool removed = true;
    if (practice_) {
        removed = practice_->Clear() && historyFile_->Clear();
        history_.emplace();
    } else {
        TMemoryFile memory(dataFolder_, examFolder_, postMade_);
        TMockHistoryFile history(dataFolder_, examFolder_, post_);
        removed = memory.Clear() && history.Clear();
    }
    if (!removed) {
        ways_.Inform(
            QStringLiteral("Het geheugen van Slim oefenen of de uitslagen van de "
                           "proefexamens konden niet worden gewist."));
    }
}

void TSmartPracticeMenu::ShowProgress() {
    TProgressData shown;
    shown.FormatName = FormatName(format_);
    if (practice_) {
        shown.Mocks = History();
        shown.DailyChance = practice_->Model().DailyChance();
        shown.Known = practice_->KnownPerTopic();
        shown.PassMark = practice_->Plan().PassMark;
        shown.Questions = practice_->Plan().Questions;
    }
    if (topics_) shown.TopicNames = topics_->Names;
    TProgressDialog dialog(shown, &window_);
    dialog.exec();
}
