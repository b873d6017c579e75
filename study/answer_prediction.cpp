#include "study/answer_prediction.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

namespace {

using TMatrix = std::array<TFeatures, kFeatureCount>;

// What a learner without answers is taken to be: a question whose last answer
// was wrong is not known; one answered right is known as well as the memory
// model says, a little more for each right answer in a row; and one last
// answered in a mock exam a little less: a right answer there may be a guess
// nobody corrected, and after a wrong one the learner never saw the right
// answer. Practice seldom asks a question soon after a mock exam, so a
// learner's own answers say little of that state for weeks.
constexpr TFeatures kPriorWeights = {-1.0, 0.6, -3.0, 0.5, 0.3, 0.0, 0.0, -0.5, 0.0, 0.0};
// How firmly: the inverse variance of each weight.
constexpr TFeatures kPriorFirmness = {1.0, 2.0, 1.0, 2.0, 2.0, 2.0, 2.0, 2.0, 2.0, 2.0};
// First answers: as if four had been given, all blind guesses.
constexpr double kUnseenPriorAnswers = 4;
// How many first answers of its own a topic needs to weigh as much as the whole's.
constexpr double kTopicLean = 6;
constexpr double kFitSteps = 12;
constexpr double kMockWeight = 2;
// The plain model keeps the constant, a wrong last answer and the topic: what
// the learner knows does not change with time or with how often he answered.
constexpr std::array<bool, kFeatureCount> kPlainFeatures = {true,  false, true,  false, false,
                                                            false, false, false, false, true};

// How recent the last answer is fades over a week: a re-ask minutes after a
// miss is nearly 1, an exam days later well below. Fading within a day (tried
// first) left the morning after a sitting predicted from the minutes-later
// re-asks, and simulated learners were over-rated in the middle bands.
constexpr double kRecencyHours = 168;

double Logistic(double x) { return 1 / (1 + std::exp(-x)); }

double Dot(const TFeatures& a, const TFeatures& b) {
    double sum = 0;
    for (std::size_t i = 0; i < kFeatureCount; ++i) sum += a[i] * b[i];
    return sum;
}

// The lower triangular l with l l' = m, for a symmetric positive definite m.
TMatrix Cholesky(const TMatrix& m) {
    TMatrix l{};
    for (std::size_t i = 0; i < kFeatureCount; ++i) {
        for (std::size_t j = 0; j <= i; ++j) {
            double sum = m[i][j];
            for (std::size_t k = 0; k < j; ++k) sum -= l[i][k] * l[j][k];
            l[i][j] = i == j ? std::sqrt(std::max(sum, 1e-12)) : sum / l[j][j];
        }
    }
    return l;
}

// Solves m x = b for a symmetric positive definite m.
TFeatures Solve(const TMatrix& m, const TFeatures& b) {
    const TMatrix l = Cholesky(m);
    TFeatures y{};
    for (std::size_t i = 0; i < kFeatureCount; ++i) {
        double sum = b[i];
        for (std::size_t k = 0; k < i; ++k) sum -= l[i][k] * y[k];
        y[i] = sum / l[i][i];
    }
    TFeatures x{};
    for (std::size_t i = kFeatureCount; i-- > 0;) {
        double sum = y[i];
        for (std::size_t k = i + 1; k < kFeatureCount; ++k) sum -= l[k][i] * x[k];
        x[i] = sum / l[i][i];
    }
    return x;
}

TMatrix Inverse(const TMatrix& m) {
    TMatrix inverse{};
    for (std::size_t column = 0; column < kFeatureCount; ++column) {
        TFeatures unit{};
        unit[column] = 1;
        const TFeatures solved = Solve(m, unit);
        for (std::size_t row = 0; row < kFeatureCount; ++row) inverse[row][column] = solved[row];
    }
    return inverse;
}

using TPairs = std::span<const TPredictionPair>;

// A weight's prior: its centre and firmness; the plain model's other weights
// are held at 0.
struct TWeightPrior {
    double Centre = 0;
    double Firmness = 0;
};

TWeightPrior PriorOf(std::size_t weight, bool plain) {
    if (plain && !kPlainFeatures[weight]) return {0, 1e9};
    return {kPriorWeights[weight], kPriorFirmness[weight]};
}

// The chance of the pair's answer being right at a known share `known`, kept
// off 0 and 1 so its logarithm and the curvature stay finite.
double PairChance(const TPredictionPair& pair, double known) {
    return std::clamp(pair.Guess + (1 - pair.Guess) * known, 1e-9, 1 - 1e-9);
}

// The gradient and the expected curvature of the log-likelihood with the
// prior, at `weights`, over the pairs of questions answered before.
void Curvature(TPairs seen, const TFeatures& weights, bool plain, TFeatures& gradient,
               TMatrix& curvature) {
    for (std::size_t i = 0; i < kFeatureCount; ++i) {
        const TWeightPrior prior = PriorOf(i, plain);
        gradient[i] = -prior.Firmness * (weights[i] - prior.Centre);
        curvature[i] = {};
        curvature[i][i] = prior.Firmness;
    }
    for (const TPredictionPair& pair : seen) {
        const TFeatures& features = pair.Features;
        const double known = Logistic(Dot(weights, features));
        const double p = PairChance(pair, known);
        const double slope = (1 - pair.Guess) * known * (1 - known);
        const double weight = pair.Mock ? kMockWeight : 1;
        const double spread = p * (1 - p);
        const double pull = weight * ((pair.Right ? 1 : 0) - p) * slope / spread;
        const double bend = weight * slope * slope / spread;
        for (std::size_t i = 0; i < kFeatureCount; ++i) {
            gradient[i] += pull * features[i];
            for (std::size_t j = 0; j < kFeatureCount; ++j)
                curvature[i][j] += bend * features[i] * features[j];
        }
    }
}

struct TWeightsFit {
    TFeatures Weights{};
    TMatrix Covariance{};
    // How likely the answers are under the model, its weights integrated
    // over their prior (Laplace's approximation): a weight the answers do not
    // need costs more than it brings.
    double LogEvidence = 0;
};

// Of a symmetric positive definite matrix.
double LogDeterminant(const TMatrix& m) {
    const TMatrix l = Cholesky(m);
    double logDeterminant = 0;
    for (std::size_t i = 0; i < kFeatureCount; ++i) logDeterminant += 2 * std::log(l[i][i]);
    return logDeterminant;
}

double LogLikelihood(TPairs pairs, const TFeatures& weights) {
    double sum = 0;
    for (const TPredictionPair& pair : pairs) {
        const double p = PairChance(pair, Logistic(Dot(weights, pair.Features)));
        sum += (pair.Mock ? kMockWeight : 1) * std::log(pair.Right ? p : 1 - p);
    }
    return sum;
}

// Fisher scoring of the pairs' likelihood with the prior, a handful of steps.
TWeightsFit FitWeights(TPairs seen, bool plain) {
    TWeightsFit fit;
    for (std::size_t i = 0; i < kFeatureCount; ++i) fit.Weights[i] = PriorOf(i, plain).Centre;
    TFeatures gradient{};
    TMatrix curvature{};
    for (int step = 0; step < kFitSteps; ++step) {
        Curvature(seen, fit.Weights, plain, gradient, curvature);
        TFeatures move = Solve(curvature, gradient);
        // A long step from far off could overshoot into a flat region.
        const double length = std::sqrt(Dot(move, move));
        if (length > 2)
            for (double& m : move) m *= 2 / length;
        for (std::size_t i = 0; i < kFeatureCount; ++i) fit.Weights[i] += move[i];
        if (length < 1e-6) break;
    }
    Curvature(seen, fit.Weights, plain, gradient, curvature);
    fit.Covariance = Inverse(curvature);
    // log p(answers | weights) + log prior(weights) + log of the Gaussian
    // integral around them; the 2 pi factors of the prior and the integral
    // cancel, and a weight held at 0 adds nothing.
    double evidence = LogLikelihood(seen, fit.Weights) - 0.5 * LogDeterminant(curvature);
    for (std::size_t i = 0; i < kFeatureCount; ++i) {
        const TWeightPrior prior = PriorOf(i, plain);
        const double off = fit.Weights[i] - prior.Centre;
        evidence += 0.5 * std::log(prior.Firmness) - 0.5 * prior.Firmness * off * off;
    }
    fit.LogEvidence = evidence;
    return fit;
}

// Each first answer as evidence of the known share of unseen questions:
// (right - guess) / (1 - guess) is that share's unbiased estimate.
void CountFirstAnswers(const std::deque<TPredictionPair>& pairs, TCalibration& calibration) {
    calibration.UnseenKnown = 0;
    calibration.UnseenAnswers = kUnseenPriorAnswers;
    for (const TPredictionPair& pair : pairs) {
        if (pair.Seen) continue;
        const double weight = pair.Mock ? kMockWeight : 1;
        const double known = weight * ((pair.Right ? 1 : 0) - pair.Guess) / (1 - pair.Guess);
        calibration.UnseenKnown += known;
        calibration.UnseenAnswers += weight;
        auto& topic = calibration.UnseenPerTopic[pair.Topic];
        topic.first += known;
        topic.second += weight;
    }
    // A topic's share is cut at 0, so with few answers each, the topics of a
    // learner who knows little come out above him on average; together they
    // may say no more than the whole does.
    calibration.TopicScale = 1;
    const double whole = calibration.KnownShare(-1);
    double sum = 0, answers = 0;
    for (const auto& [topic, counts] : calibration.UnseenPerTopic) {
        sum += counts.second * calibration.KnownShare(topic);
        answers += counts.second;
    }
    if (answers > 0 && sum > whole * answers) calibration.TopicScale = whole * answers / sum;
}

}  // namespace

TFeatures FeaturesOf(const TAnswerEvidence& evidence, double recall, double now) {
    const double r = std::clamp(recall, 0.02, 0.98);
    const double wrong = evidence.Answers - evidence.Right;
    const double hours = 24 * std::max(now - evidence.LastAnswer, 0.0);
    // After a miss the model's recall is about 1 for hours: it says nothing of
    // knowing the answer, so it counts only after a right one in practice. The
    // model takes a mock answer for a review, but a mock exam shows no right
    // answer, so the recall after one says nothing either.
    const bool recallCounts = !evidence.LastWrong && !evidence.LastMock;
    return {1,
            recallCounts ? std::log(r / (1 - r)) : 0.0,
            evidence.LastWrong ? 1.0 : 0.0,
            std::log1p(std::min(evidence.Streak, 20)),
            std::log((evidence.Right + 0.5) / (wrong + 0.5)),
            evidence.LastWrong ? 0.0 : std::log1p(hours),
            evidence.LastMock ? 0.0 : std::exp(-hours / kRecencyHours),
            evidence.LastMock ? 1.0 : 0.0,
            evidence.LastWrong ? 0.0 : std::log1p(hours) / evidence.Answers,
            0.0};  // the topic's, filled in by TCalibration::WithTopic
}

double TCalibration::Chance(const TFeatures& features, double guess) const {
    return Chance(features, guess, Weights);
}

double TCalibration::Chance(const TFeatures& features, double guess,
                            const TFeatures& weights) const {
    return guess + (1 - guess) * Logistic(Dot(weights, features));
}

double TCalibration::UnseenChance(double guess, double shift) const {
    return UnseenChance(guess, -1, shift);
}

double TCalibration::KnownShare(int topic) const {
    double known = UnseenKnown / UnseenAnswers;
    const auto own = UnseenPerTopic.find(topic);
    if (own == UnseenPerTopic.end()) return std::clamp(known, 0.0, 1.0);
    known = (own->second.first + kTopicLean * known) / (own->second.second + kTopicLean);
    return TopicScale * std::clamp(known, 0.0, 1.0);
}

double TCalibration::TopicKnowledge(int topic) const {
    const auto logOdds = [](double share) {
        share = std::clamp(share, 0.02, 0.98);
        return std::log(share / (1 - share));
    };
    return logOdds(KnownShare(topic)) - logOdds(KnownShare(-1));
}

TFeatures TCalibration::WithTopic(TFeatures features, int topic) const {
    features[kTopicFeature] = TopicKnowledge(topic);
    return features;
}

double TCalibration::UnseenChance(double guess, int topic, double shift) const {
    const double p = guess + (1 - guess) * KnownShare(topic);
    const double spread = std::sqrt(std::max(p * (1 - p), 0.02) / UnseenAnswers);
    return std::clamp(p + shift * spread, guess, 1.0);
}

TCalibration PriorCalibration() {
    TCalibration prior;
    prior.Weights = kPriorWeights;
    for (std::size_t i = 0; i < kFeatureCount; ++i) prior.Covariance[i][i] = 1 / kPriorFirmness[i];
    prior.UnseenAnswers = kUnseenPriorAnswers;
    return prior;
}

TCalibration FitCalibration(const std::deque<TPredictionPair>& pairs) {
    TCalibration fit;
    // First: the topics' known shares are the topic feature of every pair,
    // filled in once for all the fits.
    CountFirstAnswers(pairs, fit);
    std::vector<TPredictionPair> seen;
    for (const TPredictionPair& pair : pairs) {
        if (!pair.Seen) continue;
        seen.push_back(pair);
        seen.back().Features = fit.WithTopic(pair.Features, pair.Topic);
    }
    // The two models averaged by how likely each makes the answers, at even
    // odds before: the weights are the mixture's mean, and its covariance
    // holds both fits' uncertainty and how far apart they are.
    const TWeightsFit plainFit = FitWeights(seen, true);
    const TWeightsFit fullFit = FitWeights(seen, false);
    const double plain = Logistic(plainFit.LogEvidence - fullFit.LogEvidence);
    TFeatures apart{};
    for (std::size_t i = 0; i < kFeatureCount; ++i) {
        fit.Weights[i] = plain * plainFit.Weights[i] + (1 - plain) * fullFit.Weights[i];
        apart[i] = plainFit.Weights[i] - fullFit.Weights[i];
    }
    for (std::size_t i = 0; i < kFeatureCount; ++i)
        for (std::size_t j = 0; j < kFeatureCount; ++j)
            fit.Covariance[i][j] = plain * plainFit.Covariance[i][j] +
                                   (1 - plain) * fullFit.Covariance[i][j] +
                                   plain * (1 - plain) * apart[i] * apart[j];
    fit.PlainShare = plain;
    return fit;
}

void TAnswerPrediction::Answered(std::int32_t number, char key, bool right,
                                 const TMemoryModel& model, double now,
                                 const TAnswerContext& context) {
    TPredictionPair pair;
    pair.Guess = context.Guess;
    pair.Right = right;
    pair.Mock = context.Mock;
    const TAnswerEvidence* before = Find(number, key);
    if (before) {
        pair.Seen = true;
        pair.Features = FeaturesOf(*before, model.Recall(number, key, now).value_or(0.5), now);
    }
    pair.Topic = context.Topic;
    Add(pair);
    TAnswerEvidence after = before ? *before : TAnswerEvidence{};
    after.Key = key;
    ++after.Answers;
    after.Right += right ? 1 : 0;
    after.Streak = right ? after.Streak + 1 : 0;
    after.LastWrong = !right;
    after.LastMock = context.Mock;
    after.LastAnswer = now;
    evidence_[number] = after;
}

const TAnswerEvidence* TAnswerPrediction::Find(std::int32_t number, char key) const {
    const auto found = evidence_.find(number);
    if (found == evidence_.end() || found->second.Key != key || found->second.Answers == 0)
        return nullptr;
    return &found->second;
}

double TAnswerPrediction::Chance(const TCalibration& calibration, std::int32_t number, char key,
                                 const TMemoryModel& model, double now,
                                 const TAnswerContext& context) const {
    const TAnswerEvidence* evidence = Find(number, key);
    if (!evidence) return calibration.UnseenChance(context.Guess, context.Topic, 0);
    return calibration.Chance(
        calibration.WithTopic(
            FeaturesOf(*evidence, model.Recall(number, key, now).value_or(0.5), now),
            context.Topic),
        context.Guess);
}

void TAnswerPrediction::Add(const TPredictionPair& pair) {
    pairs_.push_back(pair);
    while (pairs_.size() > kMostPairs) pairs_.pop_front();
}

void TAnswerPrediction::Clear() {
    evidence_.clear();
    pairs_.clear();
}
