#include "study/mock_exam.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <stdexcept>
#include <utility>

#include "exam/answer_slot.h"
#include "exam/texam.h"
#include "study/topics.h"

namespace {

constexpr TMockRules kNovice{TMockFormat::Novice, 40, 75, 29};
constexpr TMockRules kFull{TMockFormat::Full, 50, 105, 35};
constexpr std::int64_t kMsPerMinute = 60'000;

// ceil(value * numerator / denominator) for non-negative values.
std::int32_t ShareRoundedUp(std::int32_t value, std::int32_t numerator, std::int32_t denominator) {
    const std::int64_t product = std::int64_t{value} * numerator;
    return static_cast<std::int32_t>((product + denominator - 1) / denominator);
}

bool HasKey(const TAnswerSlot& slot) { return slot.Length > 0 && slot.Key != kStartSlot.Key; }

}  // namespace

TMockRules FormatRules(std::int32_t answersPerQuestion) {
    return answersPerQuestion == 4 ? kFull : kNovice;
}

TMockRules PlanRules(const TMockRules& format, const TMockOverrides& overrides,
                     std::int32_t available) {
    TMockRules plan = format;
    plan.Questions = overrides.Vragen.value_or(format.Questions);
    plan.Minutes = overrides.Minuten.value_or(format.Minutes);
    plan.PassMark = overrides.Cesuur.value_or(
        ShareRoundedUp(format.PassMark, plan.Questions, format.Questions));
    plan.PassMark = std::min(plan.PassMark, plan.Questions);
    const std::int32_t used = std::max(std::min(plan.Questions, available), 0);
    if (used < plan.Questions) {
        plan.PassMark = ShareRoundedUp(plan.PassMark, used, plan.Questions);
        plan.Minutes =
            std::max(ShareRoundedUp(plan.Minutes, used, plan.Questions), used > 0 ? 1 : 0);
        plan.Questions = used;
    }
    return plan;
}

std::vector<std::int32_t> MockCandidates(const TExam& exam) {
    std::vector<std::int32_t> numbers;
    for (std::int32_t number = 1; number < exam.QuestionRange(); ++number) {
        if (HasKey(exam.Slot(number)) && exam.HasPicture(number)) numbers.push_back(number);
    }
    return numbers;
}

std::int64_t TMockSeams::SteadyMilliseconds() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// A partial shuffle: each draw takes one of the candidates not yet drawn.
TMockExam::TMockExam(const TMockRules& rules, const std::vector<std::int32_t>& candidates,
                     const std::vector<char>& keys, TMockSeams seams, const TTopics* topics)
    : rules_(rules), seams_(std::move(seams)) {
    if (keys.size() != candidates.size()) throw std::invalid_argument("one key per candidate");
    std::vector<std::size_t> order(candidates.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    const std::size_t count =
        std::min(order.size(), static_cast<std::size_t>(std::max(rules.Questions, 0)));
    seams_.Random->Seed(seams_.ClockSeed());
    if (topics) {
        DrawAcross(*topics, candidates, keys, count);
    } else {
        for (std::size_t i = 0; i < count; ++i) {
            const auto left = static_cast<std::int32_t>(order.size() - i);
            std::swap(order[i], order[i + static_cast<std::size_t>(seams_.Random->Below(left))]);
            questions_.push_back({candidates[order[i]], keys[order[i]], 0});
        }
    }
    rules_.Questions = Count();
    rules_.PassMark = std::min(rules_.PassMark, rules_.Questions);
    startMs_ = seams_.NowMs();
    if (questions_.empty()) Stop();
}

TMockExam TMockExam::ForExam(const TExam& exam, const TMockRules& rules, TMockSeams seams,
                             const TTopics* topics) {
    return ForCandidates(exam, MockCandidates(exam), rules, std::move(seams), topics);
}

TMockExam TMockExam::ForCandidates(const TExam& exam, const std::vector<std::int32_t>& candidates,
                                   const TMockRules& rules, TMockSeams seams,
                                   const TTopics* topics) {
    std::vector<char> keys;
    for (const std::int32_t number : candidates) keys.push_back(exam.Slot(number).Key);
    return TMockExam(rules, candidates, keys, std::move(seams), topics);
}

// The shares come from the candidates alone, so a question without a key or
// picture takes no seat; the drawn numbers come sorted, so they are shuffled
// with the same source to mix the topics.
void TMockExam::DrawAcross(const TTopics& topics, const std::vector<std::int32_t>& candidates,
                           const std::vector<char>& keys, std::size_t count) {
    constexpr int kNoTopic = 0;
    TTopics bank;
    std::map<int, char> keyOf;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        const auto topic = topics.TopicOf.find(candidates[i]);
        bank.TopicOf[candidates[i]] = topic == topics.TopicOf.end() ? kNoTopic : topic->second;
        keyOf[candidates[i]] = keys[i];
    }
    std::vector<int> drawn = DrawAcrossTopics(bank, static_cast<int>(count), *seams_.Random);
    for (std::size_t i = 0; i + 1 < drawn.size(); ++i) {
        const auto left = static_cast<std::int32_t>(drawn.size() - i);
        std::swap(drawn[i], drawn[i + static_cast<std::size_t>(seams_.Random->Below(left))]);
    }
    for (const int number : drawn) questions_.push_back({number, keyOf[number], 0});
}

std::int32_t TMockExam::CurrentNumber() const {
    return finished_ ? 0 : questions_[position_].Number;
}

void TMockExam::Answer(char letter) { Move(letter); }

void TMockExam::DontKnow() { Move(0); }

// An answer given after the time ran out, before the timer noticed, counts
// for nothing: the exam finishes as the timer would have finished it.
void TMockExam::Move(char given) {
    if (finished_ || Tick()) return;
    questions_[position_].Given = given;
    if (++position_ == questions_.size()) Stop();
}

bool TMockExam::Tick() {
    if (finished_ || RemainingMs() > 0) return false;
    Stop();
    return true;
}

void TMockExam::Stop() {
    if (finished_) return;
    finished_ = true;
    endMs_ = seams_.NowMs();
}

std::int64_t TMockExam::ElapsedMs() const {
    const std::int64_t now = finished_ ? endMs_ : seams_.NowMs();
    return std::clamp<std::int64_t>(now - startMs_, 0, rules_.Minutes * kMsPerMinute);
}

std::int64_t TMockExam::RemainingMs() const {
    return std::int64_t{rules_.Minutes} * kMsPerMinute - ElapsedMs();
}

std::string TMockExam::ScoreLine(TMockLineForm form) const {
    return MockScoreLine(form, std::min(Position(), Count()), Count(), RemainingMs());
}

std::string TMockExam::WidestScoreLine(TMockLineForm form) const {
    return MockScoreLine(form, Count(), Count(), std::int64_t{rules_.Minutes} * kMsPerMinute);
}

std::string MockScoreLine(TMockLineForm form, std::int32_t position, std::int32_t count,
                          std::int64_t remainingMs) {
    const std::string time = MinutesSeconds(remainingMs);
    const std::string shown = std::to_string(position);
    const std::string of = std::to_string(count);
    switch (form) {
        case TMockLineForm::Long:
            break;
        case TMockLineForm::Short:
            return shown + "/" + of + " \xB7 " + time;
        case TMockLineForm::Compact:
            return shown + "/" + of + " " + time;
        case TMockLineForm::TimeOnly:
            return time;
    }
    return "Vraag " + shown + " van " + of + " \xB7 nog " + time;
}

TMockResult TMockExam::Result() const {
    TMockResult result;
    result.Questions = questions_;
    result.Total = Count();
    result.PassMark = rules_.PassMark;
    result.Right = static_cast<std::int32_t>(
        std::count_if(questions_.begin(), questions_.end(), [](auto& q) { return q.Right(); }));
    result.Passed = result.Right >= result.PassMark;
    result.UsedMs = ElapsedMs();
    return result;
}

void TMockExam::ApplyMarks(TExam& exam) const {
    for (const TMockQuestion& question : questions_) {
        char mark = kMarkPassed;
        if (question.Answered()) mark = question.Right() ? kMarkRight : kMarkWrong;
        exam.Slot(question.Number).Mark = mark;
    }
    exam.SaveMarks();
}

std::string MinutesSeconds(std::int64_t milliseconds) {
    const std::int64_t seconds = (std::max<std::int64_t>(milliseconds, 0) + 999) / 1000;
    const std::int64_t rest = seconds % 60;
    return std::to_string(seconds / 60) + (rest < 10 ? ":0" : ":") + std::to_string(rest);
}
