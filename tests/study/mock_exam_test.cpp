// The mock exam's rules: drawing, answering, the clock, the verdict and the
// marks it leaves for practice.
#include "study/mock_exam.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <tuple>

#include "study/topics.h"
#include "tests/exam/exam_fixture.h"

namespace {

constexpr std::int64_t kMinute = 60'000;

// A clock the test moves by hand.
struct TFakeClock {
    std::int64_t Now = 5'000'000;
};

TMockSeams FixedSeams(TFakeClock& clock, std::uint64_t seed = 7) {
    TMockSeams seams;
    seams.ClockSeed = [seed] { return seed; };
    seams.NowMs = [&clock] { return clock.Now; };
    return seams;
}

// Questions 1..count, every key A.
TMockExam AllKeysA(const TMockRules& rules, std::int32_t count, TFakeClock& clock) {
    std::vector<std::int32_t> numbers;
    for (std::int32_t n = 1; n <= count; ++n) numbers.push_back(n);
    return TMockExam(rules, numbers, std::vector<char>(numbers.size(), 'A'), FixedSeams(clock));
}

const TMockRules kNovice = FormatRules(3);
const TMockRules kFull = FormatRules(4);

}  // namespace

TEST(MockRules, FormatFollowsAnswersPerQuestion) {
    EXPECT_EQ(FormatRules(4), (TMockRules{TMockFormat::Full, 50, 105, 35}));
    for (const std::int32_t answers : {3, 2, 5, 0}) {
        EXPECT_EQ(FormatRules(answers), (TMockRules{TMockFormat::Novice, 40, 75, 29})) << answers;
    }
}

TEST(MockRules, OverridesAndFewerQuestions) {
    struct TCase {
        const char* name;
        TMockRules format;
        TMockOverrides overrides;
        std::int32_t available;
        std::int32_t questions, minutes, passMark;
    };
    const TCase cases[] = {
        {"novice as published", kNovice, {}, 500, 40, 75, 29},
        {"full as published", kFull, {}, 500, 50, 105, 35},
        {"all overridden", kNovice, {10, 20, 6}, 500, 10, 20, 6},
        {"questions only: pass mark keeps its share", kNovice, {5, {}, {}}, 500, 5, 75, 4},
        {"pass mark above the questions", kNovice, {5, {}, 9}, 500, 5, 75, 5},
        {"fewer available than asked: time in proportion", kNovice, {}, 20, 20, 38, 15},
        {"a small pack of the Full exam: 105 x 5 / 50 up", kFull, {}, 5, 5, 11, 4},
        {"asked time shrinks as well", kFull, {50, 30, {}}, 10, 10, 6, 7},
        {"a single question keeps a whole minute", kNovice, {{}, 1, {}}, 1, 1, 1, 1},
        {"exactly as many available", kFull, {}, 50, 50, 105, 35},
        {"none available", kNovice, {}, 0, 0, 0, 0},
    };
    for (const TCase& c : cases) {
        const TMockRules plan = PlanRules(c.format, c.overrides, c.available);
        EXPECT_EQ(plan.Format, c.format.Format) << c.name;
        EXPECT_EQ(plan.Questions, c.questions) << c.name;
        EXPECT_EQ(plan.Minutes, c.minutes) << c.name;
        EXPECT_EQ(plan.PassMark, c.passMark) << c.name;
    }
}

class MockExamOnDisk : public ExamFixture {};

// Questions 1..60 on disk with MaxVragen 41: the range is 1..40, less the
// questions without a key or without a picture.
TEST_F(MockExamOnDisk, DrawsDistinctQuestionsInRangeWithKeyAndPicture) {
    WriteExam(60);
    std::filesystem::remove(Here() / "vraag0007.bmp");
    std::string key;
    for (int n = 1; n <= 60; ++n) {
        if (n != 12) key += std::to_string(n) + "," + KeyLetterOf(n) + "\r\n";
    }
    WriteKey(Here(), key);
    StartAt(1);

    std::set<std::int32_t> allowed;
    for (std::int32_t n = 1; n <= 40; ++n) {
        if (n != 7 && n != 12) allowed.insert(n);
    }
    const std::vector<std::int32_t> candidates = MockCandidates(exam_);
    EXPECT_EQ(std::set<std::int32_t>(candidates.begin(), candidates.end()), allowed);

    for (const std::uint64_t seed : {1u, 2u, 3u}) {
        TFakeClock clock;
        TMockExam mock =
            TMockExam::ForExam(exam_, {TMockFormat::Novice, 30, 75, 22}, FixedSeams(clock, seed));
        ASSERT_EQ(mock.Count(), 30);
        std::set<std::int32_t> drawn;
        for (const TMockQuestion& q : mock.Result().Questions) {
            EXPECT_TRUE(allowed.count(q.Number)) << q.Number;
            EXPECT_EQ(q.Key, KeyLetterOf(q.Number));
            drawn.insert(q.Number);
        }
        EXPECT_EQ(drawn.size(), 30u) << "seed " << seed;
    }
}

TEST_F(MockExamOnDisk, UsesAllWhenFewerExistThanAsked) {
    WriteExam(12);
    StartAt(1, [] {
        TSettings settings;
        settings.MaxVragen = 13;
        return settings;
    }());
    TFakeClock clock;
    const TMockRules plan =
        PlanRules(kNovice, {}, static_cast<std::int32_t>(MockCandidates(exam_).size()));
    TMockExam mock = TMockExam::ForExam(exam_, plan, FixedSeams(clock));
    ASSERT_EQ(mock.Count(), 12);
    std::set<std::int32_t> drawn;
    for (const TMockQuestion& q : mock.Result().Questions) drawn.insert(q.Number);
    EXPECT_EQ(drawn, (std::set<std::int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    EXPECT_EQ(mock.Rules().PassMark, 9);  // 29/40 of 12, rounded up
}

// Candidates 1..22 without 3 and 12: topic 1 holds nine of them, topic 2
// five, topic 3 four, and 21 and 22 have none. Ten seats: 4.5, 2.5, 2 and 1,
// the tie of halves going to the lower topic. 3 and 12 are in topics but no
// candidates, so they neither count for the shares nor come up.
TEST(MockExam, DrawsAcrossTopicsInProportion) {
    TTopics topics;
    for (int n = 1; n <= 20; ++n) topics.TopicOf[n] = n <= 10 ? 1 : n <= 16 ? 2 : 3;
    std::vector<std::int32_t> candidates;
    std::vector<char> keys;
    for (std::int32_t n = 1; n <= 22; ++n) {
        if (n == 3 || n == 12) continue;
        candidates.push_back(n);
        keys.push_back(static_cast<char>('A' + n % 3));
    }
    const std::map<int, int> expected{{0, 1}, {1, 5}, {2, 2}, {3, 2}};
    bool mixed = false;
    for (const std::uint64_t seed : {1u, 2u, 3u, 4u}) {
        TFakeClock clock;
        const TMockExam mock({TMockFormat::Novice, 10, 75, 7}, candidates, keys,
                             FixedSeams(clock, seed), &topics);
        ASSERT_EQ(mock.Count(), 10);
        std::map<int, int> perTopic;
        std::set<std::int32_t> drawn;
        std::vector<std::int32_t> order;
        for (const TMockQuestion& q : mock.Result().Questions) {
            EXPECT_NE(std::find(candidates.begin(), candidates.end(), q.Number), candidates.end())
                << q.Number;
            EXPECT_EQ(q.Key, static_cast<char>('A' + q.Number % 3));
            const auto topic = topics.TopicOf.find(q.Number);
            ++perTopic[topic == topics.TopicOf.end() ? 0 : topic->second];
            drawn.insert(q.Number);
            order.push_back(q.Number);
        }
        EXPECT_EQ(perTopic, expected) << "seed " << seed;
        EXPECT_EQ(drawn.size(), 10u) << "seed " << seed;
        mixed = mixed || !std::is_sorted(order.begin(), order.end());
    }
    EXPECT_TRUE(mixed) << "the drawn questions come in number order every time";
}

TEST(MockExam, PassMarkBoundary) {
    for (const std::int32_t right : {28, 29}) {
        TFakeClock clock;
        TMockExam mock = AllKeysA(kNovice, 60, clock);
        ASSERT_EQ(mock.Count(), 40);
        for (std::int32_t i = 0; i < 40; ++i) {
            EXPECT_EQ(mock.Position(), i + 1);
            mock.Answer(i < right ? 'A' : 'B');
        }
        ASSERT_TRUE(mock.Finished());
        EXPECT_EQ(mock.CurrentNumber(), 0);
        const TMockResult result = mock.Result();
        EXPECT_EQ(result.Right, right);
        EXPECT_EQ(result.Total, 40);
        EXPECT_EQ(result.PassMark, 29);
        EXPECT_EQ(result.Passed, right >= 29);
    }
}

TEST(MockExam, HashKeyTakesAnyAnswer) {
    TFakeClock clock;
    TMockExam mock({TMockFormat::Novice, 1, 75, 1}, {5}, {'#'}, FixedSeams(clock));
    mock.Answer('C');
    EXPECT_TRUE(mock.Result().Passed);
}

TEST(MockExam, TimeOutCountsUnansweredAsNotRight) {
    TFakeClock clock;
    TMockExam mock = AllKeysA({TMockFormat::Novice, 10, 2, 3}, 10, clock);
    for (int i = 0; i < 3; ++i) mock.Answer('A');
    clock.Now += 2 * kMinute - 1;
    EXPECT_FALSE(mock.Tick());
    EXPECT_EQ(mock.ScoreLine(), "Vraag 4 van 10 \xB7 nog 0:01");
    clock.Now += 1;
    EXPECT_TRUE(mock.Tick());
    EXPECT_TRUE(mock.Finished());
    EXPECT_FALSE(mock.Tick()) << "finishes once";

    clock.Now += kMinute;
    mock.Answer('A');  // too late: counts for nothing
    const TMockResult result = mock.Result();
    EXPECT_EQ(result.Right, 3);
    EXPECT_EQ(result.UsedMs, 2 * kMinute);
    EXPECT_EQ(std::count_if(result.Questions.begin(), result.Questions.end(),
                            [](const TMockQuestion& q) { return !q.Answered(); }),
              7);
}

TEST(MockExam, AnswerAfterTheTimeFinishesWithoutRecording) {
    TFakeClock clock;
    TMockExam mock = AllKeysA({TMockFormat::Novice, 5, 1, 3}, 5, clock);
    clock.Now += kMinute;
    mock.Answer('A');
    EXPECT_TRUE(mock.Finished());
    EXPECT_EQ(mock.Result().Right, 0);
}

TEST(MockExam, ScoreLineCountsDown) {
    TFakeClock clock;
    TMockExam mock = AllKeysA(kNovice, 40, clock);
    EXPECT_EQ(mock.ScoreLine(), "Vraag 1 van 40 \xB7 nog 75:00");
    clock.Now += 400;
    EXPECT_EQ(mock.ScoreLine(), "Vraag 1 van 40 \xB7 nog 75:00") << "whole seconds, rounded up";
    for (int i = 0; i < 11; ++i) mock.DontKnow();
    clock.Now += 11 * kMinute + 50'000 - 400;
    EXPECT_EQ(mock.ScoreLine(), "Vraag 12 van 40 \xB7 nog 63:10");
    clock.Now += 1000;
    EXPECT_EQ(mock.ScoreLine(), "Vraag 12 van 40 \xB7 nog 63:09");
}

// The shorter forms carry the same numbers; the widest line of an exam is
// its last question with the whole time left.
TEST(MockExam, ScoreLineForms) {
    TFakeClock clock;
    TMockExam mock = AllKeysA({TMockFormat::Full, 50, 105, 35}, 50, clock);
    for (int i = 0; i < 11; ++i) mock.DontKnow();
    clock.Now += 41 * kMinute + 50'000;
    const struct {
        TMockLineForm form;
        const char* now;
        const char* widest;
    } cases[] = {
        {TMockLineForm::Long, "Vraag 12 van 50 \xB7 nog 63:10", "Vraag 50 van 50 \xB7 nog 105:00"},
        {TMockLineForm::Short, "12/50 \xB7 63:10", "50/50 \xB7 105:00"},
        {TMockLineForm::Compact, "12/50 63:10", "50/50 105:00"},
        {TMockLineForm::TimeOnly, "63:10", "105:00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(mock.ScoreLine(c.form), c.now);
        EXPECT_EQ(mock.WidestScoreLine(c.form), c.widest);
    }
}

TEST(MockExam, UsedTimeStopsAtTheFinish) {
    TFakeClock clock;
    TMockExam mock = AllKeysA({TMockFormat::Novice, 2, 75, 1}, 2, clock);
    clock.Now += 90'000;
    mock.Answer('A');
    mock.Answer('B');
    clock.Now += 10 * kMinute;
    EXPECT_EQ(mock.Result().UsedMs, 90'000);
    EXPECT_EQ(MinutesSeconds(mock.Result().UsedMs), "1:30");
}

TEST_F(MockExamOnDisk, MarksAppliedAtTheEndOnly) {
    WriteExam(10);
    StartAt(1);
    exam_.Slot(9).Mark = kMarkWrong;
    const std::array<TAnswerSlot, TExam::kSlotCount> before = exam_.Slots;
    TFakeClock clock;
    TMockExam mock({TMockFormat::Novice, 3, 75, 2}, {2, 3, 4},
                   {KeyLetterOf(2), KeyLetterOf(3), KeyLetterOf(4)}, FixedSeams(clock));
    std::map<std::int32_t, char> expected;
    for (int i = 0; i < 3; ++i) {
        const std::int32_t number = mock.CurrentNumber();
        if (i == 0) {
            mock.Answer(KeyLetterOf(number));
            expected[number] = kMarkRight;
        } else if (i == 1) {
            mock.Answer(KeyLetterOf(number) == 'A' ? 'B' : 'A');
            expected[number] = kMarkWrong;
        } else {
            mock.DontKnow();
            expected[number] = kMarkPassed;
        }
    }
    EXPECT_EQ(exam_.Slots, before) << "nothing changes before the marks are applied";
    const auto counters =
        std::make_tuple(exam_.ShownCount, exam_.RightCount, exam_.WrongCount, exam_.CorrectedCount);

    mock.ApplyMarks(exam_);
    for (std::int32_t n = 1; n <= 10; ++n) {
        const char want =
            expected.count(n) ? expected[n] : before[static_cast<std::size_t>(n - 1)].Mark;
        EXPECT_EQ(exam_.Slot(n).Mark, want) << n;
        EXPECT_EQ(exam_.Slot(n).Key, before[static_cast<std::size_t>(n - 1)].Key) << n;
    }
    EXPECT_EQ(
        std::make_tuple(exam_.ShownCount, exam_.RightCount, exam_.WrongCount, exam_.CorrectedCount),
        counters);
}

TEST_F(MockExamOnDisk, QuietDisplayShowsPictureAndSizeOnly) {
    WriteExam(10);
    StartAt(1);
    const auto counters = std::make_tuple(exam_.ShownCount, exam_.RightCount, exam_.WrongCount);
    exam_.ShowQuestionQuietly(7);
    EXPECT_EQ(view_.TakeCalls(), (std::vector<std::string>{"LoadPicture(.\\vraag0007.bmp)",
                                                           "SetWindowSize(552,400)"}));
    EXPECT_EQ(exam_.CurrentNumber, "0007");
    EXPECT_EQ(exam_.CurrentQuestion, 7);
    EXPECT_EQ(std::make_tuple(exam_.ShownCount, exam_.RightCount, exam_.WrongCount), counters);
}
