#include "tools/bank_advice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <ostream>

#include "tools/wording_cues.h"

namespace {

using pack::BankAdvice;
using pack::ParseQuestionSource;
using Lines = std::vector<std::string>;

struct TQ {
    std::vector<std::string> Answers;
    char Right;
    std::string Stem;  // empty: a text of its own
};

std::string SourceOf(const std::vector<TQ>& questions) {
    std::string text;
    for (std::size_t i = 0; i < questions.size(); ++i) {
        const TQ& q = questions[i];
        text += "Vraag " + std::to_string(i + 1) + "\n";
        text +=
            (q.Stem.empty() ? "Wat geldt er bij opgave " + std::to_string(i + 1) + "?" : q.Stem) +
            "\n";
        for (std::size_t a = 0; a < q.Answers.size(); ++a)
            text += std::string(1, static_cast<char>('A' + a)) + ". " + q.Answers[a] + "\n";
        text += "Antwoord: " + std::string(1, q.Right) + "\n\n";
    }
    return text;
}

// `count` questions; question i gets its right letter and answers from `make`.
std::vector<TQ> Bank(int count, const std::function<TQ(int)>& make) {
    std::vector<TQ> bank;
    for (int i = 0; i < count; ++i) bank.push_back(make(i));
    return bank;
}

char Letter(int index) { return static_cast<char>('A' + index); }

// Answers of even length; the right one at letter `right`.
TQ Plain(int right) { return {{"kabel 1", "kabel 2", "kabel 3"}, Letter(right), ""}; }

// Answers whose one long answer sits at `longAt`.
TQ WithLong(int right, int longAt) {
    TQ q = Plain(right);
    q.Answers[static_cast<std::size_t>(longAt)] = "een veel langer en uitvoeriger antwoord";
    return q;
}

// Numbers 1, 2 and 3 volt; the right one is the value `value` (0, 1, 2), at letter `right`.
TQ Numbers(int right, int value) {
    std::vector<std::string> answers(3);
    answers[static_cast<std::size_t>(right)] = std::to_string(value + 1) + " V";
    int next = 0;
    for (std::string& answer : answers) {
        if (next == value) ++next;
        if (answer.empty()) answer = std::to_string(1 + next++) + " V";
    }
    return {answers, Letter(right), ""};
}

// Letters in turn: A, B, C, A, ...
int Turn(int i) { return i % 3; }

struct TAdviceCase {
    const char* Name;
    std::vector<TQ> Bank;
    std::string Expected;  // a part of the one advice line; empty: no advice
};

void PrintTo(const TAdviceCase& row, std::ostream* out) { *out << row.Name; }

class BankAdviceCase : public ::testing::TestWithParam<TAdviceCase> {};

TEST_P(BankAdviceCase, AdvisesOnlyOnARealLean) {
    const pack::TQuestionSource source = ParseQuestionSource(SourceOf(GetParam().Bank));
    ASSERT_TRUE(source.Errors.empty()) << source.Errors.front().Message;
    const Lines advice = BankAdvice(source);
    if (GetParam().Expected.empty()) {
        EXPECT_EQ(advice, Lines{});
        return;
    }
    ASSERT_EQ(advice.size(), 1u) << ::testing::PrintToString(advice);
    EXPECT_NE(advice[0].find(GetParam().Expected), std::string::npos) << advice[0];
}

INSTANTIATE_TEST_SUITE_P(
    Pack, BankAdviceCase,
    ::testing::Values(
        TAdviceCase{"EvenBank", Bank(30, [](int i) { return Plain(Turn(i)); }), ""},
        TAdviceCase{"RightIsLongest", Bank(30, [](int i) { return WithLong(Turn(i), Turn(i)); }),
                    "advies: het goede antwoord is het langste in 30 van de 30 (100%; bij toeval "
                    "33%) vragen"},
        // The long answer right as often as chance has it: one time in three.
        TAdviceCase{"LongestByChance",
                    Bank(30, [](int i) { return WithLong(Turn(i), Turn(i / 3)); }), ""},
        TAdviceCase{"RightIsTheMiddleNumber", Bank(30, [](int i) { return Numbers(Turn(i), 1); }),
                    "het middelste getal in 30 van de 30 (100%; bij toeval 33%) vragen met "
                    "getallen"},
        TAdviceCase{"MiddleByChance", Bank(30, [](int i) { return Numbers(Turn(i), Turn(i / 3)); }),
                    ""},
        // B half the time, never twice in a row: B, A, B, C, ...
        TAdviceCase{"OneLetterDominates",
                    Bank(90, [](int i) { return Plain(i % 2 == 0   ? 1
                                                      : i % 4 == 1 ? 0
                                                                   : 2); }),
                    "advies: antwoord B is het goede in 45 van de 90 (50%; bij toeval 33%)"},
        TAdviceCase{"ALongRun",
                    Bank(30, [](int i) { return Plain(i >= 10 && i < 19 ? 2 : Turn(i)); }),
                    "advies: vraag 11 tot en met 19 hebben 9 keer achter elkaar antwoord C"},
        TAdviceCase{"AnswerTwice",
                    Bank(6,
                         [](int i) {
                             TQ q = Plain(Turn(i));
                             if (i == 3) q.Answers[2] = "  KABEL   1";
                             return q;
                         }),
                    "advies: vraag 4: antwoord A en C zijn woord voor woord gelijk"},
        // Words, not lengths: every answer as long as the others.
        TAdviceCase{"RightIsHedged",
                    Bank(30,
                         [](int i) {
                             TQ q{{"tak 1", "tak 2", "tak 3"}, Letter(Turn(i)), ""};
                             q.Answers[static_cast<std::size_t>(Turn(i))] = "kan 1";
                             return q;
                         }),
                    "advies: het goede antwoord is voorzichtig geformuleerd (kan, meestal, bij "
                    "voorkeur, zo ... mogelijk) in 30 van de 30 (100%; bij toeval 33%) vragen"},
        TAdviceCase{"HedgedByChance",
                    Bank(30,
                         [](int i) {
                             TQ q{{"tak 1", "tak 2", "tak 3"}, Letter(Turn(i)), ""};
                             q.Answers[static_cast<std::size_t>(Turn(i / 3))] = "kan 1";
                             return q;
                         }),
                    ""},
        TAdviceCase{"AbsolutesAreWrong",
                    Bank(30,
                         [](int i) {
                             TQ q = Plain(Turn(i));
                             q.Answers[static_cast<std::size_t>(Turn(i + 1))] = "nooit 2";
                             return q;
                         }),
                    "advies: het goede antwoord is niet stellig geformuleerd (alleen, altijd, "
                    "nooit, alle, moet) in 30 van de 30 (100%; bij toeval 67%) vragen"},
        // Three lengths, so that neither the longest nor the longest two give it away.
        TAdviceCase{"RightIsNeverTheShortest",
                    Bank(30,
                         [](int i) {
                             TQ q{{"", "", ""}, Letter(Turn(i)), ""};
                             q.Answers[static_cast<std::size_t>(Turn(i))] = "kabel 10";
                             q.Answers[static_cast<std::size_t>(Turn(i + 1))] = "kabel 1000";
                             q.Answers[static_cast<std::size_t>(Turn(i + 2))] = "kab 1";
                             return q;
                         }),
                    "advies: het goede antwoord is niet het kortste in 30 van de 30 (100%; bij "
                    "toeval 67%) vragen met één kortste antwoord"},
        TAdviceCase{"RightIsTheShortest",
                    Bank(30,
                         [](int i) {
                             TQ q = Plain(Turn(i));
                             q.Answers[static_cast<std::size_t>(Turn(i))] = "kab 1";
                             return q;
                         }),
                    "advies: het goede antwoord is het kortste in 30 van de 30 (100%; bij toeval "
                    "33%) vragen met één kortste antwoord"},
        TAdviceCase{"SameStem",
                    Bank(6,
                         [](int i) {
                             TQ q = Plain(Turn(i));
                             if (i == 1 || i == 4) q.Stem = "Welke kleur heeft een LED?";
                             return q;
                         }),
                    "advies: vraag 2 en 5 hebben dezelfde vraagtekst"}),
    [](const auto& row) { return std::string(row.param.Name); });

// The same text under another picture is another question.
TEST(BankAdvice, TheSameTextWithAnotherIllustrationIsAnotherQuestion) {
    const std::string question = "Hoe groot is de stroom?\nA. 1 A\nB. 2 A\nC. 3 A\nAntwoord: B\n";
    const auto source = [&](const char* second) {
        return ParseQuestionSource("Vraag 1\n" + question + "Afbeelding: a.png\nVraag 2\n" +
                                   question + "Afbeelding: " + second + "\n");
    };
    EXPECT_EQ(BankAdvice(source("b.png")), Lines{});
    EXPECT_EQ(BankAdvice(source("A.PNG")),
              Lines{"advies: vraag 1 en 2 hebben dezelfde vraagtekst"});
}

TEST(BankAdviceStatistics, BinomialTailAndRunChance) {
    EXPECT_DOUBLE_EQ(pack::UpperTail(std::vector<double>(10, 0.5), 8), 56.0 / 1024);
    EXPECT_DOUBLE_EQ(pack::UpperTail({0.25, 0.5}, 2), 0.125);
    EXPECT_DOUBLE_EQ(pack::UpperTail({0.25, 0.5}, 0), 1.0);
    // Three questions of three answers: all three the same letter, 3 of 27.
    EXPECT_NEAR(pack::ChanceOfRun({3, 3, 3}, 3), 1.0 / 9, 1e-12);
    // Two in a row among three: one minus the 3·2·2 sequences without, of 27.
    EXPECT_NEAR(pack::ChanceOfRun({3, 3, 3}, 2), 1 - 12.0 / 27, 1e-12);
    // D can't be right in a question of three answers.
    EXPECT_NEAR(pack::ChanceOfRun({4, 3}, 2), 3.0 / 12, 1e-12);
}

TEST(BankAdviceStatistics, ReadsNumbersWithTheirPrefix) {
    const std::pair<const char*, std::optional<double>> cases[] = {
        {"120 mA", 0.12},
        {"1,5 k\xCE\xA9", 1500.0},
        {"8.3 A", 8.3},
        {"\xE2\x88\x92"
         "3 dB",
         -3.0},
        {"4,7 \xC2\xB5"
         "F",
         4.7e-6},
        {"5 m", 5.0},
        {"100", 100.0},
        {"geen", std::nullopt},
        {"ongeveer 5 V", std::nullopt},
    };
    for (const auto& [text, value] : cases) {
        SCOPED_TRACE(text);
        const std::optional<double> read = pack::NumericValue(text);
        ASSERT_EQ(read.has_value(), value.has_value());
        if (value) {
            EXPECT_NEAR(*read, *value, 1e-9 * std::max(1.0, std::abs(*value)));
        }
    }
}

TEST(WordingCues, FindsHedgesAndAbsolutesAsWholeWords) {
    struct TRow {
        const char* Answer;
        bool Hedge;
        bool Absolute;
    };
    const TRow rows[] = {
        {"Het kan storing geven", true, false},
        {"Zo kort mogelijk, bij voorkeur", true, false},
        {"zo laag als mogelijk", true, false},
        {"In het algemeen wel", true, false},
        {"Doorgaans ongeveer 5 W", true, false},
        {"Alleen met toestemming", false, true},
        {"Geen enkele zender", false, true},
        {"Elke amateur moet dat", false, true},
        {"Dat kan nooit", true, true},
        // Parts of words and words apart are no cue.
        {"kanaal, allemaal, kunnend", false, false},
        {"zo is het echt niet mogelijk", false, false},
        {"geen kenmerk; enkele zenders", false, false},
    };
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.Answer);
        EXPECT_EQ(pack::HasHedge(row.Answer), row.Hedge);
        EXPECT_EQ(pack::HasAbsolute(row.Answer), row.Absolute);
        EXPECT_EQ(pack::Caution(row.Answer), (row.Hedge ? 1 : 0) - (row.Absolute ? 1 : 0));
    }
}

// Per topic and overall, what a candidate scores without knowing anything.
TEST(FormScores, BlindGuessingAgainstTheFormOnlyStrategies) {
    const pack::TQuestionSource source = ParseQuestionSource(
        "Onderwerp 1: Wetten\nOnderwerp 2: Meten\n"
        "Vraag 1\nEen\nA. kort\nB. het langste antwoord\nC. ook kort\nAntwoord: B\nOnderwerp: 1\n"
        "Vraag 2\nTwee\nA. kort\nB. het langste antwoord\nC. ook kort\nAntwoord: A\nOnderwerp: 1\n"
        "Vraag 3\nDrie\nA. 1 V\nB. 3 V\nC. 2 V\nD. 4 V\nAntwoord: C\nOnderwerp: 2\n"
        "Vraag 4\nVier\nA. ja\nB. nee\nC. soms\nAntwoord: #\nOnderwerp: 2\n");
    ASSERT_TRUE(source.Errors.empty());
    const std::vector<pack::TFormScore> scores = pack::FormScores(source);
    ASSERT_EQ(scores.size(), 3u);
    // Blind: 1/3 + 1/3 + 1/4 + 1; longest: 1 + 0 + 1/4 (all as long) + 1;
    // middle: 1/3 + 1/3 (no numbers) + 1/2 (2 V is one of the two middle) + 1.
    // Nooit het kortste: 1/2 + 0 + 1/4 + 1; altijd het kortste: 0 + 1 + 1/4 + 1; no
    // cue words, so voorzichtig is blind, and with length as the longest or not the shortest.
    EXPECT_EQ(pack::FormScoreLine(scores[0]),
              "vormscore alle vragen: 4 vragen; blind gokken 47,9%, altijd het langste antwoord "
              "56,2%, altijd het middelste getal 54,2%, nooit het kortste 43,8%, altijd het "
              "kortste 56,2%, voorzichtig en niet stellig 47,9%, voorzichtig en dan het langste "
              "56,2%, voorzichtig en dan niet het kortste 43,8%");
    EXPECT_EQ(pack::FormScoreLine(scores[1]),
              "vormscore onderwerp 1 (Wetten): 2 vragen; blind gokken 33,3%, altijd het langste "
              "antwoord 50,0%, altijd het middelste getal 33,3%, nooit het kortste 25,0%, altijd "
              "het kortste 50,0%, voorzichtig en niet stellig 33,3%, voorzichtig en dan het "
              "langste 50,0%, voorzichtig en dan niet het kortste 25,0%");
    EXPECT_EQ(scores[2].Topic, 2);
    EXPECT_DOUBLE_EQ(scores[2].Of(pack::TFormStrategy::Middle), 1.5);
    EXPECT_EQ(pack::BestFormStrategyLine(scores[0]),
              "vormscore beste vormstrategie over alle vragen: altijd het langste antwoord 56,2%, "
              "8,3 punten boven blind gokken");
}

// One question, right answer A, and what each strategy expects to score on it.
TEST(FormScores, EachStrategyPicksByItsRule) {
    using enum pack::TFormStrategy;
    struct TRow {
        const char* Name;
        std::vector<std::string> Answers;  // A is right
        std::map<pack::TFormStrategy, double> Expected;
    };
    const TRow rows[] = {
        // Lengths 21, 24 and 13: the careful one is neither longest nor shortest.
        {"CarefulInTheMiddle",
         {"Het kan storing geven", "Het geeft altijd storing", "Nooit storing"},
         {{Longest, 0},
          {Middle, 1.0 / 3},
          {NotShortest, 0.5},
          {Shortest, 0},
          {Cautious, 1},
          {CautiousLongest, 1},
          {CautiousNotShortest, 1}}},
        // No cue words: the careful strategies fall back on length, or on a guess.
        {"LongAndPlain",
         {"een lang en goed antwoord", "kort", "ook kort"},
         {{Longest, 1},
          {Middle, 1.0 / 3},
          {NotShortest, 0.5},
          {Shortest, 0},
          {Cautious, 1.0 / 3},
          {CautiousLongest, 1},
          {CautiousNotShortest, 0.5}}},
        // Two careful answers: of those, the shortest is out.
        {"ShortestOfTheCareful",
         {"meestal wel", "het kan soms ook", "altijd en overal"},
         {{Longest, 0},
          {Middle, 1.0 / 3},
          {NotShortest, 0},
          {Shortest, 1},
          {Cautious, 0.5},
          {CautiousLongest, 0},
          {CautiousNotShortest, 0}}},
        {"Numbers",
         {"2 V", "1 V", "3 V"},
         {{Longest, 1.0 / 3},
          {Middle, 1},
          {NotShortest, 1.0 / 3},
          {Shortest, 1.0 / 3},
          {Cautious, 1.0 / 3},
          {CautiousLongest, 1.0 / 3},
          {CautiousNotShortest, 1.0 / 3}}},
    };
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.Name);
        const auto scores =
            pack::FormScores(ParseQuestionSource(SourceOf({{row.Answers, 'A', ""}})));
        ASSERT_EQ(scores.front().Questions, 1);
        for (const pack::TFormStrategy strategy : pack::kFormStrategies) {
            SCOPED_TRACE(pack::FormStrategyName(strategy));
            EXPECT_DOUBLE_EQ(scores.front().Of(strategy), row.Expected.at(strategy));
        }
    }
}

}  // namespace
