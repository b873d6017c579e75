#include "study/chance_estimate.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kTenthPercentile = 1.2816;
constexpr int kNarrowRange = 5;
// A range wider than this says nothing a learner can use: not yet to estimate.
constexpr int kWidestRange = 40;

double Pass(const TChancePlan& plan, const std::vector<std::vector<double>>& chances) {
    std::vector<std::int32_t> seats;
    for (const TChanceGroup& group : plan.Groups) seats.push_back(group.Seats);
    return PassProbability(chances, seats, plan.PassMark);
}

std::vector<std::vector<double>> ChancesWith(const TPlanBasis& basis,
                                             const TCalibration& calibration, double guess,
                                             const TFeatures& weights, double unseenShift) {
    std::vector<std::vector<double>> chances;
    for (const std::vector<TQuestionBasis>& group : basis) {
        std::vector<double>& list = chances.emplace_back();
        list.reserve(group.size());
        for (const TQuestionBasis& question : group) {
            list.push_back(question.Seen
                               ? calibration.Chance(question.Features, guess, weights)
                               : calibration.UnseenChance(guess, question.Topic, unseenShift));
        }
    }
    return chances;
}

// The columns of the Cholesky factor of the covariance: moving the weights
// along one of them by a standard deviation moves them by one in that
// direction of their joint uncertainty.
std::array<TFeatures, kFeatureCount> Directions(const TCalibration& calibration) {
    std::array<TFeatures, kFeatureCount> l{};
    for (std::size_t i = 0; i < kFeatureCount; ++i) {
        for (std::size_t j = 0; j <= i; ++j) {
            double sum = calibration.Covariance[i][j];
            for (std::size_t k = 0; k < j; ++k) sum -= l[i][k] * l[j][k];
            l[i][j] = i == j ? std::sqrt(std::max(sum, 0.0)) : (l[j][j] > 0 ? sum / l[j][j] : 0);
        }
    }
    std::array<TFeatures, kFeatureCount> columns{};
    for (std::size_t i = 0; i < kFeatureCount; ++i)
        for (std::size_t j = 0; j < kFeatureCount; ++j) columns[j][i] = l[i][j];
    return columns;
}

// The topic feature is the same for every weight tried: filled in once.
TPlanBasis WithTopics(TPlanBasis basis, const TCalibration& calibration) {
    for (std::vector<TQuestionBasis>& group : basis)
        for (TQuestionBasis& question : group)
            if (question.Seen)
                question.Features = calibration.WithTopic(question.Features, question.Topic);
    return basis;
}

int Rounded(double share) { return static_cast<int>(std::lround(share * 100)); }

}  // namespace

std::vector<std::vector<double>> PlanChances(const TPlanBasis& basis,
                                             const TCalibration& calibration, double guess) {
    return ChancesWith(WithTopics(basis, calibration), calibration, guess, calibration.Weights, 0);
}

TChanceEstimate EstimateChance(const TChancePlan& plan, const TPlanBasis& questions,
                               const TCalibration& calibration, double guess) {
    TChanceEstimate estimate;
    estimate.Questions = plan.Questions;
    const TPlanBasis basis = WithTopics(questions, calibration);
    const auto chances = ChancesWith(basis, calibration, guess, calibration.Weights, 0);
    for (std::size_t g = 0; g < basis.size(); ++g) {
        double sum = 0;
        for (std::size_t i = 0; i < basis[g].size(); ++i) {
            estimate.Answered += basis[g][i].Seen ? 1 : 0;
            sum += chances[g][i];
        }
        estimate.Candidates += static_cast<std::int32_t>(basis[g].size());
        if (!basis[g].empty() && g < plan.Groups.size())
            estimate.ExpectedRight +=
                sum * plan.Groups[g].Seats / static_cast<double>(basis[g].size());
    }
    estimate.Chance = Pass(plan, chances);
    // The directions of the uncertainty are independent of each other, so the
    // chance's moves along them add up as a root of summed squares, the ups
    // and the downs each on their own side. The widest move alone left the
    // true chance outside the range at two in three of the checkpoints of a
    // simulated learner right 70 % of the time on every question.
    double up = 0, down = 0;
    const auto moved = [&](const TFeatures& weights, double unseenShift) {
        return Pass(plan, ChancesWith(basis, calibration, guess, weights, unseenShift)) -
               estimate.Chance;
    };
    const auto add = [&](double plus, double minus) {
        const double higher = std::max({plus, minus, 0.0});
        const double lower = std::min({plus, minus, 0.0});
        up += higher * higher;
        down += lower * lower;
    };
    for (const TFeatures& direction : Directions(calibration)) {
        TFeatures plus = calibration.Weights, minus = calibration.Weights;
        for (std::size_t i = 0; i < kFeatureCount; ++i) {
            plus[i] += kTenthPercentile * direction[i];
            minus[i] -= kTenthPercentile * direction[i];
        }
        add(moved(plus, 0), moved(minus, 0));
    }
    if (estimate.Answered < estimate.Candidates)
        add(moved(calibration.Weights, kTenthPercentile),
            moved(calibration.Weights, -kTenthPercentile));
    estimate.Low = std::max(0.0, estimate.Chance - std::sqrt(down));
    estimate.High = std::min(1.0, estimate.Chance + std::sqrt(up));
    return estimate;
}

TChanceWording WordChance(const TChanceEstimate& estimate) {
    if (estimate.Answered < estimate.Questions || estimate.Candidates == 0) return {};
    const int low = Rounded(estimate.Low);
    const int high = Rounded(estimate.High);
    const bool broad = 2 * estimate.Answered >= estimate.Candidates;
    if (high - low > kWidestRange) return {};
    if (high - low >= kNarrowRange) return {TChanceForm::Range, low, high};
    const int middle = std::clamp(Rounded(estimate.Chance), low, high);
    if (high == 0 || middle == 0)
        return {broad && high == 0 ? TChanceForm::Number : TChanceForm::Below, 0, 0};
    if (low == 100 || middle == 100)
        return {broad && low == 100 ? TChanceForm::Number : TChanceForm::Above, 100, 100};
    return {TChanceForm::Number, middle, middle};
}

std::string ChanceWords(const TChanceEstimate& estimate) {
    const TChanceWording wording = WordChance(estimate);
    switch (wording.Form) {
        case TChanceForm::NotYet:
            return "nog niet te schatten (" + std::to_string(estimate.Answered) + " van " +
                   std::to_string(estimate.Candidates) + " vragen beantwoord)";
        case TChanceForm::Number:
            return std::to_string(wording.Low) + " %";
        case TChanceForm::Range:
            return "tussen " + std::to_string(wording.Low) + " en " + std::to_string(wording.High) +
                   " %";
        case TChanceForm::Below:
            return "minder dan 1 %";
        case TChanceForm::Above:
            return "meer dan 99 %";
    }
    return {};
}

std::optional<double> ShownChance(const TChanceEstimate& estimate) {
    const TChanceWording wording = WordChance(estimate);
    switch (wording.Form) {
        case TChanceForm::NotYet:
            return std::nullopt;
        case TChanceForm::Number:
            return wording.Low / 100.0;
        case TChanceForm::Range:
            return (wording.Low + wording.High) / 200.0;
        case TChanceForm::Below:
            return 0.005;
        case TChanceForm::Above:
            return 0.995;
    }
    return std::nullopt;
}
