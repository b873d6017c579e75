#pragma once

#include <QDialog>
#include <cstdint>

#include "study/mock_exam.h"

// "Proefexamen…": the format with its questions, minutes and pass mark, and
// "Starten" / "Annuleren". Says so when fewer questions exist than asked.
class TMockExamStartDialog final : public QDialog {
    Q_OBJECT

  public:
    // `plan` is what the exam will be; `asked` the number of questions the
    // format (or the settings file) asks for.
    TMockExamStartDialog(const TMockRules& plan, std::int32_t asked, QWidget* parent);

  protected:
    void showEvent(QShowEvent* event) override;
};
