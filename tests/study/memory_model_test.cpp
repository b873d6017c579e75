// The FSRS-6 memory model, the smart choice and the chance of passing.
#include "study/memory_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "study/pass_chance.h"
#include "study/smart_choice.h"
#include "study/topics.h"

namespace {

// Four answers to one question, worked by hand from the FSRS-6 formulas with
// the default weights (F = 0.9^(-1/w20) - 1 = 0.98034649):
//  t=0    Good, first: S = w2 = 2.3065; D = w4 - e^(2 w5) + 1
//                      = 6.4133 - 5.29519603 + 1 = 2.11810397.
//  t=3    Good: R = (1 + F 3 / 2.3065)^-w20 = 0.88094796;
//                S = S (e^w8 (11 - D) S^-w9 (e^(w10 (1 - R)) - 1) + 1) = 13.82690369;
//                D: dD = 0, so D = w7 D0(Easy) + (1 - w7) D with
//                D0(Easy) = w4 - e^(3 w5) + 1 = -4.77163070 (unclamped): 2.11121424.
//  t=3.5  Again, same day: S = S e^(w17 (1 - 3 + w18)) S^-w19 = S x 0.29868811 = 4.12993178;
//                D = D + 2 w6 (10 - D) / 9, then the pull: 7.39223813.
//  t=13.5 Again: R = 0.82901961; S = w11 D^-w12 ((S + 1)^w13 - 1) e^(w14 (1 - R)) = 0.93402029,
//                below the cap S / e^(w17 w18) = 3.93057171; D = 9.12807478.
TEST(MemoryModel, FollowsTheFormulasThroughFourAnswers) {
    struct TStep {
        TRecallGrade Grade;
        double Now;
        double Stability;
        double Difficulty;
        int Lapses;
    };
    const TStep steps[] = {
        {TRecallGrade::Good, 0, 2.3065, 2.11810397, 0},
        {TRecallGrade::Good, 3, 13.82690369, 2.11121424, 0},
        {TRecallGrade::Again, 3.5, 4.12993178, 7.39223813, 1},
        {TRecallGrade::Again, 13.5, 0.93402029, 9.12807478, 2},
    };
    TMemoryModel model(DayOf);
    int answers = 0;
    for (const TStep& step : steps) {
        model.Record(7, 'B', step.Grade, step.Now);
        const TMemoryState* state = model.Find(7);
        ASSERT_NE(state, nullptr);
        EXPECT_NEAR(state->Stability, step.Stability, 1e-6) << "at t=" << step.Now;
        EXPECT_NEAR(state->Difficulty, step.Difficulty, 1e-6) << "at t=" << step.Now;
        EXPECT_EQ(state->Answers, ++answers);
        EXPECT_EQ(state->Lapses, step.Lapses);
        EXPECT_EQ(state->LastAnswer, step.Now);
    }
    EXPECT_NEAR(*model.Recall(7, 'B', 13.5 + 0.93402029), 0.9, 1e-9) << "R(S, S) is 90 %";
    EXPECT_NEAR(*model.Recall(7, 'B', 13.5 + 10),
                std::pow(1 + 0.98034649 * 10 / 0.93402029, -0.1542), 1e-6);
    EXPECT_FALSE(model.Recall(7, 'C', 14)) << "a changed key starts afresh";
    model.Record(7, 'C', TRecallGrade::Again, 14);
    EXPECT_NEAR(model.Find(7)->Stability, 0.212, 1e-12);
    EXPECT_EQ(model.Find(7)->Answers, 1);
}

// Two Good answers, the first at `first`, counted in whole calendar days (here
// UTC's) as the reference implementations count them; worked by hand as above:
//  a day apart: R = R(1, 2.3065), S = 7.31530074 (long-term formula);
//  two days:    R = R(2, 2.3065), S = 10.96433234;
//  one date:    S x max(e^(w17 w18) S^-w19, 1) = S, unchanged (short-term).
TEST(MemoryModel, CountsWholeCalendarDaysBetweenAnswers) {
    struct TCase {
        double First;
        double Second;
        double Stability;
        const char* Why;
    };
    const TCase cases[] = {
        {10 + 22.0 / 24, 11 + 1.0 / 24, 7.31530074, "22:00 and 01:00: a day apart"},
        {10 + 1.0 / 24, 10 + 23.0 / 24, 2.3065, "01:00 and 23:00: one date"},
        {10.5, 12.4, 10.96433234, "1.9 real days over two dates: 2 days"},
    };
    for (const TCase& c : cases) {
        TMemoryModel model(DayOf);
        model.Record(4, 'A', TRecallGrade::Good, c.First);
        model.Record(4, 'A', TRecallGrade::Good, c.Second);
        EXPECT_NEAR(model.Find(4)->Stability, c.Stability, 1e-6) << c.Why;
    }
}

// A clock that was ahead and then put right: the time of the last answer
// counts as now, so the question is neither frozen at recall 1 nor updated
// with a negative time. Same-day Again from S = 2.3065:
// S e^(w17 (1 - 3 + w18)) S^-w19 = 0.77508398.
TEST(MemoryModel, ALastAnswerInTheFutureCountsAsNow) {
    TMemoryModel answered(DayOf);
    answered.Record(5, 'A', TRecallGrade::Good, 100);
    answered.Record(5, 'A', TRecallGrade::Again, 90);
    EXPECT_NEAR(answered.Find(5)->Stability, 0.77508398, 1e-6);
    EXPECT_EQ(answered.Find(5)->LastAnswer, 90);
    EXPECT_NEAR(*answered.Recall(5, 'A', 90 + 0.77508398), 0.9, 1e-6) << "forgetting from 90";

    TMemoryModel read(DayOf);
    read.Put(6, {2.3065, 5, 500, 1, 0, 'A'});
    read.Put(7, {2.3065, 5, 40, 1, 0, 'A'});
    read.TreatFutureAsNow(100);
    EXPECT_EQ(read.Find(6)->LastAnswer, 100);
    EXPECT_EQ(read.Find(7)->LastAnswer, 40) << "a past time stays";
    EXPECT_NEAR(*read.Recall(6, 'A', 100 + 2.3065), 0.9, 1e-9) << "forgetting starts now";
}

// Questions 1-6 over two topics; now = 10.
//  1 (topic 1) answered at t=9.5, S=2.3065 -> R ~ 0.98
//  2 (topic 1) answered at t=0,   S=2.3065 -> R ~ 0.78 (below 90 %)
//  3 (topic 2) answered at t=5,   S=0.212  -> R ~ 0.66 (lowest)
//  4 (topic 1), 5 and 6 (topic 2) never answered.
TEST(SmartChoice, OrderOnASmallState) {
    TMemoryModel model;
    model.Record(1, 'A', TRecallGrade::Good, 9.5);
    model.Record(2, 'A', TRecallGrade::Good, 0);
    model.Record(3, 'A', TRecallGrade::Again, 5);
    std::vector<TChoiceCandidate> candidates = {{1, 'A', 1}, {2, 'A', 1}, {3, 'A', 2},
                                                {4, 'A', 1}, {5, 'A', 2}, {6, 'A', 2}};
    EXPECT_EQ(ChooseSmartly(model, candidates, 0, 10), 3) << "the lowest recall below 90 % first";
    EXPECT_EQ(ChooseSmartly(model, candidates, 3, 10), 2) << "never the same twice in a row";
    // Both below 90 % answered again: then new questions, topic 2 having had 1
    // of 3 seen against topic 1's 2 of 3.
    model.Record(2, 'A', TRecallGrade::Good, 10);
    model.Record(3, 'A', TRecallGrade::Good, 10);
    EXPECT_EQ(ChooseSmartly(model, candidates, 0, 10), 5);
    model.Record(5, 'A', TRecallGrade::Good, 10);
    // 2 of 3 each: the tie goes to the larger topic, then the lower number.
    EXPECT_EQ(ChooseSmartly(model, candidates, 0, 10), 4);
    model.Record(4, 'A', TRecallGrade::Good, 10);
    model.Record(6, 'A', TRecallGrade::Good, 10);
    // All known: the lowest recall, the one answered longest ago.
    EXPECT_EQ(ChooseSmartly(model, candidates, 0, 10.2), 1);
    EXPECT_EQ(ChooseSmartly(model, candidates, 1, 10.2), 4) << "answered at 10 with S = 2.3065";
    EXPECT_EQ(ChooseSmartly(model, {{4, 'A', 1}}, 4, 11), 4) << "alone, it may come again";
    EXPECT_EQ(ChooseSmartly(model, {}, 0, 11), 0);
}

// Three questions right with 0.5, 0.8, 0.9.
//  All three asked, pass at 2: p1 p2 + p1 p3 + p2 p3 - 2 p1 p2 p3 = 1.57 - 0.72 = 0.85.
//  Two of three asked (each pair 1/3), pass at 2: (0.4 + 0.45 + 0.72) / 3 = 0.52333…
//  Two of three asked, pass at 1: 1 - (0.5·0.2 + 0.5·0.1 + 0.2·0.1) / 3 = 0.94333…
//  Pass at 0 always passes; all at chance 1 always passes at 3.
TEST(PassChance, TinyCasesByHand) {
    const std::vector<std::vector<double>> chances = {{0.5, 0.8, 0.9}};
    const auto probability = [&](std::int32_t seats, std::int32_t pass) {
        const std::vector<std::int32_t> seat = {seats};
        return PassProbability(chances, seat, pass);
    };
    EXPECT_NEAR(probability(3, 2), 0.85, 1e-12);
    EXPECT_NEAR(probability(2, 2), 1.57 / 3, 1e-12);
    EXPECT_NEAR(probability(2, 1), 1 - 0.17 / 3, 1e-12);
    EXPECT_NEAR(probability(3, 0), 1, 1e-12);
    EXPECT_NEAR(probability(3, 4), 0, 1e-12);
    // Two topics: one of {0.5, 0.8} and both of {0.9, 0.6}; pass at 3:
    // ((0.5 + 0.8) / 2) x 0.9 x 0.6 = 0.351.
    const std::vector<std::vector<double>> two = {{0.5, 0.8}, {0.9, 0.6}};
    const std::vector<std::int32_t> seats = {1, 2};
    EXPECT_NEAR(PassProbability(two, seats, 3), 0.351, 1e-12);
}

// Learners with known chances sit many mock exams drawn as TMockExam draws
// them; the pass rate agrees with the prediction within three standard errors.
TEST(PassChance, AgreesWithSimulatedMockExams) {
    TTopics topics;
    for (int question = 1; question <= 60; ++question)
        topics.TopicOf[question] = question <= 30 ? 1 : question <= 48 ? 2 : 3;
    std::vector<std::int32_t> candidates;
    for (std::int32_t question = 1; question <= 60; ++question) candidates.push_back(question);
    const TMockRules rules{TMockFormat::Novice, 20, 30, 14};
    const TChancePlan plan = PlanPassChance(rules, candidates, &topics);
    ASSERT_EQ(plan.Groups.size(), 3u);
    EXPECT_EQ(plan.Groups[0].Seats, 10);
    EXPECT_EQ(plan.Groups[1].Seats, 6);
    EXPECT_EQ(plan.Groups[2].Seats, 4);

    std::mt19937_64 learner(42);
    std::uniform_real_distribution<double> uniform(0, 1);
    for (const double skill : {0.55, 0.7, 0.85}) {
        std::vector<double> chanceOf(61);
        for (int q = 1; q <= 60; ++q)
            chanceOf[q] = std::clamp(skill + 0.3 * (uniform(learner) - 0.5), 0.0, 1.0);
        std::vector<std::vector<double>> chances;
        std::vector<std::int32_t> seats;
        for (const TChanceGroup& group : plan.Groups) {
            auto& list = chances.emplace_back();
            for (const std::int32_t number : group.Numbers) list.push_back(chanceOf[number]);
            seats.push_back(group.Seats);
        }
        const double predicted = PassProbability(chances, seats, plan.PassMark);

        platform::TRandomSource draw;
        draw.Seed(20240601);
        constexpr int kExams = 40000;
        int passed = 0;
        for (int exam = 0; exam < kExams; ++exam) {
            int right = 0;
            for (const int number : DrawAcrossTopics(topics, rules.Questions, draw))
                right += uniform(learner) < chanceOf[number] ? 1 : 0;
            passed += right >= rules.PassMark ? 1 : 0;
        }
        const double rate = static_cast<double>(passed) / kExams;
        const double error = std::sqrt(predicted * (1 - predicted) / kExams);
        EXPECT_NEAR(rate, predicted, 3 * error + 1e-9) << "skill " << skill;
    }
}

}  // namespace
