#include "ui/study/study_menu.h"

#include <QAbstractButton>
#include <QFile>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

#include "exam/texam.h"
#include "platform/app_error.h"
#include "study/progress_file.h"
#include "study/question_overview.h"
#include "study/topics.h"
#include "ui/study/overview_dialog.h"
#include "ui/window/context_menu.h"
#include "ui/window/form_layout.h"

namespace {

const QString kNotSavedMark = QStringLiteral(" – voortgang niet bewaard");

QString NotSavedText(const std::string& path) {
    return QStringLiteral("De voortgang kon niet worden bewaard in %1.")
        .arg(QFile::decodeName(path.c_str()));
}

}  // namespace

TStudyMenu::TStudyMenu(QWidget& window, const TFormControls& controls, TExam& exam,
                       const settings::TExtraSettings& extra, std::string dataFolder,
                       std::string examFolder, TWays ways)
    : QObject(&window),
      window_(window),
      controls_(controls),
      exam_(exam),
      dataFolder_(std::move(dataFolder)),
      examFolder_(std::move(examFolder)),
      ways_(std::move(ways)),
      extra_(extra) {
    if (!extra_.VoortgangBewaren) return;
    SwitchKeepProgress(true);
    // The exam reads the file as it starts; what was wrong with it is told
    // once the window is there.
    QTimer::singleShot(0, this, &TStudyMenu::ReportRestoreProblem);
}

// Each write's result comes from the writer's thread; it is handled on the
// window's.
std::unique_ptr<TProgressFile> TStudyMenu::ProgressFile() {
    if (examFolder_.empty()) return nullptr;
    TStudyMenu* self = this;
    return std::make_unique<TProgressFile>(
        dataFolder_, examFolder_, ways_.WriteProgress, ways_.ProgressThread, [self](bool ok) {
            QMetaObject::invokeMethod(
                self, [self, ok] { self->ProgressWritten(ok); }, Qt::QueuedConnection);
        });
}

// The window deletes this after its exam is gone; nothing here touches it.
TStudyMenu::~TStudyMenu() = default;

// Mnemonics never take the letter A: that closes the program.
void TStudyMenu::AddTo(TContextMenu& contextMenu) {
    QMenu& menu = contextMenu.Menu();
    overview_ = menu.addAction(QStringLiteral("&Overzicht…"), this, &TStudyMenu::ShowOverview);
    wrongOnly_ = menu.addAction(QStringLiteral("Alleen &foute vragen"));
    wrongOnly_->setCheckable(true);
    connect(wrongOnly_, &QAction::toggled, this, &TStudyMenu::SwitchWrongOnly);
    showRight_ = menu.addAction(QStringLiteral("&Goede antwoord tonen na een fout"));
    showRight_->setCheckable(true);
    showRight_->setChecked(extra_.GoedeAntwoordTonen);
    connect(showRight_, &QAction::toggled, this,
            [this](bool on) { extra_.GoedeAntwoordTonen = on; });
    menu.addSeparator();
    keepProgress_ = menu.addAction(QStringLiteral("&Voortgang bewaren"));
    keepProgress_->setCheckable(true);
    keepProgress_->setChecked(extra_.VoortgangBewaren);
    connect(keepProgress_, &QAction::toggled, this, &TStudyMenu::SwitchKeepProgress);
    clearProgress_ =
        menu.addAction(QStringLiteral("Voortgang &wissen…"), this, &TStudyMenu::ClearProgress);
    // The exam ends a round of wrong questions by itself.
    connect(&menu, &QMenu::aboutToShow, this, &TStudyMenu::SyncChecks);
}

bool TStudyMenu::PutSettings(settings::TIniDocument& document) const {
    return settings::PutExtraSettings(document, extra_);
}

// With a topic file, a row per topic, so the learner sees which topic to
// study next.
void TStudyMenu::ShowOverview() {
    TOverviewDialog dialog(exam_.Slots, exam_.CurrentQuestion, &window_,
                           ways_.Topics ? ways_.Topics() : nullptr);
    if (ways_.AddToOverview) ways_.AddToOverview(dialog);
    dialog.exec();
    if (dialog.ChosenNumber() && !QuestionHeld()) ways_.JumpTo(*dialog.ChosenNumber());
}

void TStudyMenu::SwitchWrongOnly(bool on) {
    if (on == exam_.AlleenFouteVragen) return;
    if (on && QuestionHeld()) return SyncChecks();
    if (on && !exam_.BeginWrongOnlyRound()) return SyncChecks();
    if (!on) exam_.AlleenFouteVragen = false;
}

// Turned on, the marks of this run are written at once, so the next start
// finds them; turned off, the file stays until it is cleared.
void TStudyMenu::SwitchKeepProgress(bool on) {
    extra_.VoortgangBewaren = on;
    if (!on) {
        exam_.MarksStore = nullptr;
        progress_.reset();
        MarkTitle(false);
        return;
    }
    if (!progress_) progress_ = ProgressFile();
    exam_.MarksStore = progress_.get();
    if (!keepProgress_) return;
    if (progress_) return KeepEarlierMarks();
    ReportRestoreProblem();
}

// Turned on during a run, the marks kept before (say, until the aid was
// turned off) join this run's where it has none, so writing loses nothing.
void TStudyMenu::KeepEarlierMarks() {
    TAnswerTable kept = exam_.Slots;
    progress_->Restore(kept);
    ReportRestoreProblem();
    for (std::size_t i = 0; i < kept.size(); ++i) {
        if (StateOf(exam_.Slots[i]) == TQuestionState::Unanswered ||
            StateOf(exam_.Slots[i]) == TQuestionState::NoKey)
            exam_.Slots[i].Mark = kept[i].Mark;
    }
    exam_.SaveMarks();
}

// Forgetting covers this run's marks too, or the next write would bring
// them back; the counters of the score line are no marks and stay.
void TStudyMenu::ClearProgress() {
    if (!ways_.Confirm(QStringLiteral("De bewaarde voortgang van deze map wissen?"))) return;
    bool cleared = true;
    if (progress_) {
        cleared = progress_->Clear();
    } else if (const std::unique_ptr<TProgressFile> file = ProgressFile()) {
        cleared = file->Clear();
    }
    ForgetMarks(exam_.Slots);
    if (ways_.ShowMarkColour) ways_.ShowMarkColour();
    emit ProgressCleared();
    if (!cleared) ways_.Inform(QStringLiteral("De bewaarde voortgang kon niet worden gewist."));
}

// Told once per run, so a full disk doesn't bring a box with every answer;
// the title says it for as long as the writes fail.
void TStudyMenu::ProgressWritten(bool ok) {
    // A result that arrives after the aid was turned off tells nothing.
    if (finished_ || !progress_) return;
    MarkTitle(!ok);
    if (ok || failureTold_) return;
    failureTold_ = true;
    ways_.Inform(NotSavedText(progress_->Path()) +
                 QStringLiteral("\n\nTarvelo probeert het bij elk antwoord opnieuw. Zolang "
                                "het niet lukt, staat \"voortgang niet bewaard\" in de titel "
                                "van het venster."));
}

void TStudyMenu::KeptFileNotWritten(const std::string& path) {
    if (finished_ || failureTold_) return;
    failureTold_ = true;
    ways_.Inform(NotSavedText(path));
}

void TStudyMenu::ReportRestoreProblem() {
    if (!progress_ && extra_.VoortgangBewaren) {
        ways_.Inform(
            QStringLiteral("De voortgang kan hier niet worden bewaard: de map van het "
                           "examen is niet te bepalen."));
        return;
    }
    if (!progress_ || progress_->Problem().empty()) return;
    ways_.Inform(QString::fromStdString(progress_->Problem()));
}

void TStudyMenu::MarkTitle(bool notSaved) {
    const bool marked = !titleBeforeMark_.isNull();
    if (notSaved == marked) return;
    if (notSaved) {
        titleBeforeMark_ = window_.windowTitle();
        window_.setWindowTitle(titleBeforeMark_ + kNotSavedMark);
    } else {
        window_.setWindowTitle(titleBeforeMark_);
        titleBeforeMark_ = QString();
    }
}

void TStudyMenu::FinishProgress() {
    if (finished_) return;
    finished_ = true;
    if (progress_ && !progress_->Flush()) ways_.Inform(NotSavedText(progress_->Path()));
}

void TStudyMenu::SyncChecks() {
    const QSignalBlocker blocker(wrongOnly_);
    wrongOnly_->setChecked(exam_.AlleenFouteVragen);
    wrongOnly_->setEnabled(!QuestionHeld());
}

void TStudyMenu::FlashBegins() {
    if (!extra_.GoedeAntwoordTonen) return;
    greenButton_ = RightAnswerButton();
    if (!greenButton_) return;
    QPalette colours = greenButton_->palette();
    colours.setColor(QPalette::Button, QColor(0, 128, 0));
    colours.setColor(QPalette::ButtonText, Qt::white);
    greenButton_->setPalette(colours);
}

// The button takes its colours from the window again.
void TStudyMenu::FlashEnds() {
    if (greenButton_) greenButton_->setPalette(QPalette());
    greenButton_ = nullptr;
}

QAbstractButton* TStudyMenu::RightAnswerButton() const {
    if (exam_.CurrentQuestion < 1 || exam_.CurrentQuestion > TExam::kSlotCount) return nullptr;
    switch (exam_.Slot(exam_.CurrentQuestion).Key) {
        case 'A':
            return controls_.Button1;
        case 'B':
            return controls_.Button2;
        case 'C':
            return controls_.Button3;
        case 'D':
            return controls_.Button10->isVisible() ? controls_.Button10 : nullptr;
        default:
            return nullptr;
    }
}
