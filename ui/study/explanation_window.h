#pragma once

#include <QWidget>
#include <optional>

#include "settings/explanation_settings.h"

class QPlainTextEdit;

// The explanation of one question, in a window of its own beside the main
// window: never part of the main window's fixed layout, never modal, and
// shown without taking the keyboard from the main window, so the next
// question comes as usual. Escape closes it; it keeps the place where it was.
class TExplanationWindow : public QWidget {
    Q_OBJECT

  public:
    explicit TExplanationWindow(QWidget& owner);

    // Shows `text` as the explanation of question `number`: at the kept
    // place, or beside the main window the first time.
    void ShowExplanation(int number, const QString& text);

    // Where it is, or was last shown; none before the first time.
    std::optional<settings::TWindowPlace> Place() const;
    void SetPlace(const std::optional<settings::TWindowPlace>& place);

    QString Text() const;

  signals:
    // It was closed or hidden at this place.
    void PlaceKept(const settings::TWindowPlace& place);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    void MoveToPlace();
    QRect BesideOwner() const;

    QWidget& owner_;
    QPlainTextEdit* text_;
    std::optional<settings::TWindowPlace> place_;
};
