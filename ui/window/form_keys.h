#pragma once

#include <QObject>
#include <functional>

class QAbstractButton;
class QKeyEvent;
struct TFormControls;

// The window's keyboard rules on its buttons and check boxes: digits answer on
// an answer button, Enter presses a button, and the letter A presses
// "&Afsluiten" (Alt+A is the button's own mnemonic, so it works everywhere).
class TFormKeys : public QObject {
    Q_OBJECT

  public:
    struct TActions {
        std::function<void(char letter)> Answer;
        std::function<bool()> FourAnswers;
    };

    TFormKeys(const TFormControls& controls, TActions actions, QObject* parent);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool TypeDigit(QObject* watched, const QKeyEvent& key);
    bool TypeCloseLetter(const QKeyEvent& key);
    static bool PressWithEnter(QObject* watched, const QKeyEvent& key);

    const TFormControls& controls_;
    TActions actions_;
};
