#include "study/memory_model.h"

#include <algorithm>
#include <cmath>

namespace fsrs6 {
namespace {

constexpr const std::array<double, 21>& w = kDefaultWeights;
constexpr double kMinStability = 0.001;
constexpr double kMaxStability = 36500;

double Grade(TRecallGrade grade) { return static_cast<double>(grade); }

double ClampDifficulty(double d) { return std::clamp(d, 1.0, 10.0); }

// D0(G) = w4 - e^(w5 (G - 1)) + 1, kept within 1..10.
double InitialDifficulty(TRecallGrade grade) {
    return ClampDifficulty(w[4] - std::exp(w[5] * (Grade(grade) - 1)) + 1);
}

// dD = -w6 (G - 3), damped by (10 - D) / 9, then a pull of weight w7 back to
// D0(Easy) so difficulty never sticks at the top.
double NextDifficulty(double d, TRecallGrade grade) {
    const double delta = -w[6] * (Grade(grade) - 3);
    const double damped = d + delta * (10 - d) / 9;
    const double easy = w[4] - std::exp(w[5] * 3) + 1;
    return ClampDifficulty(w[7] * easy + (1 - w[7]) * damped);
}

// S' = S (e^w8 (11 - D) S^-w9 (e^(w10 (1 - R)) - 1) + 1) for Good.
double StabilityAfterRecall(double s, double d, double r) {
    return s *
           (std::exp(w[8]) * (11 - d) * std::pow(s, -w[9]) * (std::exp(w[10] * (1 - r)) - 1) + 1);
}

// S' = w11 D^-w12 ((S + 1)^w13 - 1) e^(w14 (1 - R)), never above S / e^(w17 w18).
double StabilityAfterLapse(double s, double d, double r) {
    const double longTerm =
        w[11] * std::pow(d, -w[12]) * (std::pow(s + 1, w[13]) - 1) * std::exp(w[14] * (1 - r));
    return std::min(longTerm, s / std::exp(w[17] * w[18]));
}

// Answers within a day of the last: S' = S e^(w17 (G - 3 + w18)) S^-w19, and
// a Good answer never lowers S.
double StabilitySameDay(double s, TRecallGrade grade) {
    double increase = std::exp(w[17] * (Grade(grade) - 3 + w[18])) * std::pow(s, -w[19]);
    if (grade == TRecallGrade::Good) increase = std::max(increase, 1.0);
    return s * increase;
}

}  // namespace

double Retrievability(double elapsedDays, double stability) {
    const double decay = w[20];
    const double factor = std::pow(0.9, -1 / decay) - 1;
    const double t = std::max(elapsedDays, 0.0);
    return std::pow(1 + factor * t / std::max(stability, kMinStability), -decay);
}

TMemoryState Next(const std::optional<TMemoryState>& before, TRecallGrade grade, double now,
                  std::int64_t elapsedDays) {
    TMemoryState after;
    after.LastAnswer = now;
    if (!before || before->Answers == 0) {
        after.Stability = w[static_cast<std::size_t>(grade) - 1];
        after.Difficulty = InitialDifficulty(grade);
        after.Answers = 1;
        return after;
    }
    const double s = before->Stability;
    const double d = before->Difficulty;
    double next = 0;
    // Whole days, as the references count them and the default weights were
    // fitted: answers on one date take the short-term formula, an answer at
    // 23:00 and one at 01:00 are a day apart.
    if (elapsedDays <= 0) {
        next = StabilitySameDay(s, grade);
    } else {
        const double r = Retrievability(static_cast<double>(elapsedDays), s);
        next = grade == TRecallGrade::Good ? StabilityAfterRecall(s, d, r)
                                           : StabilityAfterLapse(s, d, r);
    }
    after.Stability = std::clamp(next, kMinStability, kMaxStability);
    after.Difficulty = NextDifficulty(d, grade);
    after.Answers = before->Answers + 1;
    after.Lapses = before->Lapses + (grade == TRecallGrade::Again ? 1 : 0);
    return after;
}

}  // namespace fsrs6

void TMemoryModel::Record(std::int32_t number, char key, TRecallGrade grade, double now) {
    std::optional<TMemoryState> before;
    std::int64_t elapsedDays = 0;
    const auto found = states_.find(number);
    if (found != states_.end() && found->second.Key == key) {
        before = found->second;
        before->LastAnswer = std::min(before->LastAnswer, now);
        elapsedDays = calendar_(now) - calendar_(before->LastAnswer);
    }
    TMemoryState after = fsrs6::Next(before, grade, now, elapsedDays);
    after.Key = key;
    states_[number] = after;
}

std::optional<double> TMemoryModel::Recall(std::int32_t number, char key, double now) const {
    const auto found = states_.find(number);
    if (found == states_.end() || found->second.Key != key || found->second.Answers == 0)
        return std::nullopt;
    return fsrs6::Retrievability(now - found->second.LastAnswer, found->second.Stability);
}

const TMemoryState* TMemoryModel::Find(std::int32_t number) const {
    const auto found = states_.find(number);
    return found == states_.end() ? nullptr : &found->second;
}

void TMemoryModel::TreatFutureAsNow(double now) {
    for (auto& [number, state] : states_) state.LastAnswer = std::min(state.LastAnswer, now);
}

void TMemoryModel::Clear() {
    states_.clear();
    daily_.clear();
}

void TMemoryModel::SetChance(double now, double chance) { daily_[DayOf(now)] = chance; }

std::int64_t DayOf(double now) { return static_cast<std::int64_t>(std::floor(now)); }
