#include "ui/window/spin_edit.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>
#include <algorithm>
#include <cstdint>
#include <limits>
#include <string_view>
#include <utility>

#include "platform/integer_conversion.h"

namespace {

constexpr int kArrowWidth = 15;
constexpr int kRepeatDelayMs = 400;
constexpr int kRepeatIntervalMs = 100;

enum class TKeyAction { Edit, StepUp, StepDown, Refuse, PassOn };

bool IsNumberCharacter(QChar c, const QString& decimalPoint) {
    return (c >= u'0' && c <= u'9') || c == u'+' || c == u'-' || QString(c) == decimalPoint;
}

bool IsNumberText(const QString& text, const QString& decimalPoint) {
    return std::all_of(text.begin(), text.end(),
                       [&decimalPoint](QChar c) { return IsNumberCharacter(c, decimalPoint); });
}

Qt::KeyboardModifiers ChordOf(const QKeyEvent& event) {
    return event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
}

bool IsPrintable(const QKeyEvent& event) {
    return !event.text().isEmpty() && event.text().front().isPrint();
}

// Ctrl+Alt is how AltGr arrives on some systems: its characters are typed ones.
bool IsTypedCharacter(const QKeyEvent& event) {
    const Qt::KeyboardModifiers chord = ChordOf(event);
    return IsPrintable(event) &&
           (chord == Qt::NoModifier || chord == (Qt::ControlModifier | Qt::AltModifier));
}

// Alt+letter that got this far matched no shortcut; the window may still want it.
bool IsWindowChord(const QKeyEvent& event) {
    const Qt::KeyboardModifiers chord = ChordOf(event);
    return IsPrintable(event) && (chord & (Qt::AltModifier | Qt::MetaModifier)) &&
           !(chord & Qt::ControlModifier);
}

TKeyAction ActionFor(const QKeyEvent& event, const QString& decimalPoint) {
    switch (event.key()) {
        case Qt::Key_Up:
            return TKeyAction::StepUp;
        case Qt::Key_Down:
            return TKeyAction::StepDown;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return TKeyAction::Refuse;
        default:
            break;
    }
    if (IsTypedCharacter(event))
        return IsNumberText(event.text(), decimalPoint) ? TKeyAction::Edit : TKeyAction::Refuse;
    return IsWindowChord(event) ? TKeyAction::PassOn : TKeyAction::Edit;
}

// Leaving the window or opening the context menu is not leaving the box.
bool LeavesTheBox(const QFocusEvent& event) {
    return event.reason() != Qt::ActiveWindowFocusReason && event.reason() != Qt::PopupFocusReason;
}

}  // namespace

TSpinEdit::TSpinEdit(QWidget* parent)
    : QWidget(parent),
      editor_(new QLineEdit(QStringLiteral("1"), this)),
      up_(MakeArrow(Qt::UpArrow)),
      down_(MakeArrow(Qt::DownArrow)),
      beep_([] { QApplication::beep(); }) {
    // Clicking an arrow, which takes no focus itself, passes the focus up to
    // the box and so to its editor.
    setFocusPolicy(Qt::StrongFocus);
    setFocusProxy(editor_);
    editor_->setTextMargins(0, 0, kArrowWidth, 0);
    editor_->installEventFilter(this);
    connect(editor_, &QLineEdit::textChanged, this, &TSpinEdit::Changed);
    connect(up_, &QToolButton::clicked, this, [this] { StepBy(Increment()); });
    connect(down_, &QToolButton::clicked, this, [this] { StepBy(-Increment()); });
}

// As on the classic control, a click steps when the button is let go; held
// down, it also steps after the delay and then at every interval.
QToolButton* TSpinEdit::MakeArrow(Qt::ArrowType arrow) {
    auto* button = new QToolButton(this);
    button->setArrowType(arrow);
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoRepeat(true);
    button->setAutoRepeatDelay(kRepeatDelayMs);
    button->setAutoRepeatInterval(kRepeatIntervalMs);
    return button;
}

int TSpinEdit::MinValue() const { return minimum_; }
void TSpinEdit::SetMinValue(int minimum) { minimum_ = minimum; }
int TSpinEdit::MaxValue() const { return maximum_; }
void TSpinEdit::SetMaxValue(int maximum) { maximum_ = maximum; }
int TSpinEdit::Increment() const { return 1; }

int TSpinEdit::Value() const {
    const QByteArray text = editor_->text().toLatin1();
    const std::string_view view(text.constData(), static_cast<std::size_t>(text.size()));
    return platform::TryStrToInt(view).value_or(minimum_);
}

void TSpinEdit::SetValue(int value) {
    const QString text = QString::number(Limited(value));
    if (text != editor_->text()) editor_->setText(text);
}

QString TSpinEdit::Text() const { return editor_->text(); }
QLineEdit* TSpinEdit::Editor() const { return editor_; }
QAbstractButton* TSpinEdit::UpButton() const { return up_; }
QAbstractButton* TSpinEdit::DownButton() const { return down_; }
void TSpinEdit::SetBeep(std::function<void()> beep) { beep_ = std::move(beep); }

// Equal limits mean "no limits": a key file naming only question 1 must not
// pin the box to 1.
int TSpinEdit::Limited(int value) const {
    if (minimum_ == maximum_) return value;
    if (value < minimum_) return minimum_;
    if (value > maximum_) return maximum_;
    return value;
}

// Stops at the ends of the 32-bit range instead of wrapping round.
void TSpinEdit::StepBy(int delta) {
    constexpr std::int64_t lowest = std::numeric_limits<int>::min();
    constexpr std::int64_t highest = std::numeric_limits<int>::max();
    const std::int64_t next = std::int64_t{Value()} + delta;
    SetValue(static_cast<int>(std::clamp(next, lowest, highest)));
}

void TSpinEdit::LimitTypedValue() {
    const int value = Value();
    if (Limited(value) != value) SetValue(value);
}

bool TSpinEdit::HandleEditorKey(QKeyEvent* event) {
    switch (ActionFor(*event, editor_->locale().decimalPoint())) {
        case TKeyAction::StepUp:
            StepBy(Increment());
            return true;
        case TKeyAction::StepDown:
            StepBy(-Increment());
            return true;
        case TKeyAction::Refuse:
            beep_();
            return true;
        case TKeyAction::PassOn:
            event->ignore();
            return true;
        case TKeyAction::Edit:
            break;
    }
    return false;
}

bool TSpinEdit::eventFilter(QObject* watched, QEvent* event) {
    if (watched == editor_ && event->type() == QEvent::KeyPress)
        return HandleEditorKey(static_cast<QKeyEvent*>(event));
    if (watched == editor_ && event->type() == QEvent::FocusOut &&
        LeavesTheBox(*static_cast<QFocusEvent*>(event)))
        LimitTypedValue();
    return QWidget::eventFilter(watched, event);
}

// The editor fills the box, whatever height it is given; the arrows sit inside
// its frame at the right, where the text margin keeps the text clear of them.
void TSpinEdit::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    editor_->setGeometry(rect());
    const int frame = editor_->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, editor_);
    const QRect inner = rect().adjusted(frame, frame, -frame, -frame);
    const int left = inner.right() + 1 - kArrowWidth;
    const int upHeight = inner.height() / 2;
    up_->setGeometry(left, inner.top(), kArrowWidth, upHeight);
    down_->setGeometry(left, inner.top() + upHeight, kArrowWidth, inner.height() - upHeight);
}
