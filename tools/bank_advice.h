#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/question_source.h"

// Advice on a question bank that leans one way, so that a candidate could
// score by the form of the answers instead of knowing them. Advice, never an
// error: the teacher decides. No Qt here.
//
// The rule for a lean: among the questions a form rule applies to, the rule
// must hit more often than chance by both of these:
//   - at least kLeanPoints (10) percentage points more than chance, so the
//     lean is large enough to give a guesser a real edge; and
//   - a chance below kLeanChance (1%) that an honest bank hits as often, by
//     the exact binomial tail (each question with its own chance: 1/3 or 1/4,
//     or more where answers tie), so a small bank is not blamed for luck.
// Neither alone will do: 40 fair questions stray 10 points from chance about
// one time in ten, and 1000 questions make a harmless 3 points "significant".
// A rule needs kFewestForLean (10) questions it applies to before it is judged.
namespace pack {

inline constexpr double kLeanPoints = 0.10;
inline constexpr double kLeanChance = 0.01;
inline constexpr int kFewestForLean = 10;

// P(X >= hits) where X counts successes of independent trials with these chances.
double UpperTail(const std::vector<double>& chances, int hits);

// The chance that some answer letter is right `run` or more times in a row,
// when each question's right letter is drawn evenly from its own number of
// answers (`answerCounts`, in order).
double ChanceOfRun(const std::vector<int>& answerCounts, int run);

// The value of an answer that is a number, with an SI prefix before a unit
// taken into account ("120 mA" is 0.12, "1,5 kΩ" 1500); nothing otherwise.
std::optional<double> NumericValue(std::string_view answer);

// Dutch lines "advies: ..." for each lean found: the right answer is the
// longest too often, the middle number too often, one letter too often or in
// too long a run; the right answer is the one worded with a hedge too often,
// the ones worded with an absolute are wrong too often (tools/wording_cues.h),
// the right answer is the shortest too seldom or too often (where one answer
// is the shortest); and for answers repeated word for word within a question
// and questions with the same text (and illustration). Empty when none.
std::vector<std::string> BankAdvice(const TQuestionSource& source);

// The form-only strategies: what a candidate picks who knows nothing but the
// answers' form. Each picks some answers and guesses among them; where it
// can't tell the answers apart, it guesses among all, as blind guessing does.
enum class TFormStrategy {
    Longest,              // the longest answer(s)
    Middle,               // the middle number(s), where all answers are different numbers
    NotShortest,          // any but the shortest answer(s)
    Shortest,             // the shortest answer(s)
    Cautious,             // the most careful wording: a hedge and no absolute (Caution)
    CautiousLongest,      // the most careful wording, and of those the longest
    CautiousNotShortest,  // the most careful wording, and of those any but the shortest
};
inline constexpr TFormStrategy kFormStrategies[] = {TFormStrategy::Longest,
                                                    TFormStrategy::Middle,
                                                    TFormStrategy::NotShortest,
                                                    TFormStrategy::Shortest,
                                                    TFormStrategy::Cautious,
                                                    TFormStrategy::CautiousLongest,
                                                    TFormStrategy::CautiousNotShortest};

// "altijd het langste antwoord", "nooit het kortste", ...
std::string FormStrategyName(TFormStrategy strategy);

// What blind guessing and each form-only strategy score on average.
struct TFormScore {
    int Topic = 0;  // 0: all questions
    std::string Name;
    int Questions = 0;
    double Blind = 0;                        // expected right answers, guessing blindly
    std::map<TFormStrategy, double> Scores;  // expected right answers per strategy

    double Of(TFormStrategy strategy) const;
};

// All questions first, then each topic in number order (when there are topics).
std::vector<TFormScore> FormScores(const TQuestionSource& source);

// "vormscore alle vragen: 200 vragen; blind gokken 33,3%, altijd het langste
// antwoord 35,1%, altijd het middelste getal 34,0%, nooit het kortste ..."
std::string FormScoreLine(const TFormScore& score);

// The strategy that beats blind guessing by most, and by how much:
// "vormscore beste vormstrategie over alle vragen: nooit het kortste 36,9%,
// 3,6 punten boven blind gokken"
std::string BestFormStrategyLine(const TFormScore& score);

}  // namespace pack
