#include "study/smart_practice.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <utility>

#include "study/smart_choice.h"

namespace {

// A key some answer matches ('#' takes any). A question without one (a blank
// key from "17,") can't be learnt: the model never hears it and never picks it.
bool CanBeAnsweredRight(char key) { return (key >= 'A' && key <= 'D') || key == '#'; }

}  // namespace

double SystemClockDays() {
    using namespace std::chrono;
    const auto since = system_clock::now().time_since_epoch();
    return duration_cast<duration<double>>(since).count() / 86400.0;
}

TSmartPractice::TSmartPractice(const TAnswerTable& slots, const std::string& dataFolder,
                               std::string examFolder, TKeptPoster writer,
                               std::function<double()> nowDays, TDayOf calendar)
    : slots_(slots),
      file_(dataFolder, examFolder, writer),
      predictionFile_(dataFolder, std::move(examFolder), std::move(writer)),
      nowDays_(std::move(nowDays)),
      model_(calendar) {}

// What the last answers changed reaches its writer before the files go. No
// one is told of a failure any more: the window is going.
TSmartPractice::~TSmartPractice() {
    Warn = nullptr;
    SavePending();
}

TKeptRead TSmartPractice::Load() {
    model_.Clear();
    sitting_.Clear();
    prediction_.Clear();
    TKeptRead read = file_.Load(model_);
    model_.TreatFutureAsNow(nowDays_());
    const TKeptRead learned = predictionFile_.Load(prediction_);
    if (learned.Message.empty()) return read;
    if (read.Message.empty()) return learned;
    read.Message += "\n\n" + learned.Message;
    if (learned.Status == TKeptStatus::Stuck) read.Status = TKeptStatus::Stuck;
    return read;
}

void TSmartPractice::SetMockPlan(const TMockRules& rules,
                                 const std::vector<std::int32_t>& candidates,
                                 const std::optional<TTopics>& topics,
                                 std::int32_t answersPerQuestion) {
    plan_ = PlanPassChance(rules, candidates, topics ? &*topics : nullptr);
    guess_ = 1.0 / std::max(answersPerQuestion, 2);
    topicOf_.clear();
    if (topics) {
        for (const auto& [question, topic] : topics->TopicOf) topicOf_[question] = topic;
    }
}

char TSmartPractice::KeyOf(std::int32_t number) const {
    return slots_[static_cast<std::size_t>(number - 1)].Key;
}

// Nothing of the chance of passing is worked out here: this runs between a
// key press and the next question.
void TSmartPractice::Answered(std::int32_t number, bool right) {
    const double now = nowDays_();
    if (number >= 1 && number <= static_cast<std::int32_t>(slots_.size())) {
        const bool fresh = !model_.Recall(number, KeyOf(number), now);
        sitting_.Answered(number, right, fresh, now);
    }
    Record(number, right, now, false);
    sittingLast_ = now;
    Changed();
}

// What was known before the answer goes with it, so the prediction is told
// before the memory model.
void TSmartPractice::Record(std::int32_t number, bool right, double now, bool mock) {
    if (number < 1 || number > static_cast<std::int32_t>(slots_.size())) return;
    const char key = KeyOf(number);
    if (!CanBeAnsweredRight(key)) return;
    prediction_.Answered(number, key, right, model_, now, {guess_, TopicOf(number), mock});
    model_.Record(number, key, right ? TRecallGrade::Good : TRecallGrade::Again, now);
}

void TSmartPractice::RecordMock(const TMockResult& result) {
    const double now = nowDays_();
    for (const TMockQuestion& question : result.Questions) {
        if (question.Answered()) Record(question.Number, question.Right(), now, true);
    }
    sittingLast_ = now;
    Changed();
}

void TSmartPractice::SittingEnds() {
    if (!sittingLast_ || plan_.Empty()) return;
    const std::optional<TChanceEstimate> estimate = PassChance();
    if (!estimate) return;
    model_.PutDay(LocalDay(*sittingLast_), estimate->Chance);
    sittingLast_.reset();
    Changed();
}

void TSmartPractice::Changed() {
    if (!SaveLater) {
        Save();
        return;
    }
    if (unsaved_) return;
    unsaved_ = true;
    SaveLater();
}

void TSmartPractice::SavePending() {
    if (!unsaved_) return;
    unsaved_ = false;
    Save();
}

void TSmartPractice::Save() {
    const bool memory = file_.Save(model_);
    if ((predictionFile_.Save(prediction_) && memory) || warned_) return;
    warned_ = true;
    if (Warn)
        Warn("Het geheugen van Slim oefenen kon niet worden bewaard in " + file_.Path() + ".");
}

std::int32_t TSmartPractice::Choose(const TChoicePool& pool, std::int32_t previous) {
    if (!ChoosesNext) return 0;
    std::vector<TChoiceCandidate> candidates;
    for (const std::int32_t number : pool.Members()) {
        const TAnswerSlot& slot = slots_[static_cast<std::size_t>(number - 1)];
        if (slot.Length == 0 || !CanBeAnsweredRight(slot.Key)) continue;
        const auto topic = topicOf_.find(number);
        candidates.push_back({number, slot.Key, topic == topicOf_.end() ? 0 : topic->second});
    }
    const double now = nowDays_();
    return ChooseSmartly(model_, candidates, previous, now, sitting_.Hints(now));
}

int TSmartPractice::TopicOf(std::int32_t number) const {
    const auto found = topicOf_.find(number);
    return found == topicOf_.end() ? 0 : found->second;
}

TQuestionBasis TSmartPractice::BasisOf(std::int32_t number, double now) const {
    const char key = KeyOf(number);
    const TAnswerEvidence* evidence = prediction_.Find(number, key);
    if (!evidence) return {false, {}, TopicOf(number)};
    return {true, FeaturesOf(*evidence, model_.Recall(number, key, now).value_or(0.5), now),
            TopicOf(number)};
}

TPlanBasis TSmartPractice::Basis(double now) const {
    TPlanBasis basis;
    for (const TChanceGroup& group : plan_.Groups) {
        std::vector<TQuestionBasis>& list = basis.emplace_back();
        list.reserve(group.Numbers.size());
        for (const std::int32_t number : group.Numbers) list.push_back(BasisOf(number, now));
    }
    return basis;
}

std::optional<TChanceEstimate> TSmartPractice::PassChance() const {
    if (plan_.Empty() || prediction_.Empty()) return std::nullopt;
    return EstimateChance(plan_, Basis(nowDays_()), FitCalibration(prediction_.Pairs()), guess_);
}

TMockPrediction TSmartPractice::PredictMock(const std::vector<std::int32_t>& drawn) const {
    const double now = nowDays_();
    const TCalibration calibration = FitCalibration(prediction_.Pairs());
    TPlanBasis basis(1);
    for (const std::int32_t number : drawn) {
        if (number >= 1 && number <= static_cast<std::int32_t>(slots_.size()))
            basis[0].push_back(BasisOf(number, now));
    }
    TChancePlan plan;
    plan.Questions = static_cast<std::int32_t>(basis[0].size());
    plan.PassMark = std::min(plan_.PassMark, plan.Questions);
    plan.Groups.push_back({drawn, plan.Questions});
    const std::vector<std::vector<double>> chances = PlanChances(basis, calibration, guess_);
    double right = 0;
    for (const double chance : chances[0]) right += chance;
    const std::int32_t seats[] = {plan.Questions};
    return {right, PassProbability(chances, seats, plan.PassMark)};
}

std::vector<TTopicKnown> TSmartPractice::KnownPerTopic() const {
    const double now = nowDays_();
    const TCalibration calibration = FitCalibration(prediction_.Pairs());
    std::vector<TTopicKnown> rows;
    std::map<int, std::size_t> rowOf;
    for (const TChanceGroup& group : plan_.Groups) {
        for (const std::int32_t number : group.Numbers) {
            const int topic = TopicOf(number);
            const auto [at, fresh] = rowOf.emplace(topic, rows.size());
            if (fresh) rows.push_back({topic, 0, 0});
            TTopicKnown& row = rows[at->second];
            ++row.Total;
            const TQuestionBasis basis = BasisOf(number, now);
            if (basis.Seen && calibration.Chance(calibration.WithTopic(basis.Features, basis.Topic),
                                                 guess_) >= kKnownChance)
                ++row.Known;
        }
    }
    std::sort(rows.begin(), rows.end(),
              [](const TTopicKnown& a, const TTopicKnown& b) { return a.Topic < b.Topic; });
    return rows;
}

bool TSmartPractice::Clear() {
    unsaved_ = false;
    model_.Clear();
    prediction_.Clear();
    sittingLast_.reset();
    sitting_.Clear();
    warned_ = false;
    const bool memory = file_.Clear();
    return predictionFile_.Clear() && memory;
}
