#pragma once

#include <QString>

// The modal boxes the window shows. Tests put a recorder in their place,
// since a real box waits for the user.
class IMessageBoxes {
  public:
    virtual ~IMessageBoxes() = default;
    // No icon, one OK button.
    virtual void Inform(const QString& text) = 0;
    // A stop icon, one OK button.
    virtual void ReportError(const QString& text) = 0;
};

class QWidget;

// A question with buttons of its own, such as "Wissen" and "Annuleren": Qt's
// own Yes and No stay English without a translation. The second button is
// the safe one, and Escape and Enter choose it. True for the first button.
bool ConfirmInDutch(QWidget* parent, const QString& question, const QString& doIt,
                    const QString& dontDoIt);

// Real boxes over the window in front (centred on the screen while there is
// none), with the application title as caption.
class TMessageBoxes final : public IMessageBoxes {
  public:
    void Inform(const QString& text) override;
    void ReportError(const QString& text) override;
};
