#include <gtest/gtest.h>

#include "platform/app_error.h"
#include "tests/exam/exam_fixture.h"

namespace {

using Calls = std::vector<std::string>;
using AnsweringTest = ExamFixture;

// The user clicks "B" while question 12 (key B, not yet answered) is on screen.
TEST_F(AnsweringTest, RoadOfOneRightAnswer) {
    WriteExam(41);
    StartAt(12);
    random_->ScriptQuestions({12, 12, 7});  // the previous number is drawn again at first
    exam_.Answer('B');
    const Calls expected = {"LoadPicture(.\\vraag0007.bmp)", "SetWindowSize(552,400)",
                            "SetAnswerLine(0007--> C )", "SetScoreLine(2: 1/0/0)",
                            "SetWindowColour(clBtnFace)"};
    EXPECT_EQ(view_.Calls, expected);
    EXPECT_EQ(exam_.Slot(12), (TAnswerSlot{2, 'B', kMarkRight}));
    EXPECT_EQ(exam_.PreviousNumber, "7");
    EXPECT_EQ(exam_.CurrentNumber, "0007");
    EXPECT_EQ(random_->Draws, 4);
}

TEST_F(AnsweringTest, CorrectedCountsOnlyAfterAWrongMark) {
    WriteExam(41);
    for (const char before : {kMarkUnanswered, kMarkWrong, kMarkPassed, kMarkRight}) {
        StartAt(2);
        exam_.Slot(2).Mark = before;
        exam_.Answer(KeyLetterOf(2));
        EXPECT_EQ(exam_.RightCount, 1);
        EXPECT_EQ(exam_.CorrectedCount, before == kMarkWrong ? 1 : 0) << "mark '" << before << "'";
        EXPECT_EQ(exam_.Slot(2).Mark, kMarkRight);
    }
}

TEST_F(AnsweringTest, HashKeyTakesEveryAnswer) {
    WriteKey(Here(), "30,#\n");
    WritePictures(Here(), 30, 30);
    for (const char letter : {'A', 'B', 'C', 'D'}) {
        StartAt(30);
        exam_.Answer(letter);
        EXPECT_EQ(exam_.RightCount, 1) << letter;
        EXPECT_EQ(exam_.WrongCount, 0) << letter;
    }
}

TEST_F(AnsweringTest, WrongAnswerFlashesThenMovesOn) {
    WriteExam(41);
    StartAt(12);
    random_->ScriptQuestions({5});
    exam_.Answer('A');
    const Calls expected = {"Flash()",
                            "LoadPicture(.\\vraag0005.bmp)",
                            "SetWindowSize(552,400)",
                            "SetAnswerLine(0005--> A )",
                            "SetScoreLine(2: 0/1/0)",
                            "SetWindowColour(clBtnFace)"};
    EXPECT_EQ(view_.TakeCalls(), expected);
    EXPECT_EQ(exam_.Slot(12).Mark, kMarkWrong);

    exam_.JumpTo(12);  // comes back yellow, and a right answer now corrects it
    EXPECT_EQ(view_.Calls.back(), "SetWindowColour(clYellow)");
    exam_.Answer('B');
    EXPECT_EQ(exam_.CorrectedCount, 1);
}

TEST_F(AnsweringTest, WachtGoedKeepsTheQuestionUntilRight) {
    WriteExam(41);
    StartAt(12);
    exam_.WachtGoed = true;
    exam_.Answer('A');
    exam_.Answer('C');
    EXPECT_EQ(view_.TakeCalls(), (Calls{"Flash()", "Flash()"}));
    random_->ScriptQuestions({3});
    exam_.Answer('B');
    EXPECT_EQ(view_.Calls.front(), "LoadPicture(.\\vraag0003.bmp)");
    EXPECT_EQ(exam_.WrongCount, 2);
    EXPECT_EQ(exam_.RightCount, 1);
    EXPECT_EQ(exam_.CorrectedCount, 1);
    EXPECT_EQ(exam_.ShownCount, 2);
}

// No key line named question 5: every answer is wrong, its text stays "-",
// but the colour shows the mark when it comes back.
TEST_F(AnsweringTest, QuestionWithoutKeyIsAlwaysWrong) {
    WriteKey(Here(), "1,A\n");
    WritePictures(Here(), 1, 5);
    StartAt(5);
    for (const char letter : {'A', 'B', 'C', 'D'}) exam_.Answer(letter);
    EXPECT_EQ(exam_.WrongCount, 4);
    EXPECT_EQ(exam_.Slot(5), (TAnswerSlot{1, '-', kMarkWrong}));
    view_.TakeCalls();
    exam_.JumpTo(5);
    const Calls tail(view_.Calls.end() - 3, view_.Calls.end());
    EXPECT_EQ(tail, (Calls{"SetAnswerLine(0005--> -)", "SetScoreLine(5: 0/4/0)",
                           "SetWindowColour(clYellow)"}));
}

TEST_F(AnsweringTest, DontKnowMarksPassedAndMovesOn) {
    WriteExam(41);
    StartAt(12);
    random_->ScriptQuestions({12, 4});
    exam_.DontKnow();
    EXPECT_EQ(exam_.Slot(12).Mark, kMarkPassed);
    EXPECT_EQ(view_.TakeCalls().at(3), "SetScoreLine(2: 0/0/0)");
    random_->ScriptQuestions({12});
    exam_.NextQuestion();  // a passed question stays a candidate, in blue
    EXPECT_EQ(view_.Calls.back(), "SetWindowColour(clBlue)");
}

// Events that run during the flash may show another question; the wrong mark
// still goes to the question that was answered.
TEST_F(AnsweringTest, WrongMarkStaysWithTheAnsweredQuestion) {
    WriteExam(41);
    StartAt(12);
    exam_.WachtGoed = true;
    view_.DuringFlash = [this] { exam_.JumpTo(20); };
    exam_.Answer('C');
    EXPECT_EQ(exam_.Slot(12).Mark, kMarkWrong);
    EXPECT_EQ(exam_.Slot(20).Mark, kMarkUnanswered);
    EXPECT_EQ(exam_.CurrentNumber, "0020");
}

TEST_F(AnsweringTest, WrongListNamesTheLatestWrongOnes) {
    WriteExam(41);
    StartAt(1);
    exam_.WrongList();
    EXPECT_EQ(view_.TakeCalls(), Calls{"ShowMessage(Foute vraagnummers tot nu toe:\r\r)"});

    for (const std::int32_t n : {12, 3, 30, 31}) {
        exam_.JumpTo(n);
        exam_.Answer('D');
    }
    exam_.JumpTo(30);
    exam_.Answer(KeyLetterOf(30));  // later right
    exam_.JumpTo(31);
    exam_.DontKnow();  // later passed over
    view_.TakeCalls();
    exam_.WrongList();
    EXPECT_EQ(view_.Calls, Calls{"ShowMessage(Foute vraagnummers tot nu toe:\r\r3\r12\r)"});
}

}  // namespace
