#include "ui/window/message_boxes.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QStyle>

#include "ui/window/message_texts.h"

namespace {

// Qt places a box without a parent before the box has fitted itself to its
// text, and allows for a guessed window frame (10 by 40 pixels on X11), so
// it lands up and to the left. Once its size is final it is centred again.
class TCentredBox final : public QMessageBox {
  public:
    using QMessageBox::QMessageBox;

  protected:
    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event);
        const QScreen* shownOn = screen();
        if (event->spontaneous() || !shownOn) return;
        move(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, frameGeometry().size(),
                                 shownOn->geometry())
                 .topLeft());
    }
};

// Without a parent the box blocks every window.
void ShowBox(QMessageBox::Icon icon, const QString& text) {
    TCentredBox box(icon, ApplicationTitle(QCoreApplication::applicationFilePath()), text,
                    QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

}  // namespace

bool ConfirmInDutch(QWidget* parent, const QString& question, const QString& doIt,
                    const QString& dontDoIt) {
    QMessageBox box(QMessageBox::Question, QStringLiteral("Tarvelo"), question,
                    QMessageBox::NoButton, parent);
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
