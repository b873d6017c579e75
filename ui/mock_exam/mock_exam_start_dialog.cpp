#include "ui/mock_exam/mock_exam_start_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "ui/window/dialog_placement.h"

namespace {

QLabel* Value(const QString& text, const char* name) {
    auto* label = new QLabel(text);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

}  // namespace

TMockExamStartDialog::TMockExamStartDialog(const TMockRules& plan, const TMockRules& asked,
                                           QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("MockExamStartDialog"));
    setWindowTitle(QStringLiteral("Proefexamen"));
    auto* values = new QFormLayout;
    const bool full = plan.Format == TMockFormat::Full;
    values->addRow(QStringLiteral("Examen:"),
                   Value(full ? QStringLiteral("Full (4 antwoorden per vraag)")
                              : QStringLiteral("Novice (3 antwoorden per vraag)"),
                         "Format"));
    values->addRow(QStringLiteral("Vragen:"), Value(QString::number(plan.Questions), "Questions"));
    values->addRow(QStringLiteral("Minuten:"), Value(QString::number(plan.Minutes), "Minutes"));
    values->addRow(QStringLiteral("Geslaagd bij:"),
                   Value(QStringLiteral("%1 goed").arg(plan.PassMark), "PassMark"));

    QVBoxLayout* layout = &ScrollingBody(*this);
    layout->addLayout(values);
    if (plan.Questions < asked.Questions) {
        auto* fewer = Value(QStringLiteral("Er zijn maar %1 vragen met een antwoord en een "
                                           "plaatje (gevraagd: %2); ze worden allemaal gebruikt. "
                                           "De tijd gaat naar verhouding mee: %3 minuten "
                                           "(%4 × %1 / %2, naar boven afgerond).")
                                .arg(plan.Questions)
                                .arg(asked.Questions)
                                .arg(plan.Minutes)
                                .arg(asked.Minutes),
                            "Fewer");
        fewer->setWordWrap(true);
        layout->addWidget(fewer);
    }
    layout->addWidget(
        new QLabel(QStringLiteral("Tijdens het examen is er geen hulp; "
                                  "de uitslag volgt aan het eind.")));
    // No mnemonic on A: the letter A closes the program.
    auto* buttons = new QDialogButtonBox;
    QPushButton* start =
        buttons->addButton(QStringLiteral("&Starten"), QDialogButtonBox::AcceptRole);
    start->setObjectName(QStringLiteral("Start"));
    start->setDefault(true);
    buttons->addButton(QStringLiteral("A&nnuleren"), QDialogButtonBox::RejectRole)
        ->setObjectName(QStringLiteral("Cancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}
