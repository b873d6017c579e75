#include "ui/study/explanation_window.h"

#include <QGuiApplication>
#include <QHideEvent>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// Room for four short sentences without scrolling.
constexpr QSize kFirstSize(380, 200);
constexpr int kGap = 8;

QString TitleOf(int number) { return QStringLiteral("Uitleg bij vraag %1").arg(number); }

}  // namespace

TExplanationWindow::TExplanationWindow(QWidget& owner)
    : QWidget(&owner, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      owner_(owner),
      text_(new QPlainTextEdit(this)) {
    setObjectName(QStringLiteral("ExplanationWindow"));
    // The main window keeps the keyboard: the learner answers on.
    setAttribute(Qt::WA_ShowWithoutActivating);
    text_->setReadOnly(true);
    text_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    text_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    text_->setFrameShape(QFrame::NoFrame);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(kGap, kGap, kGap, kGap);
    layout->addWidget(text_);
    resize(kFirstSize);
}

void TExplanationWindow::ShowExplanation(int number, const QString& text) {
    const QString title = TitleOf(number);
    setWindowTitle(title);
    setAccessibleName(title);
    text_->setPlainText(text);
    text_->setAccessibleName(title);
    text_->setAccessibleDescription(text);
    if (!isVisible()) MoveToPlace();
    // Not every platform leaves the activation where it was.
    const bool ownerActive = owner_.isActiveWindow();
    show();
    raise();
    if (ownerActive) owner_.activateWindow();
}

std::optional<settings::TWindowPlace> TExplanationWindow::Place() const {
    if (isVisible()) return settings::TWindowPlace{x(), y(), width(), height()};
    return place_;
}

void TExplanationWindow::SetPlace(const std::optional<settings::TWindowPlace>& place) {
    place_ = place;
}

QString TExplanationWindow::Text() const { return text_->toPlainText(); }

// Escape closes it, as it closes a dialog; the text field passes it on.
void TExplanationWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TExplanationWindow::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    if (event->spontaneous()) return;
    place_ = settings::TWindowPlace{x(), y(), width(), height()};
    emit PlaceKept(*place_);
}

// A kept place on no screen any more (a monitor taken away) counts as none.
void TExplanationWindow::MoveToPlace() {
    if (place_) {
        const QRect kept(place_->Left, place_->Top, place_->Width, place_->Height);
        if (QGuiApplication::screenAt(kept.topLeft() + QPoint(kGap, kGap))) {
            move(kept.topLeft());
            resize(kept.size());
            return;
        }
    }
    const QRect beside = BesideOwner();
    move(beside.topLeft());
    resize(beside.size());
}

// To the right of the main window, or to its left where the screen ends.
QRect TExplanationWindow::BesideOwner() const {
    const QRect owner = owner_.frameGeometry();
    const QScreen* screen = owner_.screen();
    const QRect room = screen ? screen->availableGeometry() : owner.adjusted(-1000, 0, 1000, 0);
    QRect placed(QPoint(owner.right() + 1 + kGap, owner.top()), kFirstSize);
    if (placed.right() > room.right())
        placed.moveLeft(std::max(room.left(), owner.left() - kGap - kFirstSize.width()));
    if (placed.bottom() > room.bottom()) placed.moveBottom(room.bottom());
    return placed;
}
