#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <map>

#include "study/memory_model.h"

// The chance that this learner answers a question right in the exam now,
// learned from the learner's own answers. The memory model decides when to
// ask; this says how likely a right answer is, for the chance of passing,
// "Bekend per onderwerp" and the day chart.
//
// A right answer can be a blind guess, so the chance is
//     guess + (1 - guess) * known,
// never below the guess (1 / answers per question). `known` is a logistic
// function of a few features of what the learner did with the question
// (below), with weights fitted to the learner's own answers: every answer is
// an outcome of what was known just before it, and those pairs are kept. The
// weights start from a prior that a fresh learner's first few answers bend
// slowly and hundreds of answers overrule. A logistic calibration was chosen
// over refitting FSRS's 21 parameters: ten weights fit in a few milliseconds
// from a few dozen answers, and the guess term, which FSRS lacks, is what
// keeps a lucky guess from counting as knowledge.
//
// Two such models are fitted to the same answers and averaged by how likely
// each makes them, its weights integrated over their prior (the Laplace
// evidence), so a weight the answers do not bear out costs more than it
// brings: the full one with all the features, and a plain one that knows only
// whether the last answer was wrong and the topic. A learner whose knowledge
// does not follow time or practice (right 70 % of the time on every question)
// is the plain one's: the full one's extra weights fitted the noise of his
// answers, and carried to states practice seldom asks in (days after a right
// answer) they put his chance of passing 20 to 27 points off on average. A
// learner who forgets is the full one's.
//
// A question never answered is known at the rate the learner's first
// answers show (someone who studied elsewhere knows unseen questions too),
// with a prior of a blind guess; a learner right 40 % of the time on first
// answers to 3-option questions knows about 10 % of what he hasn't seen here.

// What the learner did with one question, beside the memory model.
struct TAnswerEvidence {
    char Key = '-';  // a changed key starts afresh
    std::int32_t Answers = 0;
    std::int32_t Right = 0;
    std::int32_t Streak = 0;  // right answers since the last wrong one
    bool LastWrong = false;   // wrong or "Weet niet"
    double LastAnswer = 0;    // days, as the memory model counts them
    bool LastMock = false;    // given in a mock exam, which shows no right answer

    bool operator==(const TAnswerEvidence&) const = default;
};

inline constexpr std::size_t kFeatureCount = 10;
inline constexpr std::size_t kRecallFeature = 1;
inline constexpr std::size_t kLastMockFeature = 7;
// The last, of the learner rather than of the question's evidence: filled in
// from the calibration (TCalibration::WithTopic), 0 from FeaturesOf.
inline constexpr std::size_t kTopicFeature = kFeatureCount - 1;
using TFeatures = std::array<double, kFeatureCount>;

// For a question answered before: 1; the memory model's recall as a log-odds
// (so forgetting over time counts), 0 after a wrong answer or one in a mock
// exam; 1 when the last answer was wrong; the right answers in a row,
// log(1 + n); the share right so far, as a smoothed log-odds; the time since
// a right last answer, log(1 + hours), so that the learner's own forgetting
// is learned beside the model's (a time in the future counts as now); how
// recent the last answer is, exp(-hours / a week): having just seen the right
// answer carries a learner through a re-ask minutes later, and without a
// feature of its own those re-asks, which practice makes after every miss,
// would speak for the exam days later; 1 when the last answer was given in a
// mock exam (a mock exam shows no right answer, so its answers teach nothing:
// recency does not count after one, and a right answer there is more often a
// guess than one in practice); after a right last answer
// log(1 + hours) / answers, so that a question answered often is forgotten
// more slowly; and last how much better than the whole the learner knows the
// question's topic, judged by the first answers (TCalibration::TopicKnowledge):
// a learner who knows some topics and guesses at the rest keeps what he
// knows, and his right guesses elsewhere are not taken for knowledge.
//
// Mock answers are fitted like practice ones, in their own state, and count
// double. A feature for "answered in the exam" was tried and dropped: mock
// exams follow a sitting, so it learned the freshness of the sitting's
// answers and carried it to the next morning.
TFeatures FeaturesOf(const TAnswerEvidence& evidence, double recall, double now);

// Where an answer was given: the chance of a blind guess, the question's
// topic (0 for none), and whether in a mock exam, whose answers count double.
struct TAnswerContext {
    double Guess = 1.0 / 3;
    int Topic = 0;
    bool Mock = false;
};

// One answer with what was known just before it.
struct TPredictionPair {
    bool Seen = false;     // false: the question's first answer
    TFeatures Features{};  // when Seen; the topic feature is filled in when fitted
    double Guess = 1.0 / 3;
    bool Right = false;
    bool Mock = false;
    int Topic = 0;  // 0 for none; -1 not known (a pair from an older file)

    bool operator==(const TPredictionPair&) const = default;
};

// The weights and how sure of them the answers make us.
struct TCalibration {
    TFeatures Weights{};
    // The inverse of the curvature at the fit: the weights' uncertainty.
    std::array<TFeatures, kFeatureCount> Covariance{};
    // Of first answers: known ones, in all; with the prior's pseudo-answers.
    double UnseenKnown = 0;
    double UnseenAnswers = 0;
    // The same per topic, without the prior: a topic's share leans on the
    // whole's until its own first answers outweigh it.
    std::map<int, std::pair<double, double>> UnseenPerTopic;
    // Brings the topics' shares, weighed by their first answers, down to the
    // whole's when cutting them at 0 put them above it.
    double TopicScale = 1;
    // How likely the plain model is; the weights and covariance are the two
    // fits' mixture.
    double PlainShare = 0;

    // guess + (1 - guess) * logistic(weights . features)
    double Chance(const TFeatures& features, double guess) const;
    double Chance(const TFeatures& features, double guess, const TFeatures& weights) const;
    // guess + (1 - guess) * the known share of unseen questions (of `topic`);
    // `shift` in standard deviations of its uncertainty (0 for the estimate).
    double UnseenChance(double guess, double shift = 0) const;
    double UnseenChance(double guess, int topic, double shift) const;
    // The known share of `topic`'s unseen questions (leaning on the whole),
    // the whole's for a topic without first answers or -1.
    double KnownShare(int topic) const;
    // How much better the learner knows `topic` than the whole, in log-odds
    // of the known shares: the topic feature.
    double TopicKnowledge(int topic) const;
    // `features` (of FeaturesOf) with the topic feature of `topic` filled in.
    TFeatures WithTopic(TFeatures features, int topic) const;
};

// The prior alone: what a learner with no answers is taken to be.
TCalibration PriorCalibration();
// Both models fitted to the pairs (Fisher scoring of their likelihood with
// the prior, a handful of steps) and averaged.
TCalibration FitCalibration(const std::deque<TPredictionPair>& pairs);

// The learner's evidence of every question and the pairs, bounded.
class TAnswerPrediction {
  public:
    // The oldest go first once there are more: the learner of now matters.
    static constexpr std::size_t kMostPairs = 3000;

    // Before the memory model hears of the answer: keeps the pair and the
    // evidence. `model` is the memory as it was before this answer.
    void Answered(std::int32_t number, char key, bool right, const TMemoryModel& model, double now,
                  const TAnswerContext& context);
    // The evidence of `number` under `key`; none when never answered under it.
    const TAnswerEvidence* Find(std::int32_t number, char key) const;
    // The predicted chance for one question now.
    double Chance(const TCalibration& calibration, std::int32_t number, char key,
                  const TMemoryModel& model, double now, const TAnswerContext& context) const;

    const std::map<std::int32_t, TAnswerEvidence>& Evidence() const { return evidence_; }
    const std::deque<TPredictionPair>& Pairs() const { return pairs_; }
    void Put(std::int32_t number, const TAnswerEvidence& evidence) { evidence_[number] = evidence; }
    void Add(const TPredictionPair& pair);
    bool Empty() const { return evidence_.empty(); }
    void Clear();

  private:
    std::map<std::int32_t, TAnswerEvidence> evidence_;
    std::deque<TPredictionPair> pairs_;
};
