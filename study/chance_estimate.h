#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "study/answer_prediction.h"
#include "study/pass_chance.h"

// The chance of passing from the calibrated chances of right answers, with
// how sure it is, and the words that say it.

// What is known of one question of the plan: never answered here, or the
// features of what was.
struct TQuestionBasis {
    bool Seen = false;
    TFeatures Features{};
    int Topic = 0;
};

struct TChanceEstimate {
    double Chance = 0;          // at the fitted weights
    double Low = 0, High = 0;   // about the middle 80 % of what the answers allow
    double ExpectedRight = 0;   // the mean score of a mock exam taken now
    std::int32_t Answered = 0;  // questions of the plan answered at least once
    std::int32_t Candidates = 0;
    std::int32_t Questions = 0;  // of a mock exam
};

// Per group of the plan, each question's basis in the same order.
using TPlanBasis = std::vector<std::vector<TQuestionBasis>>;

// The estimate and its range: the pass chance again with each weight, and
// the unseen questions' share, moved by 1.28 standard deviations (the 10th
// and 90th percentile of each alone) along the fit's independent directions
// of uncertainty; the moves up and the moves down each add up as a root of
// summed squares.
TChanceEstimate EstimateChance(const TChancePlan& plan, const TPlanBasis& basis,
                               const TCalibration& calibration, double guess);

// Every question's chance at the fitted weights, per group.
std::vector<std::vector<double>> PlanChances(const TPlanBasis& basis,
                                             const TCalibration& calibration, double guess);

enum class TChanceForm {
    NotYet,  // fewer questions answered than a mock exam asks, or a range
             // wider than 40 points
    Number,  // "64 %"
    Range,   // "tussen 35 en 60 %"
    Below,   // "minder dan 1 %": 0 without broad evidence
    Above,   // "meer dan 99 %": 100 without broad evidence
};

struct TChanceWording {
    TChanceForm Form = TChanceForm::NotYet;
    int Low = 0;   // percent; Number's value
    int High = 0;  // percent, for Range
};

// How the estimate is said. A range narrower than 5 points is one number;
// 0 % and 100 % only when the range rounds to it too and at least half the
// candidates were answered.
TChanceWording WordChance(const TChanceEstimate& estimate);
// "64 %", "tussen 35 en 60 %", "minder dan 1 %", "meer dan 99 %" or
// "nog niet te schatten (38 van 200 vragen beantwoord)".
std::string ChanceWords(const TChanceEstimate& estimate);
// The value the learner reads: a number as it is, a range by its middle,
// "minder dan 1 %" as 0.5 %; none while not yet to estimate. 0..1.
std::optional<double> ShownChance(const TChanceEstimate& estimate);
