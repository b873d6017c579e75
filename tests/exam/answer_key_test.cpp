#include "exam/answer_key.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/app_error.h"
#include "tests/exam/exam_fixture.h"

namespace {

using TKind = TKeyLine::TKind;

TKeyLine Key(std::int32_t number, std::string answer) { return {TKind::Key, number, answer, ""}; }
TKeyLine Invalid(const std::string& quoted) {
    return {TKind::Invalid, 0, "", "'" + quoted + "' is not a valid integer value"};
}
const TKeyLine kSkipped{};

struct TParseCase {
    const char* name;
    std::string line;
    TKeyLine expected;
};

void PrintTo(const TParseCase& c, std::ostream* os) { *os << c.name; }

const TParseCase kParseCases[] = {
    {"Plain", "12,B", Key(12, "B ")},
    {"LetterFolded", "7,c", Key(7, "C ")},
    {"Hash", "30,#", Key(30, "# ")},
    {"RestOfLineIgnored", "12,B and more, text", Key(12, "B ")},
    {"OnlyOneCharacterTaken", "3,AB", Key(3, "A ")},
    {"NothingAfterComma", "12,", Key(12, " ")},
    {"SecondCommaIsTheAnswer", "5,,", Key(5, ", ")},
    {"LeadingZeros", "0012,B", Key(12, "B ")},
    {"LeadingBlanks", "   12,B", Key(12, "B ")},
    {"DollarHex", "$C,B", Key(12, "B ")},
    {"LowerCaseHexFolded", "0xc,b", Key(12, "B ")},
    {"LowerXMark", "x1f,A", Key(31, "A ")},
    {"OutsideTableStillAKey", "0,A", Key(0, "A ")},
    {"HexPattern", "$FFFFFFFF,A", Key(-1, "A ")},
    {"EightBitAnswerKept", "4,\xE9", Key(4, "\xE9 ")},
    {"Comment", "-- a comment", kSkipped},
    {"NegativeNumberIsAComment", "-5,A", kSkipped},
    {"Empty", "", kSkipped},
    {"LettersQuotedFolded", "12a,B", Invalid("12A")},
    {"BlankBeforeComma", "12 ,B", Invalid("12 ")},
    {"TabIsNoBlank", "\t5,A", Invalid("\t5")},
    {"LoneSign", "+,A", Invalid("+")},
    {"NothingBeforeComma", ",B", Invalid("")},
    {"TooLarge", "2147483648,A", Invalid("2147483648")},
    {"NoComma", "12", Invalid("")},
    {"BlanksOnly", "   ", Invalid("")},
    {"LongTextQuotedWhole", std::string(255, 'z') + ",A", Invalid(std::string(255, 'Z'))},
    {"LongerTextQuotedShortened", std::string(256, 'z') + ",A",
     Invalid(std::string(255, 'Z') + "...")},
};

class ParseKeyLineTest : public testing::TestWithParam<TParseCase> {};

TEST_P(ParseKeyLineTest, ReadsTheLine) {
    EXPECT_EQ(ParseKeyLine(GetParam().line), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, ParseKeyLineTest, testing::ValuesIn(kParseCases),
                         [](const auto& row) { return std::string(row.param.name); });

using AnswerKeyFileTest = ExamFixture;

std::vector<std::pair<int, TKeyLine>> ReadAll(const std::string& path) {
    std::vector<std::pair<int, TKeyLine>> lines;
    ReadAnswerKeyFile(path, [&](int number, const TKeyLine& line) {
        lines.emplace_back(number, line);
        return true;
    });
    return lines;
}

TEST_F(AnswerKeyFileTest, CountsEveryPhysicalLine) {
    WriteKey(Here(), "- heading\r\n\r\n1,a\n-x\r\n2,B");
    const std::vector<std::pair<int, TKeyLine>> expected = {
        {1, kSkipped}, {2, kSkipped}, {3, Key(1, "A ")}, {4, kSkipped}, {5, Key(2, "B ")}};
    EXPECT_EQ(ReadAll(".\\antwoorden.txt"), expected);
}

TEST_F(AnswerKeyFileTest, StopsWhenTheVisitorSaysSo) {
    WriteKey(Here(), "1,A\n2,B\n3,C\n");
    int seen = 0;
    ReadAnswerKeyFile(".\\antwoorden.txt", [&](int, const TKeyLine&) { return ++seen < 2; });
    EXPECT_EQ(seen, 2);
}

TEST_F(AnswerKeyFileTest, FindsTheFileWhateverItsLetterCase) {
    WriteKey(Parent(), "9,d\n", "ANTWOORDEN.TXT");
    const std::vector<std::pair<int, TKeyLine>> expected = {{1, Key(9, "D ")}};
    EXPECT_EQ(ReadAll("..\\antwoorden.txt"), expected);
}

TEST_F(AnswerKeyFileTest, MissingFileRaisesTheRunTimeMessage) {
    try {
        ReadAll(".\\antwoorden.txt");
        FAIL() << "no error raised";
    } catch (const TAppError& error) {
        EXPECT_STREQ(error.what(), "File not found");
    }
}

// Lines far longer than any buffer: numbers of any length still convert, and
// a broken one is quoted only in part.
TEST_F(AnswerKeyFileTest, HugeLinesAreReadWithoutHoldingThem) {
    const std::size_t huge = 1024 * 1024 + 3;  // many read buffers long
    WriteKey(Here(), std::string(huge, '0') + "12,b\n" + std::string(huge, ' ') + "7,A\r\n" +
                         "5,C" + std::string(huge, 'x') + "\n" + std::string(huge, 'q') + ",B\n");
    const std::vector<std::pair<int, TKeyLine>> expected = {
        {1, Key(12, "B ")},
        {2, Key(7, "A ")},
        {3, Key(5, "C ")},
        {4, Invalid(std::string(255, 'Q') + "...")}};
    EXPECT_EQ(ReadAll(".\\antwoorden.txt"), expected);
}

// LoadAnswerKey on whole files: what it returns and what the table holds after.
struct TLoadCase {
    const char* name;
    std::string file;
    std::int32_t returned;
    std::map<int, TAnswerSlot> filled;  // every other slot keeps its start state
};

void PrintTo(const TLoadCase& c, std::ostream* os) { *os << c.name; }

constexpr TAnswerSlot Filled(char key) { return {2, key, kMarkUnanswered}; }

const TLoadCase kLoadCases[] = {
    {"CommentsOnly", "- one\r\n-2,A\r\n", 0, {}},
    {"Empty", "", 0, {}},
    {"OneLineWithCrLf", "12,B\r\n", 12, {{12, Filled('B')}}},
    {"ZerosAndHexNameOneSlot", "0012,B\n$C,c\n", 12, {{12, Filled('C')}}},
    {"LaterLineWins", "5,A\n7,b\n5,C\n", 5, {{5, Filled('C')}, {7, Filled('B')}}},
    {"LastInFileOrderNotLargest", "40,A\n2,B\n", 2, {{40, Filled('A')}, {2, Filled('B')}}},
    {"LastLineWithoutLineEnd", "1,A\n41,D", 41, {{1, Filled('A')}, {41, Filled('D')}}},
    {"NothingAfterCommaKeepsMark", "12,", 12, {{12, {1, ' ', kMarkNeverFilled}}}},
    {"EmptyLinesSkipped", "\n1,A\n\n\n2,B\n\n", 2, {{1, Filled('A')}, {2, Filled('B')}}},
    {"NumbersWithoutSlotPassedOver", "0,A\n5,D\n1001,B\n$FFFFFFFF,C\n", 5, {{5, Filled('D')}}},
    {"TableEnds", "1000,A\n1,B\n", 1, {{1000, Filled('A')}, {1, Filled('B')}}},
    {"CtrlZEndsTheFile",
     "1,A\n\x1A"
     "2,B\n",
     1,
     {{1, Filled('A')}}},
    {"CtrlZEndsTheLine", "1,A\x1Ajunk\n2,B\n", 2, {{1, Filled('A')}, {2, Filled('B')}}},
    {"LoneCrJoinsTheText", "1,\ra\n", 1, {{1, Filled('A')}}},
};

class LoadAnswerKeyTest : public ExamFixture, public testing::WithParamInterface<TLoadCase> {};

TEST_P(LoadAnswerKeyTest, FillsTheTable) {
    WriteKey(Here(), GetParam().file);
    EXPECT_EQ(exam_.LoadAnswerKey(".\\antwoorden.txt"), GetParam().returned);
    for (int number = 1; number <= TExam::kSlotCount; ++number) {
        const auto filled = GetParam().filled.find(number);
        const TAnswerSlot expected =
            filled == GetParam().filled.end() ? kStartSlot : filled->second;
        EXPECT_EQ(exam_.Slot(number), expected) << "slot " << number;
    }
    EXPECT_TRUE(view_.Calls.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, LoadAnswerKeyTest, testing::ValuesIn(kLoadCases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(AnswerKeyFileTest, BrokenLineStopsLoadingAndKeepsEarlierSlots) {
    WriteKey(Here(), "1,A\n12a,B\n3,C\n");
    try {
        exam_.LoadAnswerKey(".\\antwoorden.txt");
        FAIL() << "no error raised";
    } catch (const TAppError& error) {
        EXPECT_STREQ(error.what(), "'12A' is not a valid integer value");
    }
    EXPECT_EQ(exam_.Slot(1), Filled('A'));
    EXPECT_EQ(exam_.Slot(3), kStartSlot);
}

}  // namespace
