#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "exam/marks_store.h"
#include "exam/study_planner.h"
#include "study/answer_prediction.h"
#include "study/chance_estimate.h"
#include "study/memory_file.h"
#include "study/mock_exam.h"
#include "study/mock_history.h"
#include "study/pass_chance.h"
#include "study/prediction_file.h"
#include "study/practice_sitting.h"
#include "study/topics.h"

// The current time in days (real numbers) since 1970-01-01 UTC.
double SystemClockDays();

// A question counts as known from this chance of a right answer on.
inline constexpr double kKnownChance = 0.9;

// How many of a topic's questions the learner knows now: the calibrated
// chance of answering right is at least 90 %.
struct TTopicKnown {
    int Topic = 0;  // 0 for the questions without a topic
    std::int32_t Known = 0;
    std::int32_t Total = 0;

    bool operator==(const TTopicKnown&) const = default;
};

// "Slim oefenen": the memory model of one exam folder, kept in its file and
// told of every answer, choosing the next question when asked to, and the
// chance of passing a mock exam in the pack's own format.
class TSmartPractice final : public IStudyPlanner {
  public:
    // `calendar` counts the days between answers (the learner's local days).
    TSmartPractice(const TAnswerTable& slots, const std::string& dataFolder, std::string examFolder,
                   TKeptPoster writer, std::function<double()> nowDays,
                   TDayOf calendar = platform::LocalDayNumber);

    // Reads the model's file and what the chances are learned from; a broken
    // one is set aside and starts empty (the message says so). A last answer
    // in the future counts as now.
    TKeptRead Load();
    // The mock format the chance is for, its candidates and the topics, when
    // the folder has them; without, no chance is given.
    void SetMockPlan(const TMockRules& rules, const std::vector<std::int32_t>& candidates,
                     const std::optional<TTopics>& topics, std::int32_t answersPerQuestion);

    // While on, Choose picks by the model and the sitting (misses brought
    // back, new questions kept coming); while off, the exam's own rules stand.
    bool ChoosesNext = false;
    // Told once when the file can't be written.
    std::function<void(const std::string& message)> Warn;
    // Unset, every change is handed to the writer at once. Set, a change only
    // calls it (once until SavePending runs): the window then saves after the
    // next picture is shown, so copying the model for its writer, which grows
    // with the answers, never runs between a key press and that picture.
    std::function<void()> SaveLater;
    // Hands what changed since the last save to the writer; nothing when
    // nothing did. Runs when this goes too.
    void SavePending();
    ~TSmartPractice() override;

    void Answered(std::int32_t number, bool right) override;
    std::int32_t Choose(const TChoicePool& pool, std::int32_t previous) override;
    // The answers of a finished mock exam, as practice answers (unanswered
    // questions are left out: the learner may never have seen them); they
    // weigh double in the calibration, being a fair draw of the exam. Its
    // misses are not brought back within the sitting: the exam is over.
    void RecordMock(const TMockResult& result);

    // None while nothing was answered for the folder or there is no plan.
    // Fits the calibration to the learner's answers: call it when shown,
    // never between an answer and the next question.
    std::optional<TChanceEstimate> PassChance() const;
    // The predicted score and chance of passing of these drawn questions.
    TMockPrediction PredictMock(const std::vector<std::int32_t>& drawn) const;
    // The end of a sitting: the chance of passing then becomes the day's point
    // of the chart, on the local calendar day of the sitting's last answer.
    void SittingEnds();
    const TChancePlan& Plan() const { return plan_; }
    std::vector<TTopicKnown> KnownPerTopic() const;
    const TMemoryModel& Model() const { return model_; }
    const TAnswerPrediction& Prediction() const { return prediction_; }
    // The local calendar day; a seam so tests can live in any time zone.
    std::function<std::int64_t(double nowDays)> LocalDay = platform::LocalDayNumber;
    double Now() const { return nowDays_(); }
    // Forgets the model and removes its file; false when the file can't go.
    bool Clear();
    const std::string& Path() const { return file_.Path(); }

  private:
    void Record(std::int32_t number, bool right, double now, bool mock);
    void Changed();
    void Save();
    TPlanBasis Basis(double now) const;
    TQuestionBasis BasisOf(std::int32_t number, double now) const;
    char KeyOf(std::int32_t number) const;
    int TopicOf(std::int32_t number) const;

    const TAnswerTable& slots_;
    TMemoryFile file_;
    TPredictionFile predictionFile_;
    TAnswerPrediction prediction_;
    std::optional<double> sittingLast_;  // the time of this sitting's last answer
    std::function<double()> nowDays_;
    TMemoryModel model_;
    TPracticeSitting sitting_;
    TChancePlan plan_;
    std::map<std::int32_t, int> topicOf_;
    double guess_ = 1.0 / 3;
    bool warned_ = false;
    bool unsaved_ = false;
};
