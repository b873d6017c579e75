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

// Real boxes, centred on the screen, with the application title as caption.
class TMessageBoxes final : public IMessageBoxes {
  public:
    void Inform(const QString& text) override;
    void ReportError(const QString& text) override;
};
