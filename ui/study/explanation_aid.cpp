#include "ui/study/explanation_aid.h"

#include <QAction>
#include <QMenu>
#include <QTimer>

#include "exam/exam_folder_names.h"
#include "exam/texam.h"
#include "study/explanation.h"
#include "ui/study/explanation_window.h"
#include "ui/window/context_menu.h"

namespace {

const QString kNoExplanation = QStringLiteral("Bij deze vraag is geen uitleg.");
const QString kUnreadable = QStringLiteral("De uitleg bij deze vraag kan niet worden gelezen.");

}  // namespace

TExplanationAid::TExplanationAid(QWidget& window, const TExam& exam,
                                 settings::TExplanationSettings& settings)
    : QObject(&window), owner_(window), exam_(exam), settings_(settings) {}

void TExplanationAid::AddTo(TContextMenu& menu, QAction* after) {
    QMenu& items = menu.Menu();
    action_ = new QAction(QStringLiteral("&Uitleg na een fout"), &items);
    action_->setCheckable(true);
    action_->setChecked(settings_.UitlegNaFout);
    const QList<QAction*> actions = items.actions();
    const qsizetype next = actions.indexOf(after) + 1;
    items.insertAction(next > 0 && next < actions.size() ? actions[next] : nullptr, action_);
    connect(action_, &QAction::toggled, this, &TExplanationAid::SwitchOn);
}

void TExplanationAid::Answered(std::int32_t number) {
    if (!settings_.UitlegNaFout || number < 1 || number > TExam::kSlotCount) return;
    if (exam_.Slot(number).Mark == kMarkWrong) Missed(number);
}

// After the next question was asked to be drawn: the small read waits for it.
void TExplanationAid::Missed(std::int32_t number) {
    if (!settings_.UitlegNaFout || number < 1 || number > TExam::kSlotCount) return;
    QTimer::singleShot(0, this, [this, number] { Show(number); });
}

TExplanationWindow* TExplanationAid::Window() const { return window_; }

void TExplanationAid::KeepPlace() {
    if (window_ && window_->Place()) settings_.Place = window_->Place();
}

void TExplanationAid::Show(std::int32_t number) {
    if (!window_) {
        window_ = new TExplanationWindow(owner_);
        window_->SetPlace(settings_.Place);
        connect(window_, &TExplanationWindow::PlaceKept, this,
                [this](const settings::TWindowPlace& place) { settings_.Place = place; });
    }
    window_->ShowExplanation(number, TextOf(number));
}

QString TExplanationAid::TextOf(std::int32_t number) {
    const std::string picture =
        exam_.PictureDir + PictureFileName(FillNumber(std::to_string(number), exam_.Filler));
    const std::optional<std::string> found = folders_.Find(ExplanationPath(picture));
    if (!found) return kNoExplanation;
    const TExplanation explanation = ReadExplanation(*found);
    switch (explanation.Status) {
        case TExplanationRead::Read:
            return QString::fromStdString(explanation.Text);
        case TExplanationRead::Missing:
            return kNoExplanation;
        case TExplanationRead::Unreadable:
            return kUnreadable;
    }
    return kNoExplanation;
}

// Turned off, an open explanation goes too.
void TExplanationAid::SwitchOn(bool on) {
    settings_.UitlegNaFout = on;
    if (!on && window_) window_->close();
}
