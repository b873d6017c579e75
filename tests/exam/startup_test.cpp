#include <gtest/gtest.h>

#include "platform/app_error.h"
#include "tests/exam/bitmap_writer.h"
#include "tests/exam/exam_fixture.h"

namespace {

using Calls = std::vector<std::string>;
using StartupTest = ExamFixture;

std::string ErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const TAppError& error) {
        return error.Message();
    }
    return "no error";
}

TEST_F(StartupTest, DefaultsShowTheFirstQuestion) {
    WriteExam(41);
    random_->ScriptQuestions({7});
    exam_.Start(TSettings{});

    const Calls expected = {"SetWindowPosition(10,10)", "LoadPicture(.\\vraag0007.bmp)",
                            "SetWindowSize(552,400)",   "SetAnswerLine(0007--> C )",
                            "SetScoreLine(1: 0/0/0)",   "SetWindowColour(clBtnFace)",
                            "SetNumberBoxMaximum(41)"};
    EXPECT_EQ(view_.Calls, expected);
    EXPECT_EQ(random_->SeededWith, kClockSeed);
    EXPECT_EQ(random_->LastRange, 40);
    EXPECT_EQ(pauses_, std::vector<int>{1000});
    EXPECT_EQ(exam_.MaxVragen, 41);
    EXPECT_EQ(exam_.AntwoordenPerVraag, 3);
    EXPECT_EQ(exam_.Filler, "0000");
    EXPECT_EQ(exam_.PreviousNumber, "7");
    EXPECT_EQ(exam_.CurrentNumber, "0007");
}

// Seed, pause, then the fourth answer: the pause comes before anything is shown.
TEST_F(StartupTest, PausesBeforeShowingAnything) {
    WriteExam(3);
    TSettings settings;
    settings.AntwoordenPerVraag = 4;
    exam_.Start(settings);
    EXPECT_EQ(pauses_, std::vector<int>{1000});
    EXPECT_EQ(viewCallsAtPause_, 0u);
    EXPECT_EQ(view_.Calls.front(), "ShowFourthAnswer()");
}

TEST_F(StartupTest, OnlyFourAnswersShowTheFourthButton) {
    WriteExam(3);
    for (const std::int32_t answers : {2, 3, 4, 5}) {
        TSettings settings;
        settings.AntwoordenPerVraag = answers;
        settings.MaxVragen = 3;
        exam_.Start(settings);
        const bool shown = view_.TakeCalls().front() == "ShowFourthAnswer()";
        EXPECT_EQ(shown, answers == 4) << answers << " answers";
    }
}

TEST_F(StartupTest, TakesSettingsAndResetsTheRun) {
    WriteExam(3);
    exam_.Slot(2).Mark = kMarkWrong;
    exam_.Slot(900) = {2, 'A', kMarkRight};
    exam_.RightCount = exam_.WrongCount = exam_.CorrectedCount = exam_.ShownCount = 5;
    exam_.PreviousNumber = "2";
    TSettings settings;
    settings.MaxVragen = 3;
    settings.Filler = "00";
    settings.Screenpos_left = -40;
    settings.Screenpos_top = 700;
    random_->ScriptQuestions({2});
    exam_.Start(settings);

    const Calls expected = {
        "SetWindowPosition(-40,700)", "ShowMessage(bestand \".\\vraag02.bmp\" niet gevonden)",
        "SetAnswerLine(02--> A )",    "SetScoreLine(1: 0/0/0)",
        "SetWindowColour(clBtnFace)", "SetNumberBoxMaximum(3)"};
    EXPECT_EQ(view_.Calls, expected);
    EXPECT_EQ(exam_.Slot(900), kStartSlot);
    EXPECT_EQ(exam_.Slot(2), (TAnswerSlot{2, 'A', kMarkUnanswered}));
}

TEST_F(StartupTest, KeyFileFromTheParentWhenMissingHere) {
    WritePictures(Here(), 1, 41);
    WriteKey(Parent(), "- key\r\n30,c\r\n12,b\r\n", "ANTWOORDEN.TXT");
    random_->ScriptQuestions({12});
    exam_.Start(TSettings{});
    EXPECT_EQ(exam_.Slot(30), (TAnswerSlot{2, 'C', kMarkUnanswered}));
    EXPECT_EQ(view_.Calls.at(3), "SetAnswerLine(0012--> B )");
    EXPECT_EQ(view_.Calls.back(), "SetNumberBoxMaximum(12)");
}

TEST_F(StartupTest, KeyFileMissingEverywhereClosesTheWindow) {
    WritePictures(Here(), 1, 41);
    exam_.Slot(5).Mark = kMarkRight;
    TSettings settings;
    settings.AntwoordenPerVraag = 4;
    exam_.Start(settings);

    const Calls expected = {"ShowFourthAnswer()",
                            "ShowMessage(Bestand ..\\ANTWOORDEN.TXT niet gevonden)",
                            "CloseWindow()"};
    EXPECT_EQ(view_.Calls, expected);
    EXPECT_EQ(exam_.ShownCount, 0);
    EXPECT_EQ(exam_.CurrentNumber, "");
    EXPECT_EQ(exam_.Slot(5), kStartSlot);
}

// A broken key line ends the start-up there: no position, no question, no
// maximum; answering then fails until a question is chosen in the number box.
TEST_F(StartupTest, BrokenKeyFileEndsTheStartUp) {
    WriteExam(3);
    WriteKey(Here(), "1,A\r\n2,B\r\nxx,C\r\n3,C\r\n");
    EXPECT_EQ(ErrorOf([&] { exam_.Start(TSettings{}); }), "'XX' is not a valid integer value");
    EXPECT_TRUE(view_.Calls.empty());
    EXPECT_EQ(exam_.Slot(2), (TAnswerSlot{2, 'B', kMarkUnanswered}));
    EXPECT_EQ(exam_.Slot(3), kStartSlot);

    const std::string noNumber = "'' is not a valid integer value";
    EXPECT_EQ(ErrorOf([&] { exam_.Answer('A'); }), noNumber);
    EXPECT_EQ(ErrorOf([&] { exam_.DontKnow(); }), noNumber);
    EXPECT_TRUE(view_.Calls.empty());
    EXPECT_EQ(exam_.WrongCount + exam_.RightCount + exam_.ShownCount, 0);

    exam_.JumpTo(2);
    exam_.Answer('B');
    EXPECT_EQ(exam_.Slot(2).Mark, kMarkRight);
}

// The message quotes the number text whole, NUL byte and all.
TEST_F(StartupTest, NulInTheNumberStaysInTheMessage) {
    using namespace std::string_literals;
    WriteExam(3);
    WriteKey(Here(),
             "1,A\r\n1\0"s
             "2,b\r\n");
    EXPECT_EQ(ErrorOf([&] { exam_.Start(TSettings{}); }),
              "'1\0"s
              "2' is not a valid integer value");
}

TEST_F(StartupTest, BrokenFirstPictureEndsTheStartUp) {
    WriteExam(3);
    testing_support::WriteFile(Here() / "vraag0002.bmp", "not a bitmap");
    random_->ScriptQuestions({2});
    TSettings settings;
    settings.MaxVragen = 3;
    EXPECT_EQ(ErrorOf([&] { exam_.Start(settings); }), "Bitmap image is not valid");
    const Calls expected = {"SetWindowPosition(10,10)", "LoadPicture(.\\vraag0002.bmp)"};
    EXPECT_EQ(view_.Calls, expected);
    EXPECT_EQ(exam_.ShownCount, 1);
    EXPECT_EQ(exam_.PreviousNumber, "2");
    EXPECT_EQ(exam_.CurrentNumber, "0002");
}

}  // namespace
