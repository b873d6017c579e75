#include "study/smart_practice.h"

#include <algorithm>
#include <chrono>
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
                               std::string examFolder, TMemoryFile::TWriter writer,
                               std::function<double()> nowDays, TDayOf calendar)
    : slots_(slots),
      file_(dataFolder, std::move(examFolder), std::move(writer)),
      nowDays_(std::move(nowDays)),
      model_(calendar) {}

TKeptRead TSmartPractice::Load() {
    model_.Clear();
    sitting_.Clear();
    TKeptRead read = file_.Load(model_);
    model_.TreatFutureAsNow(nowDays_());
    return read;
}

void TSmartPractice::SetMockPlan(const TMockRules& rules,
                                 const std::vector<std::int32_t>& candidates,
                                 const std::optional<TTopics>& topics,
                                 std::int32_t answersPerQuestion) {
    plan_ = PlanPassChance(rules, candidates, topics ? &*topics : nullptr);
    guess_ = 1.0 / std::max(answersPerQuestion, 1);
    topicOf_.clear();
    if (topics) {
        for (const auto& [question, topic] : topics->TopicOf) topicOf_[question] = topic;
    }
}

char TSmartPractice::KeyOf(std::int32_t number) const {
    return slots_[static_cast<std::size_t>(number - 1)].Key;
}

void TSmartPractice::Answered(std::int32_t number, bool right) {
    const double now = nowDays_();
    if (number >= 1 && number <= static_cast<std::int32_t>(slots_.size())) {
        const bool fresh = !model_.Recall(number, KeyOf(number), now);
        sitting_.Answered(number, right, fresh, now);
    }
    Record(number, right, now);
    if (!plan_.Empty()) model_.SetChance(now, ChanceAt(now));
    Save();
}

void TSmartPractice::Record(std::int32_t number, bool right, double now) {
    if (number < 1 || number > static_cast<std::int32_t>(slots_.size())) return;
    if (!CanBeAnsweredRight(KeyOf(number))) return;
    model_.Record(number, KeyOf(number), right ? TRecallGrade::Good : TRecallGrade::Again, now);
}

void TSmartPractice::RecordMock(const TMockResult& result) {
    const double now = nowDays_();
    for (const TMockQuestion& question : result.Questions) {
        if (question.Answered()) Record(question.Number, question.Right(), now);
    }
    if (!plan_.Empty()) model_.SetChance(now, ChanceAt(now));
    Save();
}

void TSmartPractice::Save() {
    if (file_.Save(model_) || warned_) return;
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

double TSmartPractice::ChanceAt(double now) const {
    std::vector<std::vector<double>> chances;
    std::vector<std::int32_t> seats;
    for (const TChanceGroup& group : plan_.Groups) {
        std::vector<double>& list = chances.emplace_back();
        list.reserve(group.Numbers.size());
        for (const std::int32_t number : group.Numbers)
            list.push_back(model_.Recall(number, KeyOf(number), now).value_or(guess_));
        seats.push_back(group.Seats);
    }
    return PassProbability(chances, seats, plan_.PassMark);
}

std::optional<double> TSmartPractice::PassChance() const {
    if (plan_.Empty() || model_.Empty()) return std::nullopt;
    return ChanceAt(nowDays_());
}

std::vector<TTopicKnown> TSmartPractice::KnownPerTopic() const {
    const double now = nowDays_();
    std::vector<TTopicKnown> rows;
    std::map<int, std::size_t> rowOf;
    for (const TChanceGroup& group : plan_.Groups) {
        for (const std::int32_t number : group.Numbers) {
            const auto found = topicOf_.find(number);
            const int topic = found == topicOf_.end() ? 0 : found->second;
            const auto [at, fresh] = rowOf.emplace(topic, rows.size());
            if (fresh) rows.push_back({topic, 0, 0});
            TTopicKnown& row = rows[at->second];
            ++row.Total;
            if (model_.Recall(number, KeyOf(number), now).value_or(0) >= kKnownRecall) ++row.Known;
        }
    }
    std::sort(rows.begin(), rows.end(),
              [](const TTopicKnown& a, const TTopicKnown& b) { return a.Topic < b.Topic; });
    return rows;
}

bool TSmartPractice::Clear() {
    model_.Clear();
    sitting_.Clear();
    warned_ = false;
    return file_.Clear();
}
