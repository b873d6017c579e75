// The chance of a right answer learned from the learner's answers, on cases
// worked by hand; how sure the chance of passing is, in words; the file the
// answers are kept in.
#include "study/answer_prediction.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <random>

#include "study/chance_estimate.h"
#include "study/prediction_file.h"
#include "tests/platform/temp_dir.h"

namespace {

namespace fs = std::filesystem;

constexpr double kThird = 1.0 / 3;

TPredictionPair Pair(bool seen, bool right, const TFeatures& features = {}) {
    TPredictionPair pair;
    pair.Seen = seen;
    pair.Right = right;
    pair.Features = features;
    return pair;
}

TEST(AnswerPrediction, EvidenceAndPairsFollowTheAnswers) {
    TMemoryModel model;
    TAnswerPrediction prediction;
    for (const bool right : {true, true, false}) {
        prediction.Answered(7, 'B', right, model, 100, {kThird});
        model.Record(7, 'B', right ? TRecallGrade::Good : TRecallGrade::Again, 100);
    }
    EXPECT_EQ(*prediction.Find(7, 'B'), (TAnswerEvidence{'B', 3, 2, 0, true, 100}));
    EXPECT_EQ(prediction.Find(7, 'C'), nullptr) << "a changed key starts afresh";
    ASSERT_EQ(prediction.Pairs().size(), 3u);
    EXPECT_FALSE(prediction.Pairs()[0].Seen) << "the first answer tells of unseen questions";
    EXPECT_TRUE(prediction.Pairs()[1].Seen);
    // Before the second answer: one right, in a row, none wrong.
    const TFeatures second = prediction.Pairs()[1].Features;
    EXPECT_EQ(second[2], 0);
    EXPECT_DOUBLE_EQ(second[3], std::log(2.0));
    EXPECT_DOUBLE_EQ(second[4], std::log(1.5 / 0.5));
    EXPECT_DOUBLE_EQ(prediction.Pairs()[2].Features[3], std::log(3.0)) << "two right in a row";

    // Right once, 0.9 recall, 2 hours ago, in practice.
    const TFeatures byHand = FeaturesOf({'A', 1, 1, 1, false, 10}, 0.9, 10 + 2.0 / 24);
    const TFeatures expected{
        1, std::log(9.0), 0, std::log(2.0), std::log(3.0), std::log(3.0), std::exp(-2.0 / 168),
        0, std::log(3.0), 0 /* the topic's, filled in when fitted */};
    for (std::size_t i = 0; i < kFeatureCount; ++i) EXPECT_NEAR(byHand[i], expected[i], 1e-12) << i;
    EXPECT_DOUBLE_EQ(FeaturesOf({'A', 1, 1, 1, false, 10}, 1.0, 10)[1], std::log(0.98 / 0.02))
        << "kept finite";
    EXPECT_EQ(FeaturesOf({'A', 1, 1, 1, false, 10}, 0.9, 9)[5], 0) << "a future time is now";
    EXPECT_EQ(FeaturesOf({'A', 1, 1, 1, false, 10}, 0.9, 9)[6], 1) << "a future time is now";
    EXPECT_NEAR(FeaturesOf({'A', 1, 0, 0, true, 10}, 0.97, 11)[6], std::exp(-24.0 / 168), 1e-12)
        << "how recent counts after a miss too";
    const TFeatures missed = FeaturesOf({'A', 1, 0, 0, true, 10}, 0.97, 12);
    EXPECT_EQ(missed[1], 0) << "recall says nothing after a miss";
    EXPECT_EQ(missed[5], 0) << "nor does the time since";
    EXPECT_EQ(missed[8], 0) << "nor the time since per answer";
    // Right twice, the last time in a mock exam, an hour ago.
    TAnswerEvidence mock{'A', 2, 2, 2, false, 10};
    mock.LastMock = true;
    const TFeatures afterMock = FeaturesOf(mock, 0.9, 10 + 1.0 / 24);
    EXPECT_EQ(afterMock[1], 0) << "the model took it for a review, but nothing was shown";
    EXPECT_EQ(afterMock[6], 0) << "a mock exam shows no right answer to carry a re-ask";
    EXPECT_EQ(afterMock[7], 1);
    EXPECT_NEAR(afterMock[8], std::log(2.0) / 2, 1e-12);
}

// A mock answer's pair is marked (it counts double), the next answer's pair
// knows the one before was in the mock, and every pair keeps its topic.
TEST(AnswerPrediction, PairsKnowTheirMockAnswersAndTopics) {
    TMemoryModel model;
    TAnswerPrediction prediction;
    prediction.Answered(4, 'A', true, model, 100, {kThird, 6});
    prediction.Answered(4, 'A', true, model, 101, {kThird, 6, true});
    prediction.Answered(4, 'A', false, model, 102, {kThird, 6});
    ASSERT_EQ(prediction.Pairs().size(), 3u);
    EXPECT_TRUE(prediction.Pairs()[1].Mock);
    EXPECT_FALSE(prediction.Pairs()[2].Mock);
    EXPECT_EQ(prediction.Pairs()[1].Features[7], 0);
    EXPECT_EQ(prediction.Pairs()[2].Features[7], 1) << "the answer before was in the mock";
    for (const TPredictionPair& pair : prediction.Pairs()) EXPECT_EQ(pair.Topic, 6);
    EXPECT_FALSE(prediction.Find(4, 'A')->LastMock);
}

// First answers: each is (right - 1/3) / (2/3) of a known question, beside
// four pseudo-answers of a blind guess.
TEST(AnswerPrediction, UnseenQuestionsAtTheRateOfFirstAnswers) {
    struct TCase {
        int right, wrong;
        double expected;
    };
    const TCase cases[] = {{0, 0, kThird},                     // nothing yet: a blind guess
                           {4, 2, kThird + 2 * 0.3 / 3},       // known (4 - 1) / 10 = 0.3
                           {0, 40, kThird},                    // never below a blind guess
                           {96, 0, kThird + 2 * 96.0 / 300}};  // 96 known of 100
    for (const TCase& c : cases) {
        std::deque<TPredictionPair> pairs;
        for (int i = 0; i < c.right; ++i) pairs.push_back(Pair(false, true));
        for (int i = 0; i < c.wrong; ++i) pairs.push_back(Pair(false, false));
        EXPECT_NEAR(FitCalibration(pairs).UnseenChance(kThird), c.expected, 1e-12)
            << c.right << " right, " << c.wrong << " wrong";
    }
}

// Six first answers right on topic 2 and six wrong on topic 3: the whole
// knows (6 - 3) / (4 + 12) = 0.1875; a topic leans on that with six answers'
// weight: topic 2 (6 + 6 * 0.1875) / 12 = 0.59375, topic 3 below 0 so a
// blind guess. Their mean, 0.296875, is above the whole's, so both are
// scaled by 0.1875 / 0.296875: topic 2 knows 0.375. A topic without first
// answers has the whole's share. The topic feature is the difference of the
// log-odds, a share of 0 counting as 0.02.
TEST(AnswerPrediction, UnseenQuestionsPerTopicLeanOnTheWhole) {
    std::deque<TPredictionPair> pairs;
    for (int i = 0; i < 6; ++i) {
        pairs.push_back(Pair(false, true));
        pairs.back().Topic = 2;
        pairs.push_back(Pair(false, false));
        pairs.back().Topic = 3;
    }
    const TCalibration fit = FitCalibration(pairs);
    EXPECT_NEAR(fit.UnseenChance(kThird, 2, 0), kThird + 2.0 / 3 * 0.375, 1e-12);
    EXPECT_NEAR(fit.UnseenChance(kThird, 3, 0), kThird, 1e-12);
    EXPECT_NEAR(fit.UnseenChance(kThird, 5, 0), kThird + 2.0 / 3 * 0.1875, 1e-12);

    const auto logOdds = [](double share) { return std::log(share / (1 - share)); };
    EXPECT_NEAR(fit.TopicKnowledge(2), logOdds(0.375) - logOdds(0.1875), 1e-12);
    EXPECT_NEAR(fit.TopicKnowledge(3), logOdds(0.02) - logOdds(0.1875), 1e-12);
    EXPECT_EQ(fit.TopicKnowledge(5), 0);
    EXPECT_EQ(fit.WithTopic({}, 2)[kTopicFeature], fit.TopicKnowledge(2));
}

// A learner who knows topic 1 and guesses at topic 2: his first answers show
// it, and a question answered right once is then predicted by its topic, not
// at the mean of the two (about 0.64 without the topic).
TEST(AnswerPrediction, AQuestionsTopicSaysHowWellItIsKnown) {
    std::deque<TPredictionPair> pairs;
    const TFeatures once = FeaturesOf({'A', 1, 1, 1, false, 10}, 0.9, 11);
    for (int i = 0; i < 300; ++i) {
        for (const int topic : {1, 2}) {
            const bool right = topic == 1 ? i % 20 != 0 : i % 3 == 0;
            pairs.push_back(Pair(false, right));
            pairs.back().Topic = topic;
            pairs.push_back(Pair(true, right, once));
            pairs.back().Topic = topic;
        }
    }
    const TCalibration fit = FitCalibration(pairs);
    EXPECT_NEAR(fit.Chance(fit.WithTopic(once, 1), kThird), 0.95, 0.03);
    EXPECT_NEAR(fit.Chance(fit.WithTopic(once, 2), kThird), kThird, 0.03);
}

// A learner right 70 % of the time in one state and 40 % in another is
// predicted about that for each, and never below the guess however the
// weights fall.
TEST(AnswerPrediction, CalibratesToTheLearnersOwnRates) {
    const TFeatures known = FeaturesOf({'A', 3, 3, 3, false, 10}, 0.95, 11);
    const TFeatures missed = FeaturesOf({'A', 2, 1, 0, true, 10}, 0.9, 11);
    std::deque<TPredictionPair> pairs;
    for (int i = 0; i < 1000; ++i) {
        pairs.push_back(Pair(true, i % 10 < 7, known));
        pairs.push_back(Pair(true, i % 10 < 4, missed));
    }
    const TCalibration fit = FitCalibration(pairs);
    EXPECT_NEAR(fit.Chance(known, kThird), 0.70, 0.01);
    EXPECT_NEAR(fit.Chance(missed, kThird), 0.40, 0.01);

    const TCalibration prior = PriorCalibration();
    EXPECT_LT(prior.Chance(missed, kThird), 0.4) << "a last answer wrong is not known";
    EXPECT_GE(prior.Chance(missed, kThird, {-50, -50, -50, -50, -50, -50}), kThird);
}

// Two learners answer in the same states: a question answered right ten
// minutes before, one answered right two days before, one missed. The flat
// one is right 70 % of the time in all of them; the forgetter 95 % ten minutes
// on and 45 % two days on. The plain model makes the flat one's answers as
// likely with fewer weights and so counts nearly alone, and in a state
// neither saw (right three times, a week on) the flat one is predicted at his
// 70 %; the forgetter's difference in time is only the full model's.
TEST(AnswerPrediction, TheModelTheAnswersBearOutCounts) {
    const TFeatures minutes = FeaturesOf({'A', 1, 1, 1, false, 10}, 0.99, 10 + 10.0 / 1440);
    const TFeatures days = FeaturesOf({'A', 1, 1, 1, false, 10}, 0.9, 12);
    const TFeatures missed = FeaturesOf({'A', 1, 0, 0, true, 10}, 0.99, 10 + 1.0 / 1440);
    const TFeatures week = FeaturesOf({'A', 3, 3, 3, false, 10}, 0.75, 17);
    // Right or wrong by chance, as a learner is: the full model's extra
    // weights would fit that noise. mt19937's numbers are the same everywhere.
    struct TAnswers {
        std::deque<TPredictionPair> pairs;
        double minutesRate = 0, daysRate = 0;  // as it came out
    };
    const auto answered = [&](int minutesRight, int daysRight, int missedRight) {  // of 20
        std::mt19937 random(7);
        const auto right = [&](int of20) { return static_cast<int>(random() % 20) < of20; };
        TAnswers answers;
        constexpr int kEach = 400;
        for (int i = 0; i < kEach; ++i) {
            answers.pairs.push_back(Pair(true, right(minutesRight), minutes));
            answers.pairs.push_back(Pair(true, right(daysRight), days));
            answers.pairs.push_back(Pair(true, right(missedRight), missed));
            answers.minutesRate += answers.pairs[answers.pairs.size() - 3].Right ? 1.0 / kEach : 0;
            answers.daysRate += answers.pairs[answers.pairs.size() - 2].Right ? 1.0 / kEach : 0;
        }
        return answers;
    };

    const TCalibration flat = FitCalibration(answered(14, 14, 14).pairs);
    EXPECT_GT(flat.PlainShare, 0.9);
    EXPECT_NEAR(flat.Chance(week, kThird), 0.70, 0.03);

    const TAnswers forgetting = answered(19, 9, 8);
    const TCalibration forgetter = FitCalibration(forgetting.pairs);
    EXPECT_LT(forgetter.PlainShare, 0.01);
    EXPECT_NEAR(forgetter.Chance(minutes, kThird), forgetting.minutesRate, 0.01);
    EXPECT_NEAR(forgetter.Chance(days, kThird), forgetting.daysRate, 0.01);
}

TChanceEstimate Estimate(double chance, double low, double high, int answered,
                         int candidates = 200) {
    TChanceEstimate estimate;
    estimate.Chance = chance;
    estimate.Low = low;
    estimate.High = high;
    estimate.Answered = answered;
    estimate.Candidates = candidates;
    estimate.Questions = 40;
    return estimate;
}

TEST(ChanceWords, SayHowSureTheChanceIs) {
    struct TCase {
        TChanceEstimate estimate;
        const char* words;
        std::optional<double> shown;
    };
    const TCase cases[] = {
        {Estimate(0.5, 0.2, 0.8, 38), "nog niet te schatten (38 van 200 vragen beantwoord)",
         std::nullopt},
        {Estimate(0.47, 0.35, 0.60, 80), "tussen 35 en 60 %", 0.475},
        {Estimate(0.6, 0.3, 0.71, 80), "nog niet te schatten (80 van 200 vragen beantwoord)",
         std::nullopt},  // 41 points wide says nothing
        {Estimate(0.641, 0.63, 0.66, 80), "64 %", 0.64},
        {Estimate(0.002, 0, 0.004, 150), "0 %", 0.0},
        {Estimate(0.002, 0, 0.004, 60), "minder dan 1 %", 0.005},  // not broad
        {Estimate(0.004, 0.001, 0.012, 150), "minder dan 1 %", 0.005},
        {Estimate(0.999, 0.996, 1, 150), "100 %", 1.0},
        {Estimate(0.999, 0.996, 1, 60), "meer dan 99 %", 0.995},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(ChanceWords(c.estimate), c.words);
        const std::optional<double> shown = ShownChance(c.estimate);
        ASSERT_EQ(shown.has_value(), c.shown.has_value()) << c.words;
        if (shown) {
            EXPECT_DOUBLE_EQ(*shown, *c.shown) << c.words;
        }
    }
}

// A pack of 40 answered all wrong on a bank of 200, in a mock exam of 40
// (29 to pass): every question is at a blind guess.
TEST(ChanceEstimate, AllWrongIsNeverMoreThanOnePercent) {
    TMemoryModel model;
    TAnswerPrediction prediction;
    for (std::int32_t number = 1; number <= 40; ++number) {
        prediction.Answered(number, 'A', false, model, 100, {kThird});
        model.Record(number, 'A', TRecallGrade::Again, 100);
    }
    TChancePlan plan;
    plan.Questions = 40;
    plan.PassMark = 29;
    TChanceGroup group;
    TPlanBasis basis(1);
    for (std::int32_t number = 1; number <= 200; ++number) {
        group.Numbers.push_back(number);
        const TAnswerEvidence* evidence = prediction.Find(number, 'A');
        basis[0].push_back(evidence ? TQuestionBasis{true, FeaturesOf(*evidence, 0.97, 100)}
                                    : TQuestionBasis{});
    }
    group.Seats = 40;
    plan.Groups.push_back(group);
    const TChanceEstimate estimate =
        EstimateChance(plan, basis, FitCalibration(prediction.Pairs()), kThird);
    EXPECT_EQ(estimate.Answered, 40);
    EXPECT_LE(estimate.High, 0.01);
    EXPECT_EQ(ChanceWords(estimate), "minder dan 1 %") << "40 of 200 is no broad evidence";
    // Blind guesses, and a little learnt from seeing the right answer after a miss.
    EXPECT_GE(estimate.ExpectedRight, 40 * kThird);
    EXPECT_LT(estimate.ExpectedRight, 40 * 0.4);
}

// A plan of one question that passes when answered right: the chance of
// passing is that question's. Two weights are uncertain, each by a standard
// deviation of 0.2 and independently, and each moves the question's log-odds
// alike: the range is root 2 times the move of either alone, 1.28 standard
// deviations (0.256) up and down.
TEST(ChanceEstimate, IndependentUncertaintiesAddUpAsRootOfSquares) {
    TChancePlan plan;
    plan.Questions = 1;
    plan.PassMark = 1;
    plan.Groups.push_back({{1}, 1});
    TFeatures features{};
    features[0] = features[1] = 1;
    const TPlanBasis basis = {{TQuestionBasis{true, features}}};
    TCalibration calibration = PriorCalibration();
    calibration.Weights = {};
    calibration.Covariance = {};
    calibration.Weights[0] = 0.5;
    calibration.Weights[1] = 0.3;
    calibration.Covariance[0][0] = calibration.Covariance[1][1] = 0.04;

    const auto chance = [](double logOdds) {
        return kThird + (1 - kThird) / (1 + std::exp(-logOdds));
    };
    const TChanceEstimate estimate = EstimateChance(plan, basis, calibration, kThird);
    EXPECT_NEAR(estimate.Chance, chance(0.8), 1e-12);
    EXPECT_NEAR(estimate.High, chance(0.8) + std::sqrt(2) * (chance(1.056) - chance(0.8)), 1e-4);
    EXPECT_NEAR(estimate.Low, chance(0.8) - std::sqrt(2) * (chance(0.8) - chance(0.544)), 1e-4);
}

class PredictionFileTest : public testing::Test {
  protected:
    TPredictionFile File() {
        return TPredictionFile((dir_.Path() / "data").string(), "/examens/N",
                               MakeAtOnce([](const std::string& path, std::string_view text) {
                                   fs::create_directories(fs::path(path).parent_path());
                                   testing_support::WriteFile(path, text);
                                   return true;
                               }));
    }
    testing_support::TTempDir dir_;
};

TEST_F(PredictionFileTest, WrittenAndReadBackExactly) {
    TAnswerPrediction prediction;
    TMemoryModel model;
    prediction.Answered(3, 'B', true, model, 20000.25, {0.25, 4});
    model.Record(3, 'B', TRecallGrade::Good, 20000.25);
    prediction.Answered(3, 'B', false, model, 20001.7, {0.25, 4, true});
    prediction.Answered(1000, '#', true, model, 20001.7, {0.25, 0});
    TPredictionFile file = File();
    ASSERT_TRUE(file.Save(prediction));
    EXPECT_EQ(fs::path(file.Path()).filename().string().substr(0, 13), "voorspelling-");

    TAnswerPrediction read;
    EXPECT_EQ(File().Load(read).Status, TKeptStatus::Read);
    EXPECT_EQ(read.Evidence(), prediction.Evidence());
    EXPECT_EQ(read.Pairs(), prediction.Pairs());
}

// Older files read on. From before mock answers had features of their own:
// its answers count as given in practice, and its pairs, whose features were
// other than now, are left out rather than fitted wrongly. From before the
// recall stopped counting after a mock answer and pairs kept their topic:
// the pair stays, without the recall, its topic not known.
TEST_F(PredictionFileTest, OlderFilesStillRead) {
    const std::string path = File().Path();
    fs::create_directories(fs::path(path).parent_path());
    testing_support::WriteFile(path,
                               "Tarvelo voorspelling 1\nmap=/examens/N\n"
                               "q 3 B 2 1 0 1 20001.5\n"
                               "s 0.25 0 1 2.1 0 0.69 0.4 1.3 0.2\n"
                               "n 0.25 1 0 7\n"
                               "s 0.25 1 0 2.1 0 0.69 0.4 1.3 0 1 0.3\n");
    TAnswerPrediction read;
    ASSERT_EQ(File().Load(read).Status, TKeptStatus::Read);
    EXPECT_EQ(*read.Find(3, 'B'), (TAnswerEvidence{'B', 2, 1, 0, true, 20001.5}));
    ASSERT_EQ(read.Pairs().size(), 2u);
    EXPECT_FALSE(read.Pairs()[0].Seen) << "the six-feature pair is left out";
    EXPECT_EQ(read.Pairs()[0].Topic, 7);
    const TFeatures afterMock = read.Pairs()[1].Features;
    EXPECT_EQ(afterMock[7], 1);
    EXPECT_EQ(afterMock[1], 0) << "no recall after a mock answer";
    EXPECT_EQ(read.Pairs()[1].Topic, -1) << "written before pairs kept their topic";
    EXPECT_EQ(afterMock[2], 0);
    EXPECT_DOUBLE_EQ(afterMock[3], 0.69);
}

TEST_F(PredictionFileTest, ABrokenFileIsSetAsideAndStartsAfresh) {
    const std::string path = File().Path();
    const std::string lines[] = {
        "q 3 B 2 3 0 0 1",        // more right than answered
        "s 0.25 1 0 1 0 0.69 1",  // a feature short
        "n 0.25 2 0 1",           // no flag
        "n 0.25 1 0",             // no topic
        "q 3 B 1 1 1 0 1 extra",  // a word too many
        "q 3 B 1 1 1 0 nan",      // no time
    };
    for (const std::string& line : lines) {
        fs::create_directories(fs::path(path).parent_path());
        testing_support::WriteFile(path, "Tarvelo voorspelling 1\nmap=/examens/N\n" + line + "\n");
        TAnswerPrediction read;
        read.Put(1, {'A', 1, 1, 1, false, 0});
        const TKeptRead result = File().Load(read);
        EXPECT_EQ(result.Status, TKeptStatus::SetAside) << line;
        EXPECT_NE(result.Message.find(".beschadigd"), std::string::npos) << line;
        EXPECT_FALSE(fs::exists(path)) << line;
        EXPECT_EQ(read.Evidence().size(), 1u) << "left as it was: " << line;
        for (const auto& entry : fs::directory_iterator(fs::path(path).parent_path()))
            fs::remove(entry.path());
    }
}

}  // namespace
