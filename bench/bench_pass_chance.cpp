// The chance of passing for a bank of 1000 questions: one pass probability
// (target 1 ms), and the whole estimate as the overview, Voortgang… and a
// mock exam's start and end work it out when shown: the calibration fitted to
// the most pairs kept, and the pass probability at the estimate and at each
// end of its range. Nothing of this runs between an answer and the next
// question.
#include <benchmark/benchmark.h>

#include <deque>
#include <random>

#include "study/chance_estimate.h"
#include "study/pass_chance.h"
#include "study/topics.h"

namespace {

// 1000 questions; with `topicCount` topics of ragged sizes (none: one group).
void BM_PassChance(benchmark::State& state) {
    const int topicCount = static_cast<int>(state.range(0));
    const auto seats = static_cast<std::int32_t>(state.range(1));
    const auto passMark = static_cast<std::int32_t>(state.range(2));
    TTopics topics;
    std::vector<std::int32_t> candidates;
    for (int question = 1; question <= 1000; ++question) {
        candidates.push_back(question);
        topics.TopicOf[question] = 1 + (question * question) % std::max(topicCount, 1);
    }
    const TChancePlan plan = PlanPassChance({TMockFormat::Novice, seats, 75, passMark}, candidates,
                                            topicCount ? &topics : nullptr);
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> chance(0.2, 1.0);
    std::vector<std::vector<double>> chances;
    std::vector<std::int32_t> seatsOf;
    for (const TChanceGroup& group : plan.Groups) {
        auto& list = chances.emplace_back();
        for (std::size_t i = 0; i < group.Numbers.size(); ++i) list.push_back(chance(random));
        seatsOf.push_back(group.Seats);
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(PassProbability(chances, seatsOf, plan.PassMark));
    }
}
// Novice (40, pass 29) and Full (50, pass 35), with 13 topics and without.
BENCHMARK(BM_PassChance)
    ->Args({13, 40, 29})
    ->Args({0, 40, 29})
    ->Args({13, 50, 35})
    ->Args({0, 50, 35})
    ->Unit(benchmark::kMicrosecond);

// 1000 questions, 600 of them answered, and the most pairs a folder keeps.
void BM_ChanceEstimate(benchmark::State& state) {
    const int topicCount = static_cast<int>(state.range(0));
    TTopics topics;
    std::vector<std::int32_t> candidates;
    for (int question = 1; question <= 1000; ++question) {
        candidates.push_back(question);
        topics.TopicOf[question] = 1 + (question * question) % std::max(topicCount, 1);
    }
    const TChancePlan plan = PlanPassChance({TMockFormat::Novice, 40, 75, 29}, candidates,
                                            topicCount ? &topics : nullptr);
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> unit(0, 1);
    TPlanBasis basis;
    for (const TChanceGroup& group : plan.Groups) {
        auto& list = basis.emplace_back();
        for (const std::int32_t number : group.Numbers) {
            if (number % 5 < 3) {
                const TAnswerEvidence evidence{
                    'A', 3, 2, unit(random) < 0.5 ? 0 : 2, unit(random) < 0.3, 10};
                list.push_back({true, FeaturesOf(evidence, unit(random), 12), 0});
            } else {
                list.push_back({false, {}, topicCount ? topics.TopicOf[number] : 0});
            }
        }
    }
    std::deque<TPredictionPair> pairs;
    for (std::size_t i = 0; i < TAnswerPrediction::kMostPairs; ++i) {
        const TAnswerEvidence evidence{'A', 2, 1, unit(random) < 0.5 ? 0 : 1, false, 10};
        TPredictionPair pair;
        pair.Seen = i % 4 != 0;
        pair.Features = FeaturesOf(evidence, unit(random), 10 + unit(random) * 5);
        pair.Right = unit(random) < 0.6;
        pairs.push_back(pair);
    }
    for (auto _ : state) {
        const TCalibration calibration = FitCalibration(pairs);
        benchmark::DoNotOptimize(EstimateChance(plan, basis, calibration, 1.0 / 3));
    }
}
BENCHMARK(BM_ChanceEstimate)->Arg(13)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
