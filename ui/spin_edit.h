#pragma once

#include <QWidget>

class QLineEdit;

// The question-number box: an edit field with up and down arrows, behaving
// like the classic spin edit the exam's users know (see spin_edit.cpp).
class TSpinEdit : public QWidget {
    Q_OBJECT

public:
    explicit TSpinEdit(QWidget* parent = nullptr);

    int MinValue() const;
    void SetMinValue(int minimum);
    int MaxValue() const;
    // Changes only the limit: no change event, and the current text is not re-checked.
    void SetMaxValue(int maximum);
    int Increment() const;

    // The text read as a whole number, or the minimum when it is not one.
    int Value() const;
    // Sets the text; raises Changed only when the text differs.
    void SetValue(int value);
    QString Text() const;

    QLineEdit* Editor() const;

signals:
    // After every change of the text: typed, stepped, or limited when the focus leaves.
    void Changed();

private:
    struct Private;
    Private* d_;
};
