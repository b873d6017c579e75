#include "ui/spin_edit.h"

#include <QLineEdit>

// Placeholder until the full number box lands.
struct TSpinEdit::Private {
    QLineEdit* editor = nullptr;
    int minimum = 1;
    int maximum = 999;
};

TSpinEdit::TSpinEdit(QWidget* parent) : QWidget(parent), d_(new Private) {
    d_->editor = new QLineEdit(QStringLiteral("1"), this);
    setFocusProxy(d_->editor);
}
int TSpinEdit::MinValue() const { return d_->minimum; }
void TSpinEdit::SetMinValue(int minimum) { d_->minimum = minimum; }
int TSpinEdit::MaxValue() const { return d_->maximum; }
void TSpinEdit::SetMaxValue(int maximum) { d_->maximum = maximum; }
int TSpinEdit::Increment() const { return 1; }
int TSpinEdit::Value() const {
    bool ok = false;
    const int value = d_->editor->text().toInt(&ok);
    return ok ? value : d_->minimum;
}
void TSpinEdit::SetValue(int value) {
    const QString text = QString::number(value);
    if (text == d_->editor->text()) return;
    d_->editor->setText(text);
    emit Changed();
}
QString TSpinEdit::Text() const { return d_->editor->text(); }
QLineEdit* TSpinEdit::Editor() const { return d_->editor; }
