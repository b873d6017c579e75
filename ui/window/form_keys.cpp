#include "ui/window/form_keys.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QPushButton>

#include "ui/window/form_layout.h"

namespace {

bool IsAnswerButton(const TFormControls& c, QObject* watched) {
    return watched == c.Button1 || watched == c.Button2 || watched == c.Button3 ||
           watched == c.Button10;
}

bool IsEnter(const QKeyEvent& key) {
    return key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
}

}  // namespace

TFormKeys::TFormKeys(const TFormControls& controls, TActions actions, QObject* parent)
    : QObject(parent), controls_(controls), actions_(std::move(actions)) {
    const TFormControls& c = controls_;
    QAbstractButton* const watched[] = {c.Button1,   c.Button2,   c.Button3,  c.Button4, c.Button5,
                                        c.Button6,   c.Button7,   c.Button8,  c.Button9, c.Button10,
                                        c.CheckBox1, c.CheckBox2, c.CheckBox3};
    for (QAbstractButton* button : watched) button->installEventFilter(this);
}

bool TFormKeys::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    const auto& key = static_cast<const QKeyEvent&>(*event);
    // A key held down repeats; only its first press counts.
    if (key.isAutoRepeat() && (IsAnswerButton(controls_, watched) || IsEnter(key))) return true;
    return TypeCloseLetter(key) || TypeDigit(watched, key) || PressWithEnter(watched, key);
}

// "1" to "4" answer A to D on whichever answer button has the focus.
bool TFormKeys::TypeDigit(QObject* watched, const QKeyEvent& key) {
    if (!IsAnswerButton(controls_, watched) || key.text().size() != 1) return false;
    const QChar digit = key.text().front();
    if (digit < QLatin1Char('1') || digit > QLatin1Char('4')) return false;
    if (digit == QLatin1Char('4') && !actions_.FourAnswers()) return true;
    actions_.Answer(static_cast<char>('A' + (digit.unicode() - '1')));
    return true;
}

// The letter A alone works as the mnemonic of "&Afsluiten" wherever a button
// or check box has the focus, as in a classic dialog.
bool TFormKeys::TypeCloseLetter(const QKeyEvent& key) {
    const auto chords = Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier;
    if (key.key() != Qt::Key_A || (key.modifiers() & chords)) return false;
    controls_.Button5->click();
    return true;
}

// Qt presses a plain push button with Space only; Enter presses it too here.
bool TFormKeys::PressWithEnter(QObject* watched, const QKeyEvent& key) {
    auto* button = qobject_cast<QPushButton*>(watched);
    if (!button || !IsEnter(key)) return false;
    button->click();
    return true;
}
