// "Slim oefenen" as the exam's plan: it hears every answer, chooses by the
// memory model, keeps its file and gives the chance of passing.
#include "study/smart_practice.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/exam/exam_fixture.h"

namespace {

class SmartPracticeTest : public ExamFixture {
  protected:
    SmartPracticeTest()
        : smart_(
              exam_.Slots, (dir_.Path() / "data").string(), "/examens/N",
              MakeAtOnce([this](const std::string& path, std::string_view text) {
                  ++writes_;
                  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
                  testing_support::WriteFile(path, text);
                  return true;
              }),
              [this] { return now_; }) {}

    double now_ = 20000;
    int writes_ = 0;
    TSmartPractice smart_;
};

TEST_F(SmartPracticeTest, ChoosesByMemoryAndKeepsEveryAnswer) {
    WriteExam(41);
    TSettings settings;
    settings.OpVolgorde = true;  // the plan goes before the order
    StartAt(1, settings);
    exam_.OpVolgorde = true;
    std::vector<std::int32_t> candidates;
    for (std::int32_t number = 1; number <= 40; ++number) candidates.push_back(number);
    smart_.SetMockPlan({TMockFormat::Novice, 3, 5, 2}, candidates, std::nullopt, 3);
    smart_.ChoosesNext = true;
    exam_.Planner = &smart_;
    EXPECT_FALSE(smart_.PassChance()) << "no data, no chance";

    exam_.Answer(KeyLetterOf(1));
    EXPECT_EQ(exam_.CurrentQuestion, 2) << "the first question never answered";
    exam_.Answer(KeyLetterOf(2) == 'A' ? 'B' : 'A');
    EXPECT_EQ(exam_.CurrentQuestion, 3) << "2 was just answered: its recall is still high";
    exam_.Answer(KeyLetterOf(3));
    EXPECT_EQ(exam_.CurrentQuestion, 4);
    now_ += 30;
    exam_.DontKnow();
    // Question 2 (wrong, S = 0.212) has fallen lowest after 30 days.
    EXPECT_EQ(exam_.CurrentQuestion, 2);
    EXPECT_EQ(exam_.RightCount, 2);
    EXPECT_EQ(exam_.WrongCount, 1);
    EXPECT_EQ(writes_, 8) << "the memory and what the chances learn from, once per answer";

    const TMemoryModel& model = smart_.Model();
    ASSERT_EQ(model.States().size(), 4u);
    EXPECT_EQ(model.Find(2)->Lapses, 0) << "a first answer is no lapse";
    EXPECT_EQ(model.Find(4)->Stability, fsrs6::kDefaultWeights[0]) << "Weet niet grades Again";
    EXPECT_TRUE(model.DailyChance().empty()) << "no chance is worked out on an answer";
    const std::optional<TChanceEstimate> chance = smart_.PassChance();
    ASSERT_TRUE(chance);
    EXPECT_GT(chance->Chance, 0);
    EXPECT_LT(chance->Chance, 1);
    EXPECT_EQ(chance->Answered, 4);
    EXPECT_EQ(chance->Candidates, 40);

    // The sitting's end keeps its point, on the local day of its last answer.
    smart_.LocalDay = [](double days) { return static_cast<std::int64_t>(days + 0.5); };
    now_ += 0.6;  // already the next local day
    smart_.SittingEnds();
    ASSERT_EQ(model.DailyChance().size(), 1u);
    EXPECT_EQ(model.DailyChance().begin()->first, 20030) << "the last answer's day, not now's";
    EXPECT_DOUBLE_EQ(model.DailyChance().begin()->second, smart_.PassChance()->Chance);

    TSmartPractice again(
        exam_.Slots, (dir_.Path() / "data").string(), "/examens/N",
        [](const std::string&, TKeptContents) { return true; }, [this] { return now_; });
    EXPECT_EQ(again.Load().Status, TKeptStatus::Read);
    EXPECT_EQ(again.Model().States(), model.States());
    EXPECT_EQ(again.Prediction().Evidence(), smart_.Prediction().Evidence());
    EXPECT_EQ(again.Prediction().Pairs(), smart_.Prediction().Pairs());
    EXPECT_TRUE(smart_.Clear());
    EXPECT_FALSE(std::filesystem::exists(smart_.Path()));
    EXPECT_TRUE(smart_.Model().Empty());
    EXPECT_TRUE(smart_.Prediction().Empty());
}

// The clock stands still: the count of answers alone brings the miss back,
// with four others between, then new questions again.
TEST_F(SmartPracticeTest, AMissComesBackWithinTheSitting) {
    WriteExam(41);
    TSettings settings;
    settings.OpVolgorde = true;
    StartAt(1, settings);
    exam_.OpVolgorde = true;
    smart_.ChoosesNext = true;
    exam_.Planner = &smart_;
    std::vector<std::int32_t> asked = {exam_.CurrentQuestion};
    exam_.Answer(KeyLetterOf(1) == 'A' ? 'B' : 'A');
    for (int answer = 0; answer < 6; ++answer) {
        asked.push_back(exam_.CurrentQuestion);
        exam_.Answer(KeyLetterOf(exam_.CurrentQuestion));
    }
    EXPECT_EQ(asked, (std::vector<std::int32_t>{1, 2, 3, 4, 5, 1, 6}));
}

// With SaveLater set, an answer only asks for a save: a run of answers is
// written once when the window gets to it, what is still pending when the
// practice goes is written then, and a clear drops it.
TEST_F(SmartPracticeTest, SavesLaterWhenAskedTo) {
    WriteExam(41);
    StartAt(1, TSettings{});
    exam_.Planner = &smart_;
    int asked = 0;
    smart_.SaveLater = [&] { ++asked; };
    for (int answer = 0; answer < 3; ++answer) exam_.Answer(KeyLetterOf(exam_.CurrentQuestion));
    EXPECT_EQ(writes_, 0);
    EXPECT_EQ(asked, 1) << "one request until it is served";
    smart_.SavePending();
    EXPECT_EQ(writes_, 2) << "the memory and what the chances learn from, once";
    smart_.SavePending();
    EXPECT_EQ(writes_, 2) << "nothing changed since";

    exam_.Answer(KeyLetterOf(exam_.CurrentQuestion));
    EXPECT_EQ(asked, 2);
    EXPECT_TRUE(smart_.Clear());
    smart_.SavePending();
    EXPECT_EQ(writes_, 2) << "a cleared memory is not written back";
    EXPECT_FALSE(std::filesystem::exists(smart_.Path()));

    int pendingWrites = 0;
    {
        TSmartPractice going(
            exam_.Slots, (dir_.Path() / "data").string(), "/examens/N",
            [&](const std::string&, TKeptContents) { return ++pendingWrites > 0; },
            [this] { return now_; });
        going.SaveLater = [] {};
        going.Answered(1, true);
        EXPECT_EQ(pendingWrites, 0);
    }
    EXPECT_EQ(pendingWrites, 2) << "written as it goes";
}

TEST_F(SmartPracticeTest, ALastAnswerInTheFutureReadsAsNow) {
    std::filesystem::create_directories(std::filesystem::path(smart_.Path()).parent_path());
    testing_support::WriteFile(smart_.Path(),
                               "Tarvelo geheugen 1\nmap=/examens/N\n"
                               "v 3 B 2.3 5 30000 1 0\nv 4 C 2.3 5 19990 1 0\n");
    EXPECT_EQ(smart_.Load().Status, TKeptStatus::Read);
    EXPECT_EQ(smart_.Model().Find(3)->LastAnswer, now_);
    EXPECT_EQ(smart_.Model().Find(4)->LastAnswer, 19990);
}

TEST_F(SmartPracticeTest, OffItOnlyListens) {
    WriteExam(41);
    TSettings settings;
    settings.OpVolgorde = true;
    StartAt(1, settings);
    exam_.OpVolgorde = true;
    exam_.Planner = &smart_;
    exam_.Answer(KeyLetterOf(1));
    exam_.Answer(KeyLetterOf(2));
    EXPECT_EQ(exam_.CurrentQuestion, 3);
    now_ += 30;
    exam_.Answer(KeyLetterOf(3));
    EXPECT_EQ(exam_.CurrentQuestion, 4) << "in order, as without the plan";
    EXPECT_EQ(smart_.Model().States().size(), 3u);
}

// A key line "2," or "3, A" leaves a blank key. Such a question is never
// chosen, and what the memory keeps always reads back: after a restart the
// memory is there, nothing set aside.
TEST_F(SmartPracticeTest, ABlankKeyNeverBreaksTheMemory) {
    WriteExam(5);
    WriteKey(Here(), "1,A\r\n2,\r\n3, A\r\n4,B\r\n5,C\r\n");
    TSettings settings;
    settings.MaxVragen = 6;
    StartAt(1, settings);
    ASSERT_EQ(exam_.Slot(2).Key, ' ');
    ASSERT_EQ(exam_.Slot(3).Key, ' ');
    smart_.ChoosesNext = true;
    exam_.Planner = &smart_;
    for (const std::int32_t blank : {2, 3}) {
        exam_.JumpTo(blank);
        exam_.Answer('A');
    }
    exam_.JumpTo(1);
    exam_.Answer('A');
    for (const std::int32_t previous : {1, 4, 5}) {
        const std::int32_t chosen = smart_.Choose(TChoicePool::All(6), previous);
        EXPECT_TRUE(chosen != 2 && chosen != 3) << chosen;
    }
    TMemoryModel blankKeys = smart_.Model();
    blankKeys.Record(7, ' ', TRecallGrade::Again, now_);
    TMemoryModel readBack;
    EXPECT_TRUE(ParseMemory(SerialiseMemory("/examens/N", blankKeys), "/examens/N", readBack));

    TSmartPractice restarted(
        exam_.Slots, (dir_.Path() / "data").string(), "/examens/N",
        [](const std::string&, TKeptContents) { return true; }, [this] { return now_; });
    EXPECT_EQ(restarted.Load().Status, TKeptStatus::Read);
    EXPECT_EQ(restarted.Model().States(), smart_.Model().States());
    EXPECT_TRUE(restarted.Model().Find(1));
    for (const auto& entry : std::filesystem::directory_iterator(dir_.Path() / "data"))
        EXPECT_EQ(entry.path().filename().string().find(".beschadigd"), std::string::npos);
}

}  // namespace
