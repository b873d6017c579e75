#include "ui/mock_exam/mock_exam_result_dialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/window/dialog_placement.h"

namespace {

const QColor kRightColour(0, 160, 0);
const QColor kWrongColour(200, 0, 0);
const QColor kRightRow(200, 240, 200);
const QColor kWrongRow(250, 205, 205);

QString AnswerText(char answer) {
    return answer == 0 ? QStringLiteral("-") : QString(QLatin1Char(answer));
}

QString Verdict(const TMockQuestion& question) {
    if (question.Right()) return QStringLiteral("goed");
    return question.Answered() ? QStringLiteral("fout") : QStringLiteral("niet beantwoord");
}

QLabel* VerdictLabel(bool passed) {
    auto* label = new QLabel(passed ? QStringLiteral("Geslaagd") : QStringLiteral("Niet geslaagd"));
    label->setObjectName(QStringLiteral("Verdict"));
    QFont font = label->font();
    font.setPixelSize(32);
    font.setBold(true);
    label->setFont(font);
    QPalette colours = label->palette();
    colours.setColor(QPalette::WindowText, passed ? kRightColour : kWrongColour);
    label->setPalette(colours);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

}  // namespace

TMockExamResultDialog::TMockExamResultDialog(const TMockResult& result, QWidget* parent)
    : QDialog(parent), result_(result) {
    setObjectName(QStringLiteral("MockExamResultDialog"));
    // The verdict in the title too, so it shows in the task bar.
    setWindowTitle(result.Passed ? QStringLiteral("Uitslag proefexamen: Geslaagd")
                                 : QStringLiteral("Uitslag proefexamen: Niet geslaagd"));
    QVBoxLayout* layout = &ScrollingBody(*this);
    layout->addWidget(VerdictLabel(result.Passed));
    auto* score = new QLabel(QStringLiteral("%1 van %2 goed (nodig: %3)")
                                 .arg(result.Right)
                                 .arg(result.Total)
                                 .arg(result.PassMark));
    score->setObjectName(QStringLiteral("Score"));
    layout->addWidget(score);
    auto* time = new QLabel(QStringLiteral("Gebruikte tijd: %1")
                                .arg(QString::fromStdString(MinutesSeconds(result.UsedMs))));
    time->setObjectName(QStringLiteral("TimeUsed"));
    layout->addWidget(time);
    table_ = BuildTable();
    layout->addWidget(table_);

    // No mnemonic on A: the letter A closes the program.
    auto* buttons = new QDialogButtonBox;
    QPushButton* view =
        buttons->addButton(QStringLiteral("&Bekijken"), QDialogButtonBox::ActionRole);
    view->setObjectName(QStringLiteral("View"));
    view->setEnabled(false);
    // Never the default, not even when the focus passes it: Enter closes.
    view->setAutoDefault(false);
    QPushButton* close =
        buttons->addButton(QStringLiteral("&Sluiten"), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("Close"));
    connect(view, &QPushButton::clicked, this, &TMockExamResultDialog::ViewSelected);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(table_, &QTableWidget::itemSelectionChanged, this,
            [this, view] { view->setEnabled(!table_->selectedItems().isEmpty()); });
    connect(table_, &QTableWidget::cellDoubleClicked, this, &TMockExamResultDialog::ViewSelected);
    layout->addWidget(buttons);
    // Only a button inside the dialog can become its default.
    close->setDefault(true);
    SelectFirstMistake();
    resize(420, 480);
}

QTableWidget* TMockExamResultDialog::BuildTable() {
    auto* table = new QTableWidget(static_cast<int>(result_.Questions.size()), 4);
    table->setObjectName(QStringLiteral("Questions"));
    table->setHorizontalHeaderLabels({QStringLiteral("Vraag"), QStringLiteral("Uw antwoord"),
                                      QStringLiteral("Goede antwoord"), QStringLiteral("Uitslag")});
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    int row = 0;
    for (const TMockQuestion& question : result_.Questions) {
        const QString texts[] = {
            QString::number(question.Number), AnswerText(question.Given),
            question.Key == '#' ? QStringLiteral("elk") : AnswerText(question.Key),
            Verdict(question)};
        for (int column = 0; column < 4; ++column) {
            auto* item = new QTableWidgetItem(texts[column]);
            item->setBackground(question.Right() ? kRightRow : kWrongRow);
            table->setItem(row, column, item);
        }
        ++row;
    }
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    return table;
}

// The table starts on the first question not right, so "Bekijken" shows it at once.
void TMockExamResultDialog::SelectFirstMistake() {
    for (std::size_t row = 0; row < result_.Questions.size(); ++row) {
        if (result_.Questions[row].Right()) continue;
        table_->selectRow(static_cast<int>(row));
        table_->setFocus();
        return;
    }
}

void TMockExamResultDialog::ViewSelected() {
    const QList<QTableWidgetItem*> selected = table_->selectedItems();
    if (selected.isEmpty()) return;
    chosen_ = result_.Questions.at(static_cast<std::size_t>(selected.front()->row())).Number;
    accept();
}

void TMockExamResultDialog::AddTopicRows(const std::vector<TTopicScore>& scores,
                                         const std::map<int, std::string>& names) {
    QVBoxLayout* box = BodyLayout(*this);
    if (!box || scores.empty()) return;
    auto* topics = new QTableWidget(static_cast<int>(scores.size()), 2);
    topics->setObjectName(QStringLiteral("Topics"));
    topics->setAccessibleName(QStringLiteral("Per onderwerp"));
    topics->setHorizontalHeaderLabels({QStringLiteral("Onderwerp"), QStringLiteral("Goed")});
    topics->verticalHeader()->hide();
    topics->setEditTriggers(QAbstractItemView::NoEditTriggers);
    topics->setSelectionBehavior(QAbstractItemView::SelectRows);
    topics->setTabKeyNavigation(false);
    int row = 0;
    for (const TTopicScore& score : scores) {
        const auto name = names.find(score.Topic);
        const QString title = score.Topic == 0 ? QStringLiteral("Zonder onderwerp")
                              : name == names.end()
                                  ? QStringLiteral("Onderwerp %1").arg(score.Topic)
                                  : QStringLiteral("%1. %2")
                                        .arg(score.Topic)
                                        .arg(QString::fromStdString(name->second));
        topics->setItem(row, 0, new QTableWidgetItem(title));
        auto* right =
            new QTableWidgetItem(QStringLiteral("%1 van %2").arg(score.Right).arg(score.Asked));
        right->setBackground(score.Right == score.Asked ? kRightRow : kWrongRow);
        topics->setItem(row++, 1, right);
    }
    topics->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    topics->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    topics->setMaximumHeight(topics->horizontalHeader()->sizeHint().height() +
                             std::min(row, 6) * topics->verticalHeader()->defaultSectionSize() + 4);
    box->insertWidget(box->indexOf(table_), topics);
}

void TMockExamResultDialog::AddNote(const QString& text, const QString& description) {
    QVBoxLayout* box = BodyLayout(*this);
    if (!box) return;
    auto* note = new QLabel(text);
    note->setObjectName(QStringLiteral("PassChance"));
    note->setToolTip(description);
    note->setAccessibleDescription(description);
    box->insertWidget(box->indexOf(findChild<QLabel*>(QStringLiteral("TimeUsed"))) + 1, note);
}
