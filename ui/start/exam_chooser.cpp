#include "ui/start/exam_chooser.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Each line keeps its folder, as the system's bytes: a name that is not
// UTF-8 (Latin-1 "één") has no QString that leads back to it. The "other
// folder" line keeps none.
constexpr int kFolderRole = Qt::UserRole;

QString AskForFolder(QWidget* parent) {
    return QFileDialog::getExistingDirectory(parent, QStringLiteral("Examenmap kiezen"),
                                             QDir::homePath());
}

QString Shown(const std::string& folder) {
    return QDir::toNativeSeparators(QFile::decodeName(folder.c_str()));
}

void AddLine(QListWidget& list, const QString& text, const std::string& folder) {
    auto* item = new QListWidgetItem(text, &list);
    item->setData(kFolderRole, QByteArray::fromStdString(folder));
    if (!folder.empty()) item->setToolTip(Shown(folder));
}

}  // namespace

TExamChooser::TExamChooser(const TExamChoices& choices, TPickFolder pickFolder, QWidget* parent)
    : QDialog(parent),
      list_(new QListWidget(this)),
      pickFolder_(pickFolder ? std::move(pickFolder) : TPickFolder(AskForFolder)) {
    setObjectName(QStringLiteral("ExamChooser"));
    setWindowTitle(QStringLiteral("Examen kiezen"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Met welk examen wilt u oefenen?"), this));
    layout->addWidget(list_);

    for (const std::string& folder : choices.Recent) {
        const auto name = choices.PackNames.find(folder);
        const QString text = name == choices.PackNames.end()
                                 ? Shown(folder)
                                 : QStringLiteral("%1 \u2014 %2")
                                       .arg(Shown(folder), QString::fromStdString(name->second));
        AddLine(*list_, text, folder);
    }
    for (const settings::TBundledBank& bank : choices.Banks)
        AddLine(*list_, QString::fromStdString(bank.Label), bank.Folder);
    AddLine(*list_, QStringLiteral("Andere map…"), {});
    list_->setCurrentRow(0);
    list_->setMinimumWidth(360);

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

void TExamChooser::Choose(QListWidgetItem* item) {
    if (item == nullptr) return;
    QByteArray folder = item->data(kFolderRole).toByteArray();
    if (folder.isEmpty()) {
        const QString picked = pickFolder_(this);
        // No folder given: the user is back at the list.
        if (picked.isEmpty()) return;
        folder = QFile::encodeName(picked);
    }
    chosen_ = folder.toStdString();
    accept();
}
