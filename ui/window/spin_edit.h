#pragma once

#include <QWidget>
#include <functional>

class QAbstractButton;
class QKeyEvent;
class QLineEdit;
class QToolButton;

// The question-number box: an edit field with a small pair of up and down
// arrows at its right, behaving like the classic spin edit the exam's users
// know. Its text is free (anything may be pasted); only typed characters are
// checked, and the limits are applied when stepping and when the focus leaves.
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
    // Sets the text to the value after the limits; raises Changed only when the text differs.
    void SetValue(int value);
    QString Text() const;

    QLineEdit* Editor() const;
    QAbstractButton* UpButton() const;
    QAbstractButton* DownButton() const;

    // What a refused key does; the system beep unless replaced.
    void SetBeep(std::function<void()> beep);

  signals:
    // After every change of the text: typed, stepped, or limited when the focus leaves.
    void Changed();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    QToolButton* MakeArrow(Qt::ArrowType arrow);
    void StepBy(int delta);
    int Limited(int value) const;
    bool HandleEditorKey(QKeyEvent* event);
    void LimitTypedValue();

    QLineEdit* editor_;
    QToolButton* up_;
    QToolButton* down_;
    int minimum_ = 1;
    int maximum_ = 999;
    std::function<void()> beep_;
};
