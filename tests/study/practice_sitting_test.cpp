// "Slim oefenen" within a sitting: misses brought back after short delays,
// before due and new questions, and new questions kept coming.
#include "study/practice_sitting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string_view>

#include "exam/choice_pool.h"
#include "study/smart_choice.h"
#include "study/smart_practice.h"

namespace {

bool Ready(const TPracticeSitting& sitting, std::int32_t number, double now) {
    const TSittingHints hints = sitting.Hints(now);
    return std::find(hints.Relearn.begin(), hints.Relearn.end(), number) != hints.Relearn.end();
}

bool Waiting(const TPracticeSitting& sitting, std::int32_t number, double now) {
    return sitting.Hints(now).Waiting.contains(number);
}

// Question 7 is missed, then other questions are answered, each taking
// `Minutes`; counted is how many come between until 7 is ready: for the first
// step (1 minute or 4 answers, whichever first), then, after 7 is answered
// right, for the second (10 minutes or 20 answers). Right then, it is done.
TEST(PracticeSitting, BringsAMissBackAfterEachStepsDelay) {
    struct TCase {
        const char* Name;
        double Minutes;  // per answer
        int FirstStep;
        int SecondStep;
    };
    const TCase cases[] = {
        {"clock standing still: the counts", 0, 4, 20},
        {"20 seconds an answer: a minute, then 20 answers", 1.0 / 3, 2, 20},
        {"5 minutes an answer: the minutes", 5, 0, 1},
    };
    for (const TCase& c : cases) {
        TPracticeSitting sitting;
        double now = 100;
        std::int32_t other = 100;
        const auto answer = [&](std::int32_t number, bool right) {
            sitting.Answered(number, right, false, now);
            now += c.Minutes / 1440;
        };
        const auto othersUntilReady = [&] {
            int between = 0;
            for (; !Ready(sitting, 7, now) && between < 50; ++between) {
                EXPECT_TRUE(Waiting(sitting, 7, now)) << c.Name;
                answer(++other, true);
            }
            return between;
        };
        answer(7, false);
        EXPECT_EQ(othersUntilReady(), c.FirstStep) << c.Name;
        answer(7, true);
        EXPECT_EQ(othersUntilReady(), c.SecondStep) << c.Name;
        answer(7, true);
        EXPECT_FALSE(Ready(sitting, 7, now) || Waiting(sitting, 7, now)) << c.Name;
    }
}

TEST(PracticeSitting, AMissOnTheWayStartsAgainAndAPauseEndsTheSitting) {
    TPracticeSitting sitting;
    double now = 100;
    sitting.Answered(7, false, false, now);
    sitting.Answered(7, true, false, now);  // straight after the flash
    for (std::int32_t other = 1; other <= 3; ++other) sitting.Answered(other, true, false, now);
    EXPECT_TRUE(Ready(sitting, 7, now)) << "the early right answer was no step (4 answers since)";
    sitting.Answered(7, true, false, now);
    for (std::int32_t other = 1; other <= 5; ++other) sitting.Answered(other, true, false, now);
    EXPECT_TRUE(Waiting(sitting, 7, now)) << "in the second step";
    sitting.Answered(7, false, false, now);
    for (std::int32_t other = 1; other <= 4; ++other) sitting.Answered(other, true, false, now);
    EXPECT_TRUE(Ready(sitting, 7, now)) << "a miss starts the first step again";

    const double later = now + 1.0 / 24;
    EXPECT_FALSE(Ready(sitting, 7, later) || Waiting(sitting, 7, later)) << "an hour's pause";
    sitting.Answered(8, false, false, later);
    EXPECT_FALSE(Ready(sitting, 7, later) || Waiting(sitting, 7, later))
        << "the new sitting starts empty";
    EXPECT_TRUE(Waiting(sitting, 8, later));
}

// Questions 1-5, now = 10:
//  1 answered long ago: due (recall below 90 %);
//  2 a miss of this sitting whose delay has passed;
//  3 a miss still within its delay, its recall fallen lowest of all;
//  4, 5 never answered.
TEST(PracticeSitting, TheChoiceTakesMissesFirstAndOwedNewQuestionsBeforeThem) {
    TMemoryModel model(DayOf);
    model.Record(1, 'A', TRecallGrade::Good, 0);
    model.Record(2, 'A', TRecallGrade::Again, 9.99);
    model.Put(3, {0.001, 8, 9.99, 2, 1, 'A'});
    const std::vector<TChoiceCandidate> all = {
        {1, 'A', 0}, {2, 'A', 0}, {3, 'A', 0}, {4, 'A', 0}, {5, 'A', 0}};
    const std::vector<TChoiceCandidate> answered(all.begin(), all.begin() + 3);
    struct TCase {
        const char* Name;
        bool AllCandidates;
        TSittingHints Hints;
        std::int32_t Previous;
        std::int32_t Chosen;
    };
    const TCase cases[] = {
        {"the ready miss before due and new", true, {{2}, {3}, false}, 0, 2},
        {"never twice in a row: then the due one", true, {{2}, {3}, false}, 2, 1},
        {"a miss within its delay is not due", true, {{}, {2, 3}, false}, 0, 1},
        {"without the sitting, the lowest recall", true, {}, 0, 3},
        {"the owed share: a new question first", true, {{2}, {3}, true}, 0, 4},
        {"owed, but none new left", false, {{2}, {3}, true}, 0, 2},
        {"misses in the order given", true, {{3, 2}, {}, false}, 0, 3},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(ChooseSmartly(model, c.AllCandidates ? all : answered, c.Previous, 10, c.Hints),
                  c.Chosen)
            << c.Name;
    }
}

// A learner who is wrong 2 times in 5 by a fixed pattern of its own (not the
// memory model), 60 answers every evening on a bank of 200. While questions
// never answered remain, no three answers in a row leave them all out, so at
// least 20 new ones come each evening: the whole bank within 10 evenings.
TEST(PracticeSitting, AFrequentMisserMeetsTheWholeBank) {
    TAnswerTable slots{};
    for (std::size_t slot = 0; slot < 200; ++slot) slots[slot].Key = 'A';
    double now = 0;
    TSmartPractice practice(
        slots, "/nonexistent", "/examens/N",
        [](const std::string&, TKeptContents) { return true; }, [&now] { return now; }, DayOf);
    practice.ChoosesNext = true;
    const TChoicePool pool = TChoicePool::All(201);
    std::set<std::int32_t> seen;
    int answers = 0;
    int evenings = 0;
    while (seen.size() < 200 && evenings < 14) {
        now = 20000 + evenings++ + 0.75;
        int withoutNew = 0;
        std::int32_t previous = 0;
        for (int answer = 0; answer < 60; ++answer, now += 20.0 / 86400) {
            const std::int32_t number = practice.Choose(pool, previous);
            ASSERT_NE(number, previous);
            const bool fresh = seen.insert(number).second;
            withoutNew = fresh ? 0 : withoutNew + 1;
            ASSERT_TRUE(withoutNew < 3 || seen.size() == 200) << "evening " << evenings;
            practice.Answered(number, ++answers % 5 >= 2);
            previous = number;
        }
    }
    EXPECT_EQ(seen.size(), 200u);
    EXPECT_LE(evenings, 10);
}

}  // namespace
