// "Slim oefenen" over 14 days of one sitting of 60 answers a day on a bank of
// 200 questions, for learners whose answers follow rules of their own (not
// the memory model); 20 learners of each kind. Figures, as counters:
//   missesBack    share of misses asked again within the same sitting, of
//                 those with at least 5 answers of the sitting left after them
//   missesBackAll the same, misses in a sitting's last 5 answers included
//                 (those have no room left to come back)
//   wrongShare    share of all answers that were wrong
//   seen14        questions answered at least once after 14 days (of 200),
//                 the mean over the learners
//   allSeenDay    the day by which every learner had answered all 200 (99:
//                 some learner had not within 14 days)
// Run: build/bench/bench_practice_sittings
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <set>
#include <string_view>
#include <vector>

#include "exam/choice_pool.h"
#include "study/smart_practice.h"

namespace {

constexpr std::int32_t kBank = 200;
constexpr int kDays = 14;
constexpr int kAnswersPerSitting = 60;
constexpr int kRoomToComeBack = 5;

enum class TLearner { Flat, Forgets };

// Flat: wrong 40 % of the time on every question, whatever came before.
// Forgets: a blind guess (1 in 3) until taught; each answer teaches a little
// (a wrong one less), and what was taught fades by half in a time that
// doubles with each right answer.
class TSimulatedLearner {
  public:
    TSimulatedLearner(TLearner kind, std::uint64_t seed) : kind_(kind), random_(seed) {}

    bool Answers(std::int32_t number, double now) {
        const bool right = Draw() < Chance(number, now);
        Learn(number, right, now);
        return right;
    }

  private:
    struct TTrace {
        double Strength = 0;
        double HalfLife = 0.2;  // days
        double Last = 0;
    };

    double Draw() { return std::uniform_real_distribution<double>(0, 1)(random_); }

    double Chance(std::int32_t number, double now) const {
        if (kind_ == TLearner::Flat) return 0.6;
        const TTrace& trace = traces_[static_cast<std::size_t>(number)];
        const double kept = trace.Strength * std::exp2(-(now - trace.Last) / trace.HalfLife);
        return 1.0 / 3 + (2.0 / 3) * kept;
    }

    void Learn(std::int32_t number, bool right, double now) {
        TTrace& trace = traces_[static_cast<std::size_t>(number)];
        const double kept = trace.Strength * std::exp2(-(now - trace.Last) / trace.HalfLife);
        trace.Strength = kept + (right ? 0.5 : 0.25) * (0.95 - kept);
        if (right) trace.HalfLife *= 2;
        trace.Last = now;
    }

    TLearner kind_;
    std::mt19937_64 random_;
    std::vector<TTrace> traces_ = std::vector<TTrace>(kBank + 1);
};

struct TFigures {
    int Misses = 0;
    int MissesBack = 0;
    int MissesWithRoom = 0;
    int MissesWithRoomBack = 0;
    std::size_t Seen = 0;
    int AllSeenDay = 0;
};

// Misses of one sitting: answer index of each miss; whether it came back.
void CountMisses(const std::vector<std::pair<std::int32_t, bool>>& sitting, TFigures& figures) {
    for (std::size_t i = 0; i < sitting.size(); ++i) {
        if (sitting[i].second) continue;
        const auto later = [&](const auto& answer) { return answer.first == sitting[i].first; };
        const bool back =
            std::any_of(sitting.begin() + static_cast<long>(i) + 1, sitting.end(), later);
        const bool room = sitting.size() - i > kRoomToComeBack;
        ++figures.Misses;
        figures.MissesBack += back ? 1 : 0;
        figures.MissesWithRoom += room ? 1 : 0;
        figures.MissesWithRoomBack += room && back ? 1 : 0;
    }
}

TFigures Simulate(TLearner kind, double secondsPerAnswer, std::uint64_t seed) {
    TAnswerTable slots{};
    for (std::int32_t number = 1; number <= kBank; ++number)
        slots[static_cast<std::size_t>(number - 1)].Key = static_cast<char>('A' + number % 3);
    double now = 20000;
    TSmartPractice practice(
        slots, "/nonexistent", "/examens/N",
        [](const std::string&, TKeptContents) { return true; }, [&now] { return now; }, DayOf);
    practice.ChoosesNext = true;
    const TChoicePool pool = TChoicePool::All(kBank + 1);
    TSimulatedLearner learner(kind, seed);
    TFigures figures;
    std::set<std::int32_t> seen;
    for (int day = 0; day < kDays; ++day) {
        now = 20000 + day + 0.75;  // every evening at six
        std::vector<std::pair<std::int32_t, bool>> sitting;
        std::int32_t previous = 0;
        for (int answer = 0; answer < kAnswersPerSitting; ++answer) {
            const std::int32_t number = practice.Choose(pool, previous);
            const bool right = learner.Answers(number, now);
            practice.Answered(number, right);
            sitting.emplace_back(number, right);
            seen.insert(number);
            previous = number;
            now += secondsPerAnswer / 86400;
        }
        CountMisses(sitting, figures);
        if (figures.AllSeenDay == 0 && seen.size() == kBank) figures.AllSeenDay = day + 1;
    }
    figures.Seen = seen.size();
    return figures;
}

// Arguments: the learner, and the seconds each answer takes (0: the clock
// stands still, so only the counts of answers bring misses back).
void BM_PracticeSittings(benchmark::State& state) {
    const auto kind = static_cast<TLearner>(state.range(0));
    const auto seconds = static_cast<double>(state.range(1));
    TFigures total;
    int runs = 0;
    for (auto _ : state) {
        constexpr int kLearners = 20;
        for (int learner = 0; learner < kLearners; ++learner) {
            const TFigures one = Simulate(kind, seconds, 1000 + static_cast<unsigned>(learner));
            total.Misses += one.Misses;
            total.MissesBack += one.MissesBack;
            total.MissesWithRoom += one.MissesWithRoom;
            total.MissesWithRoomBack += one.MissesWithRoomBack;
            total.Seen += one.Seen;
            total.AllSeenDay =
                std::max(total.AllSeenDay, one.AllSeenDay == 0 ? 99 : one.AllSeenDay);
            ++runs;
        }
    }
    state.counters["missesBack"] =
        static_cast<double>(total.MissesWithRoomBack) / std::max(total.MissesWithRoom, 1);
    state.counters["missesBackAll"] =
        static_cast<double>(total.MissesBack) / std::max(total.Misses, 1);
    state.counters["wrongShare"] =
        static_cast<double>(total.Misses) / (runs * kDays * kAnswersPerSitting);
    state.counters["seen14"] = static_cast<double>(total.Seen) / runs;
    state.counters["allSeenDay"] = total.AllSeenDay;
}
BENCHMARK(BM_PracticeSittings)
    ->ArgNames({"learner", "secondsPerAnswer"})
    ->Args({static_cast<int>(TLearner::Flat), 20})
    ->Args({static_cast<int>(TLearner::Flat), 0})
    ->Args({static_cast<int>(TLearner::Forgets), 20})
    ->Args({static_cast<int>(TLearner::Forgets), 0})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
