#include "ui/start/exam_chooser.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "settings/recent_exams.h"
#include "study/mock_exam.h"
#include "ui/window/dialog_placement.h"

namespace {

// Each line keeps its folder, as the system's bytes: a name that is not
// UTF-8 (Latin-1 "één") has no QString that leads back to it. The "other
// folder" line keeps none.
constexpr int kFolderRole = Qt::UserRole;

void TellInABox(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Examen kiezen"), text, QMessageBox::Ok,
                    parent);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

// One line per format, with the numbers the mock exam uses.
QString FormatLine(const char* name, const TMockRules& rules, const char* allows) {
    return QStringLiteral(
               "%1: %2 antwoorden per vraag, %3 vragen in %4 minuten, geslaagd bij "
               "%5 goed (%6 %). %7")
        .arg(QLatin1String(name))
        .arg(rules.Format == TMockFormat::Full ? 4 : 3)
        .arg(rules.Questions)
        .arg(rules.Minutes)
        .arg(rules.PassMark)
        .arg(QLocale(QLocale::Dutch).toString(100.0 * rules.PassMark / rules.Questions, 'g', 3))
        .arg(QString::fromUtf8(allows));
}

QLabel* Explanation(const QString& text, const char* name, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setWordWrap(true);
    return label;
}

QString AskForFolder(QWidget* parent) {
    return QFileDialog::getExistingDirectory(parent, QStringLiteral("Examenmap kiezen"),
                                             QDir::homePath());
}

QString Shown(const std::string& folder) {
    return QDir::toNativeSeparators(QFile::decodeName(folder.c_str()));
}

void AddLine(QListWidget& list, const QString& text, const std::string& folder,
             bool folderAsTip = true) {
    auto* item = new QListWidgetItem(text, &list);
    item->setData(kFolderRole, QByteArray::fromStdString(folder));
    if (!folder.empty() && folderAsTip) item->setToolTip(Shown(folder));
}

}  // namespace

TExamChooser::TExamChooser(const TExamChoices& choices, TPickFolder pickFolder, TTell tell,
                           QWidget* parent)
    : QDialog(parent),
      list_(new QListWidget(this)),
      pickFolder_(pickFolder ? std::move(pickFolder) : TPickFolder(AskForFolder)),
      tell_(tell ? std::move(tell) : TTell(TellInABox)) {
    setObjectName(QStringLiteral("ExamChooser"));
    setWindowTitle(QStringLiteral("Examen kiezen"));
    QVBoxLayout* layout = &ScrollingBody(*this);
    layout->addWidget(new QLabel(QStringLiteral("Met welk examen wilt u oefenen?"), this));
    layout->addWidget(list_);

    for (const std::string& folder : settings::RecentWithoutBanks(choices.Recent, choices.Banks)) {
        const auto name = choices.PackNames.find(folder);
        const QString text = name == choices.PackNames.end()
                                 ? Shown(folder)
                                 : QStringLiteral("%1 \u2014 %2")
                                       .arg(Shown(folder), QString::fromStdString(name->second));
        AddLine(*list_, text, folder);
    }
    // A bank is known by its name; its folder is the system's, not the learner's.
    for (const settings::TBundledBank& bank : choices.Banks)
        AddLine(*list_, QString::fromStdString(bank.Label), bank.Folder, false);
    AddLine(*list_, QStringLiteral("Andere map…"), {});
    list_->setCurrentRow(0);
    list_->setMinimumWidth(360);
    AddExplanations();

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* start =
        buttons->addButton(QStringLiteral("Starten"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("Annuleren"), QDialogButtonBox::RejectRole);
    start->setDefault(true);
    layout->addWidget(buttons);

    // Enter reaches the default button (the list lets it pass), so only the
    // double-click needs its own connection.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { Choose(list_->currentItem()); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(list_, &QListWidget::itemDoubleClicked, this, &TExamChooser::Choose);
    list_->setFocus();
}

// The study aids are on the window's context menu, which nothing else shows.
void TExamChooser::AddExplanations() {
    QVBoxLayout* layout = BodyLayout(*this);
    layout->addWidget(
        Explanation(FormatLine("Novice", FormatRules(3),
                               "Met Novice zendt u op een deel van de amateurbanden, met beperkt "
                               "vermogen."),
                    "NoviceLine", this));
    layout->addWidget(
        Explanation(FormatLine("Full", FormatRules(4),
                               "Met Full zendt u op alle amateurbanden, tot het hoogste toegestane "
                               "vermogen."),
                    "FullLine", this));
    layout->addWidget(
        Explanation(QStringLiteral("Tip: klik met de rechtermuisknop op het vraagvenster voor het "
                                   "proefexamen, het overzicht, slim oefenen en uw voortgang."),
                    "Tip", this));
}

void TExamChooser::Choose(QListWidgetItem* item) {
    if (item == nullptr) return;
    QByteArray folder = item->data(kFolderRole).toByteArray();
    if (folder.isEmpty()) {
        const QString picked = pickFolder_(this);
        // No folder given: the user is back at the list.
        if (picked.isEmpty()) return;
        folder = QFile::encodeName(picked);
        // The start-up would only say that the key is missing, and end.
        if (!settings::HoldsAnswerKey(folder.toStdString())) {
            tell_(this, QStringLiteral("In de map \"%1\" staat geen examen: er is geen "
                                       "antwoorden.txt in die map of de map erboven. Kies een "
                                       "andere map of een examen uit de lijst.")
                            .arg(QDir::toNativeSeparators(picked)));
            return;
        }
    }
    chosen_ = folder.toStdString();
    accept();
}
