#pragma once

#include <QDialog>
#include <cstdint>

#include "study/mock_exam.h"

// "Proefexamen…": the format with its questions, minutes and pass mark, and
// "Starten" / "Annuleren". Says so when fewer questions exist than asked, and
// that the time shrank with them.
class TMockExamStartDialog final : public QDialog {
    Q_OBJECT

  public:
    // `plan` is what the exam will be; `asked` what the format (or the
    // settings file) asks for, with questions enough.
    TMockExamStartDialog(const TMockRules& plan, const TMockRules& asked, QWidget* parent);
};
