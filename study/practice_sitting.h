#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <vector>

// What "Slim oefenen" remembers of this sitting only (never kept in a file):
//
// Relearning steps. A question answered wrong (or "Weet niet") comes back
// after a short delay, about a minute; answered right then, once more about
// ten minutes later; a miss on the way starts the steps again. A step's delay
// has passed after its minutes or after its number of answers since, whichever
// comes first: the count keeps the steps going when the clock stands still or
// is set back, the minutes when the learner takes long over each question. A
// right answer before the delay has passed (straight after the flash, with
// "Vragen tonen tot goed beantwoord") is no step.
//
// A pause of an hour or more begins a new sitting: misses left waiting go
// back to the memory model's own schedule.
//
// Coverage. While questions never answered remain, at least one answer in
// every `kNewEvery` goes to one of them, so a learner who misses often still
// meets the whole bank.
struct TRelearningStep {
    double Minutes = 0;
    std::int32_t Answers = 0;
};
inline constexpr std::array<TRelearningStep, 2> kRelearningSteps = {{{1, 4}, {10, 20}}};
inline constexpr std::int32_t kNewEvery = 3;
inline constexpr double kSittingPauseDays = 1.0 / 24;

// The sitting's share of the next choice.
struct TSittingHints {
    // Misses whose delay has passed, the longest waiting first.
    std::vector<std::int32_t> Relearn;
    // Misses still within their delay: not to be asked yet by their recall.
    std::set<std::int32_t> Waiting;
    // The coverage share wants a question never answered now.
    bool NewOwed = false;
};

class TPracticeSitting {
  public:
    // Every answer of practice, in order; `fresh` when the question had never
    // been answered before.
    void Answered(std::int32_t number, bool right, bool fresh, double now);
    TSittingHints Hints(double now) const;
    void Clear();

  private:
    struct TMiss {
        std::size_t Step = 0;
        double Since = 0;              // when the step began, in days
        std::int32_t SinceAnswer = 0;  // the answer count then
    };
    bool DelayPassed(const TMiss& miss, double now) const;
    bool Over(double now) const;
    void Relearn(std::int32_t number, bool right, double now);

    std::map<std::int32_t, TMiss> misses_;
    std::int32_t answers_ = 0;
    double lastAnswer_ = 0;
    std::int32_t sinceFresh_ = 0;  // answers since the last to a new question
};
