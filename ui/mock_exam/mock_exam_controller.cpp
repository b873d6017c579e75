#include "ui/mock_exam/mock_exam_controller.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <limits>
#include <optional>
#include <utility>

#include "platform/app_error.h"
#include "settings/mock_exam_settings.h"
#include "study/topics.h"
#include "ui/mock_exam/mock_exam_result_dialog.h"
#include "ui/mock_exam/mock_exam_start_dialog.h"
#include "ui/window/message_texts.h"
#include "ui/window/spin_edit.h"
#include "ui/window/tab_panel.h"
#include "ui/window/tarvelo_unit.h"

TMockExamController::TMockExamController(TForm1& form, std::function<TMockSeams()> seams)
    : QObject(&form), form_(form), seams_(std::move(seams)) {
    timer_.setInterval(kTickMs);
    connect(&timer_, &QTimer::timeout, this, &TMockExamController::Tick);
}

TMockExamController::~TMockExamController() = default;

void TMockExamController::Start() {
    if (Running()) return;
    TExam& exam = form_.Exam();
    const TMockRules format = FormatRules(exam.AntwoordenPerVraag);
    const TMockOverrides& overrides = form_.MockExamOverrides();
    // Each candidate's picture is looked for once, here; the draw takes these.
    const std::vector<std::int32_t> candidates = MockCandidates(exam);
    const TMockRules plan =
        PlanRules(format, overrides, static_cast<std::int32_t>(candidates.size()));
    if (plan.Questions == 0) {
        form_.ShowMessage(
            "Er zijn geen vragen met een antwoord en een plaatje; "
            "een proefexamen kan niet beginnen.");
        return;
    }
    // What the exam would be with questions enough, for the dialog to compare.
    const TMockRules asked = PlanRules(format, overrides, std::numeric_limits<std::int32_t>::max());
    TMockExamStartDialog dialog(plan, asked, &form_);
    if (dialog.exec() != QDialog::Accepted) return;
    Begin(plan, candidates);
}

void TMockExamController::Begin(const TMockRules& plan,
                                const std::vector<std::int32_t>& candidates) {
    mock_ = std::make_unique<TMockExam>(
        TMockExam::ForCandidates(form_.Exam(), candidates, plan, seams_(), form_.ExamTopics()));
    if (OnStarted) OnStarted(*mock_);
    EnterExamDisplay();
    timer_.start();
    ShowQuestion();
}

// The score line has room up to the options button beside it; the longest
// form of the countdown whose widest line fits there stays for the whole
// exam, and the window's title carries the long form. The number box would
// show a practice number beside the exam's question: it stays blank.
void TMockExamController::EnterExamDisplay() {
    const QFontMetrics metrics(form_.Label2->font());
    const int room = form_.Button8->x() - form_.Label2->x() - 1;
    lineForm_ = TMockLineForm::TimeOnly;
    for (const TMockLineForm form : kMockLineForms) {
        const QString widest = DisplayText(mock_->WidestScoreLine(form));
        if (metrics.boundingRect(QRect(0, 0, 4000, 100), Qt::AlignLeft, widest).width() <= room) {
            lineForm_ = form;
            break;
        }
    }
    practiceTitle_ = form_.windowTitle();
    practiceNumber_ = form_.SpinEdit1->Text();
    {
        const QSignalBlocker quiet(form_.SpinEdit1);
        form_.SpinEdit1->Editor()->clear();
    }
    form_.SpinEdit1->setEnabled(false);
    form_.TabControl1->hide();
    form_.Label1->hide();
    form_.SetWindowColour(TColour::clBtnFace);
}

// The exam's own display path, so picture, window size and number label are
// as in practice; the score line carries the countdown instead of the counters.
void TMockExamController::ShowQuestion() {
    const std::int32_t number = mock_->CurrentNumber();
    ShowCountdown();
    form_.Guarded([this, number] { form_.Exam().ShowQuestionQuietly(number); });
}

void TMockExamController::ShowCountdown() {
    const QString whole = DisplayText(mock_->ScoreLine(TMockLineForm::Long));
    form_.SetScoreLine(mock_->ScoreLine(lineForm_));
    form_.Label2->setAccessibleName(whole);
    form_.setWindowTitle(QStringLiteral("Proefexamen: ") + whole);
}

void TMockExamController::Stop() {
    if (!Running()) return;
    QMessageBox box(QMessageBox::Question, QStringLiteral("Proefexamen"),
                    QStringLiteral("Het proefexamen stoppen? De antwoorden tot nu toe tellen "
                                   "dan niet mee."),
                    QMessageBox::NoButton, &form_);
    box.setObjectName(QStringLiteral("MockExamStopBox"));
    QPushButton* stop = box.addButton(QStringLiteral("&Stoppen"), QMessageBox::AcceptRole);
    box.setDefaultButton(box.addButton(QStringLiteral("&Doorgaan"), QMessageBox::RejectRole));
    box.exec();
    // The time may have run out while the question was open.
    if (box.clickedButton() != stop || !Running()) return;
    timer_.stop();
    mock_.reset();
    LeaveExamDisplay();
    form_.Guarded([this] { form_.Exam().NextQuestion(); });
}

void TMockExamController::Answer(char letter) {
    if (!Running() || finishing_) return;
    mock_->Answer(letter);
    AfterAnswer();
}

void TMockExamController::DontKnow() {
    if (!Running() || finishing_) return;
    mock_->DontKnow();
    AfterAnswer();
}

void TMockExamController::AfterAnswer() {
    if (mock_->Finished()) return Finish();
    ShowQuestion();
}

void TMockExamController::Tick() {
    if (!Running() || finishing_) return;
    if (mock_->Tick()) return Finish();
    ShowCountdown();
}

// The marks go to practice (and to the kept progress) before the dialog, so a
// window closed or killed while it is open has still learnt them; the
// practice display comes back after it.
void TMockExamController::Finish() {
    finishing_ = true;
    timer_.stop();
    const TMockResult result = mock_->Result();
    mock_->ApplyMarks(form_.Exam());
    LeaveExamDisplay();
    TMockExamResultDialog dialog(result, &form_);
    const TTopics* topics = form_.ExamTopics();
    const std::vector<TTopicScore> scores =
        topics ? ScoresPerTopic(result, *topics) : std::vector<TTopicScore>{};
    if (topics) dialog.AddTopicRows(scores, topics->Names);
    if (OnFinished) OnFinished(mock_->Rules(), result, scores, dialog);
    dialog.exec();
    mock_.reset();
    finishing_ = false;
    const std::optional<std::int32_t> chosen = dialog.ChosenQuestion();
    form_.Guarded([this, chosen] {
        if (chosen) {
            const QSignalBlocker quiet(form_.SpinEdit1);
            form_.SpinEdit1->SetValue(*chosen);
            form_.Exam().JumpTo(*chosen);
            if (OnReview) OnReview(*chosen);
        } else {
            form_.Exam().NextQuestion();
        }
    });
}

void TMockExamController::LeaveExamDisplay() {
    form_.Label1->setVisible(form_.CheckBox2->isChecked());
    form_.Label2->setAccessibleName(QString());
    form_.setWindowTitle(practiceTitle_);
    {
        const QSignalBlocker quiet(form_.SpinEdit1);
        form_.SpinEdit1->Editor()->setText(practiceNumber_);
    }
    form_.SpinEdit1->setEnabled(true);
}
