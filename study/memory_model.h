#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>

#include "platform/local_day.h"

// How well the learner knows each question, after the Free Spaced Repetition
// Scheduler, version 6 (FSRS-6), with its published default parameters.
// Time is in days as real numbers since 1970-01-01 UTC; the updates count
// whole calendar days between answers, as the reference implementations do.

// The two grades practice gives: a right answer is Good; a wrong one and
// "Weet niet" are Again. FSRS numbers its grades 1 (Again) to 4 (Easy).
enum class TRecallGrade { Again = 1, Good = 3 };

// One question's memory: stability S (days until the recall probability has
// fallen to 90 %), difficulty D (1 to 10), the time of the last answer and
// the counts of answers and of lapses (Again after the first answer).
struct TMemoryState {
    double Stability = 0;
    double Difficulty = 0;
    double LastAnswer = 0;
    std::int32_t Answers = 0;
    std::int32_t Lapses = 0;
    // The answer key's letter when last answered: a changed key starts afresh.
    char Key = '-';

    bool operator==(const TMemoryState&) const = default;
};

namespace fsrs6 {

// w0..w20, the defaults of FSRS-6 (the fsrs crate 6.x and py-fsrs 6.x):
// w0-w3 first stability per grade, w4-w7 difficulty, w8-w10 stability after
// recall, w11-w14 after a lapse, w15 (Hard) and w16 (Easy) factors, w17-w19
// same-day answers, w20 the decay of the forgetting curve.
inline constexpr std::array<double, 21> kDefaultWeights = {
    0.212,  1.2931, 2.3065, 8.2956, 6.4133, 0.8334, 3.0194, 0.001,  1.8722, 0.1666, 0.796,
    1.4835, 0.0614, 0.2629, 1.6483, 0.6014, 1.8729, 0.5425, 0.0912, 0.0658, 0.1542};

// R(t, S) = (1 + F t / S)^(-w20) with F = 0.9^(-1 / w20) - 1, so R(S, S) = 0.9.
double Retrievability(double elapsedDays, double stability);

// The state after an answer with `grade` at `now`, `elapsedDays` calendar
// days after the date of the last answer; `before` is none for a question's
// first answer.
TMemoryState Next(const std::optional<TMemoryState>& before, TRecallGrade grade, double now,
                  std::int64_t elapsedDays);

}  // namespace fsrs6

// The recall probability of a question counted as known.
inline constexpr double kKnownRecall = 0.9;

// The calendar day of a moment: the learner's local day in the program.
using TDayOf = std::int64_t (*)(double now);

// The memory of every question of one exam folder that was ever answered,
// and the chance of passing at the end of each day with answers.
class TMemoryModel {
  public:
    explicit TMemoryModel(TDayOf calendar = platform::LocalDayNumber) : calendar_(calendar) {}

    // A last answer after `now` (the clock was ahead then) counts as
    // given now, or its recall would stay at 1 until the clock caught up.
    void TreatFutureAsNow(double now);
    void Record(std::int32_t number, char key, TRecallGrade grade, double now);
    // None for a question never answered (or answered under another key).
    // Real time since the last answer, not whole days: the choice must tell
    // this morning's answers from last night's; only the updates count days.
    std::optional<double> Recall(std::int32_t number, char key, double now) const;
    const TMemoryState* Find(std::int32_t number) const;

    bool Empty() const { return states_.empty(); }
    // Forgets every answer; the calendar stays.
    void Clear();
    TDayOf Calendar() const { return calendar_; }

    const std::map<std::int32_t, TMemoryState>& States() const { return states_; }
    void Put(std::int32_t number, const TMemoryState& state) { states_[number] = state; }

    // Day number (whole days of the clock) -> chance of passing then; the
    // day's last value stands.
    const std::map<std::int64_t, double>& DailyChance() const { return daily_; }
    void SetChance(double now, double chance);
    void PutDay(std::int64_t day, double chance) { daily_[day] = chance; }

  private:
    TDayOf calendar_;
    std::map<std::int32_t, TMemoryState> states_;
    std::map<std::int64_t, double> daily_;
};

// Whole days of the clock: the day an answer at `now` belongs to.
std::int64_t DayOf(double now);
