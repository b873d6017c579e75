#include "ui/window/message_boxes.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QStyle>

#include "ui/window/dialog_placement.h"
#include "ui/window/message_texts.h"

namespace {

// Qt places a box before the box has fitted itself to its text, and allows
// for a guessed window frame, so it lands up and to the left. Once its size
// is final it is placed again: over the window it speaks of, as the other
// dialogs are, or centred on the screen while there is no window yet (a
// failed start).
class TPlacedBox final : public QMessageBox {
  public:
    TPlacedBox(Icon icon, const QString& title, const QString& text, StandardButtons buttons,
               QWidget* parent, const QWidget* over)
        : QMessageBox(icon, title, text, buttons, parent), over_(over) {}

  protected:
    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event);
        if (event->spontaneous()) return;
        if (over_) return PlaceDialogOver(*this, over_);
        const QScreen* shownOn = screen();
        if (!shownOn) return;
        move(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, frameGeometry().size(),
                                 shownOn->geometry())
                 .topLeft());
    }

  private:
    const QWidget* over_;
};

// The program's window when it is on screen and in front.
const QWidget* ShownWindow() {
    const QWidget* active = QApplication::activeWindow();
    return active && active->isVisible() ? active : nullptr;
}

// Without a parent the box blocks every window.
void ShowBox(QMessageBox::Icon icon, const QString& text) {
    TPlacedBox box(icon, ApplicationTitle(QCoreApplication::applicationFilePath()), text,
                   QMessageBox::Ok, nullptr, ShownWindow());
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

}  // namespace

bool ConfirmInDutch(QWidget* parent, const QString& question, const QString& doIt,
                    const QString& dontDoIt) {
    TPlacedBox box(QMessageBox::Question, QStringLiteral("Tarvelo"), question,
                   QMessageBox::NoButton, parent, parent ? parent->window() : ShownWindow());
    box.setTextFormat(Qt::PlainText);
    QPushButton* yes = box.addButton(doIt, QMessageBox::AcceptRole);
    QPushButton* no = box.addButton(dontDoIt, QMessageBox::RejectRole);
    box.setDefaultButton(no);
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes;
}

void TMessageBoxes::Inform(const QString& text) { ShowBox(QMessageBox::NoIcon, text); }

void TMessageBoxes::ReportError(const QString& text) { ShowBox(QMessageBox::Critical, text); }
