#include "study/practice_sitting.h"

#include <algorithm>
#include <tuple>

namespace {

constexpr double kMinutesPerDay = 24 * 60;
// Times in days carry rounding; a delay a millisecond short has passed.
constexpr double kSlackMinutes = 1.0 / 60'000;

}  // namespace

void TPracticeSitting::Answered(std::int32_t number, bool right, bool fresh, double now) {
    if (Over(now)) Clear();
    ++answers_;
    lastAnswer_ = now;
    sinceFresh_ = fresh ? 0 : sinceFresh_ + 1;
    Relearn(number, right, now);
}

void TPracticeSitting::Relearn(std::int32_t number, bool right, double now) {
    if (!right) {
        misses_[number] = {0, now, answers_};
        return;
    }
    const auto found = misses_.find(number);
    if (found == misses_.end() || !DelayPassed(found->second, now)) return;
    TMiss& miss = found->second;
    if (miss.Step + 1 == kRelearningSteps.size()) {
        misses_.erase(found);
        return;
    }
    miss = {miss.Step + 1, now, answers_};
}

// A clock set back never passes the minutes; the count still does.
bool TPracticeSitting::DelayPassed(const TMiss& miss, double now) const {
    const TRelearningStep& step = kRelearningSteps[miss.Step];
    return (now - miss.Since) * kMinutesPerDay + kSlackMinutes >= step.Minutes ||
           answers_ - miss.SinceAnswer >= step.Answers;
}

bool TPracticeSitting::Over(double now) const {
    return answers_ > 0 && now - lastAnswer_ >= kSittingPauseDays;
}

TSittingHints TPracticeSitting::Hints(double now) const {
    TSittingHints hints;
    if (Over(now)) return hints;
    // Earlier steps first, then the longest waiting: a fresh miss's first
    // return matters most.
    std::vector<std::tuple<std::size_t, std::int32_t, std::int32_t>> ready;
    for (const auto& [number, miss] : misses_) {
        if (DelayPassed(miss, now))
            ready.emplace_back(miss.Step, miss.SinceAnswer, number);
        else
            hints.Waiting.insert(number);
    }
    std::sort(ready.begin(), ready.end());
    for (const auto& [step, since, number] : ready) hints.Relearn.push_back(number);
    hints.NewOwed = sinceFresh_ >= kNewEvery - 1;
    return hints;
}

void TPracticeSitting::Clear() { *this = TPracticeSitting(); }
