#pragma once

#include <QDialog>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "study/mock_exam.h"
#include "study/mock_history.h"

class QTableWidget;

// The verdict of a mock exam: "Geslaagd" or "Niet geslaagd" in large type,
// the right answers against the pass mark, the time used and every question
// in a table, starting on the first mistake. "Bekijken" closes it with the
// chosen row's question.
class TMockExamResultDialog final : public QDialog {
    Q_OBJECT

  public:
    TMockExamResultDialog(const TMockResult& result, QWidget* parent);

    // The question chosen with "Bekijken" (or a double click); none otherwise.
    std::optional<std::int32_t> ChosenQuestion() const { return chosen_; }
    // A table "Per onderwerp" above the questions: right out of asked per
    // topic, so the learner sees where the points were lost.
    void AddTopicRows(const std::vector<TTopicScore>& scores,
                      const std::map<int, std::string>& names);
    // A line under the score, its explanation as tooltip and description.
    void AddNote(const QString& text, const QString& description);

  private:
    QTableWidget* BuildTable();
    void SelectFirstMistake();
    void ViewSelected();

    TMockResult result_;
    QTableWidget* table_ = nullptr;
    std::optional<std::int32_t> chosen_;
};
