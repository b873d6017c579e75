#include "ui/message_boxes.h"

#include <QApplication>
#include <QMessageBox>

#include "ui/message_texts.h"

namespace {

// Without a parent the box is centred on the screen and blocks every window.
void ShowBox(QMessageBox::Icon icon, const QString& text) {
    QMessageBox box(icon, ApplicationTitle(QCoreApplication::applicationFilePath()), text,
                    QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

}  // namespace

void TMessageBoxes::Inform(const QString& text) { ShowBox(QMessageBox::NoIcon, text); }

void TMessageBoxes::ReportError(const QString& text) { ShowBox(QMessageBox::Critical, text); }
