#pragma once

#include <QDialog>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "settings/bundled_banks.h"

class QListWidget;
class QListWidgetItem;

// What the chooser offers: the exam folders used before (most recent first,
// already only those that still hold an answer key), the practice banks that
// come with the program, and the pack names of recent folders that have one.
struct TExamChoices {
    std::vector<std::string> Recent;
    std::vector<settings::TBundledBank> Banks;
    std::map<std::string, std::string> PackNames;
};

// "Examen kiezen": the dialog of Tarvelo --kies. Enter or a double-click on a
// line chooses it; "Andere map…" asks for a folder first, and a folder that
// holds no exam is said so and leaves the learner in the list. Escape or
// closing the dialog chooses nothing. Below the list, what the two exams are
// and where the study aids are.
class TExamChooser final : public QDialog {
    Q_OBJECT

  public:
    // Asks for a folder; an empty string when the user gave none.
    using TPickFolder = std::function<QString(QWidget* parent)>;
    // Tells the learner something, over the chooser.
    using TTell = std::function<void(QWidget* parent, const QString& text)>;

    explicit TExamChooser(const TExamChoices& choices, TPickFolder pickFolder = {}, TTell tell = {},
                          QWidget* parent = nullptr);

    // The chosen folder once the dialog was accepted; empty otherwise.
    const std::string& ChosenFolder() const { return chosen_; }

    QListWidget* List() const { return list_; }

  private:
    void Choose(QListWidgetItem* item);
    void AddExplanations();

    QListWidget* list_;
    TPickFolder pickFolder_;
    TTell tell_;
    std::string chosen_;
};
