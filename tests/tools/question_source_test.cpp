#include "tools/question_source.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

#include "tools/utf8_text.h"

namespace {

using pack::ParseQuestionSource;
using pack::TSourceError;
using Paragraphs = std::vector<std::string>;

TEST(QuestionSource, ReadsEveryPartOfAQuestion) {
    const std::string source =
        "\xEF\xBB\xBF# kop\r\n"
        "\r\n"
        "Vraag 7\r\n"
        "Eerste regel\r\n"
        "  loopt door.\r\n"
        "\r\n"
        "Nieuwe alinea.\r\n"
        "Afbeelding: schema.png\r\n"
        "A. een\r\n"
        "B) twee\r\n"
        "   en verder\r\n"
        "C. drie\r\n"
        "D.\r\n"
        "vier\r\n"
        "antwoord : d\r\n"
        "vraag 0012\n"
        "Tekst\n"
        "A. a\nB. b\nC. c\n"
        "Antwoord: #";
    const pack::TQuestionSource parsed = ParseQuestionSource(source);
    ASSERT_EQ(parsed.Errors, std::vector<TSourceError>{});
    ASSERT_EQ(parsed.Questions.size(), 2u);
    const pack::TSourceQuestion& first = parsed.Questions[0];
    EXPECT_EQ(first.Number, 7);
    EXPECT_EQ(first.Line, 3);
    EXPECT_EQ(first.Paragraphs, (Paragraphs{"Eerste regel loopt door.", "Nieuwe alinea."}));
    EXPECT_EQ(first.Answers,
              (std::vector<Paragraphs>{{"een"}, {"twee en verder"}, {"drie"}, {"vier"}}));
    EXPECT_EQ(first.RightLetter, 'D');
    EXPECT_EQ(first.Illustration, "schema.png");
    EXPECT_EQ(first.IllustrationLine, 8);
    EXPECT_EQ(parsed.Questions[1].Number, 12);
    EXPECT_EQ(parsed.Questions[1].RightLetter, '#');
}

// Lines that only look like keywords stay text.
TEST(QuestionSource, KeywordLookalikesAreText) {
    const pack::TQuestionSource parsed = ParseQuestionSource(
        "Vraag 1\nVraag jezelf af:\nAB. is geen antwoord\nAntwoord is B\n"
        "A. a\nB. b\nC. c\nAntwoord: A\n");
    ASSERT_EQ(parsed.Errors, std::vector<TSourceError>{});
    EXPECT_EQ(parsed.Questions[0].Paragraphs,
              (Paragraphs{"Vraag jezelf af: AB. is geen antwoord Antwoord is B"}));
}

// Answers E to Z, and a letter again after Z, are all one too many.
TEST(QuestionSource, EveryAnswerBeyondDIsOneTooMany) {
    std::string source = "Vraag 1\nTekst\n";
    for (char letter = 'A'; letter <= 'Z'; ++letter) source += std::string(1, letter) + ". x\n";
    source += "A. x\nAntwoord: A\n";
    std::vector<TSourceError> expected;
    for (int line = 7; line <= 29; ++line)
        expected.push_back({line, "vraag 1 heeft meer dan vier antwoorden"});
    EXPECT_EQ(ParseQuestionSource(source).Errors, expected);
}

// Names may stand before the first question; "Onderwerp: N" files a question.
TEST(QuestionSource, ReadsTopicsAndTheirNames) {
    const pack::TQuestionSource parsed = ParseQuestionSource(
        "Onderwerp 1: Elektriciteitsleer\n"
        "Vraag 1\nTekst\nA. a\nB. b\nC. c\nAntwoord: A\nonderwerp : 1\n"
        "ONDERWERP 12 : Regelgeving, ook internationaal\n"
        "Vraag 2\nOnderwerp: 12\nTekst\nA. a\nB. b\nC. c\nAntwoord: B\n");
    ASSERT_EQ(parsed.Errors, std::vector<TSourceError>{});
    ASSERT_EQ(parsed.Questions.size(), 2u);
    EXPECT_EQ(parsed.Questions[0].Topic, 1);
    EXPECT_EQ(parsed.Questions[0].TopicLine, 8);
    EXPECT_EQ(parsed.Questions[1].Topic, 12);
    EXPECT_EQ(parsed.Questions[1].Paragraphs, Paragraphs{"Tekst"});
    EXPECT_EQ(parsed.TopicNames,
              (std::map<int, std::string>{{1, "Elektriciteitsleer"},
                                          {12, "Regelgeving, ook internationaal"}}));
}

// "Uitleg:" runs from its own line to the next keyword line, one paragraph.
struct TExplained {
    const char* Name;
    std::string Lines;  // after the question's "Antwoord: A"
    std::string Explanation;
    int ExplanationLine;
};

TEST(QuestionSource, ReadsTheExplanation) {
    const std::string question = "Vraag 1\nTekst\nA. a\nB. b\nC. c\nAntwoord: A\n";
    std::string omegas;  // 250 characters in 500 bytes: the bound counts characters
    for (int i = 0; i < 250; ++i) omegas += "\xce\xa9";
    const TExplained cases[] = {
        {"None", "Onderwerp: 1\n", "", 0},
        {"OnItsOwnLine", "Onderwerp: 1\nUitleg: I = U / R = 0,12 A.\n", "I = U / R = 0,12 A.", 8},
        {"RunsOnSkippingBlanksAndComments",
         "Onderwerp: 1\nuitleg :\n  Wie 1,2 A kiest,\n\n# commentaar\nverschuift de komma.  \n",
         "Wie 1,2 A kiest, verschuift de komma.", 8},
        {"EndsAtTheNextQuestion",
         "Onderwerp: 1\nUitleg: Eerste.\nTweede.\nVraag 2\nT\nA. a\nB. b\nC. c\nAntwoord: B\n"
         "Onderwerp: 1\n",
         "Eerste. Tweede.", 8},
        {"EndsAtATopicsName", "Onderwerp: 1\nUitleg: Kort.\nOnderwerp 1: Techniek\n", "Kort.", 8},
        {"BeforeTheTopic", "Uitleg: Eerst.\nOnderwerp: 1\n", "Eerst.", 7},
        {"FifthLetterAndTabAreText", "Onderwerp: 1\nUitleg: Zoals\nE. coli\tgroeit.\n",
         "Zoals E. coli groeit.", 8},
        {"ThousandCharacters",
         "Onderwerp: 1\nUitleg: " + std::string(499, 'x') + "\n" + omegas + "\n" +
             std::string(249, 'y') + "\n",
         std::string(499, 'x') + " " + omegas + " " + std::string(249, 'y'), 8},
    };
    for (const TExplained& c : cases) {
        SCOPED_TRACE(c.Name);
        const pack::TQuestionSource parsed = ParseQuestionSource(question + c.Lines);
        ASSERT_EQ(parsed.Errors, std::vector<TSourceError>{});
        EXPECT_EQ(parsed.Questions.front().Explanation, c.Explanation);
        EXPECT_EQ(parsed.Questions.front().ExplanationLine, c.ExplanationLine);
        EXPECT_EQ(parsed.Questions.front().Topic, 1);
    }
}

TEST(QuestionSource, ReportsABadExplanation) {
    const std::string question = "Vraag 1\nTekst\nA. a\nB. b\nC. c\nAntwoord: A\n";
    const std::pair<std::string, TSourceError> wrong[] = {
        {"Uitleg:\n\n# niets\nVraag 2\nT\nA. a\nB. b\nC. c\nAntwoord: A\n",
         {7,
          "vraag 1: na \"Uitleg:\" ontbreekt de uitleg; schrijf de uitleg erachter of laat de "
          "regel weg"}},
        {"Uitleg: een\nUitleg: twee\n",
         {8, "tweede regel \"Uitleg:\" in deze vraag (de eerste staat op regel 7)"}},
        {"Uitleg: " + std::string(1001, 'x') + "\n",
         {7, "vraag 1: de uitleg is 1001 tekens lang; houd de uitleg bij 1000 tekens of minder"}},
        {"Uitleg: piep\x07\n",
         {7,
          "vraag 1: de uitleg bevat een stuurteken (een tab, regeleinde of ander onzichtbaar "
          "teken); schrijf de uitleg als gewone tekst"}},
        {"Uitleg: Een bank heet\nNaam: Novice\n",
         {8,
          "een regel van de uitleg begint met \"Naam:\", dat een eigen regel is; schrijf deze "
          "regel anders"}},
        // A line that looks like a field is one: the writer words it otherwise.
        {"Uitleg: Fout is\nAntwoord: B, want\n",
         {8, "tweede regel \"Antwoord:\" in deze vraag (de eerste staat op regel 6)"}},
        {"Uitleg: Fout is\nD. de vierde\n",
         {8, "antwoord na \"Uitleg:\"; zet de uitleg na de antwoorden"}},
    };
    for (const auto& [lines, error] : wrong) {
        SCOPED_TRACE(lines);
        EXPECT_EQ(ParseQuestionSource(question + lines).Errors, std::vector<TSourceError>{error});
    }
    EXPECT_EQ(
        ParseQuestionSource("Uitleg: te vroeg\n" + question).Errors,
        (std::vector<TSourceError>{
            {1, "tekst vóór de eerste vraag; begin elke vraag met een regel als \"Vraag 1\""}}));
}

TEST(QuestionSource, FormatsErrorsWithFileAndLine) {
    EXPECT_EQ(pack::FormatSourceError("vragen.txt", {12, "fout"}), "vragen.txt:12: fout");
    EXPECT_EQ(pack::FormatSourceError("vragen.txt", {0, "fout"}), "vragen.txt: fout");
}

TEST(Utf8Text, ValidatesSequences) {
    EXPECT_TRUE(pack::IsValidUtf8("gewoon ASCII"));
    EXPECT_TRUE(pack::IsValidUtf8("100 \xCE\xA9, \xE2\x88\x92, \xF0\x9F\x93\xBB"));  // Ω, −, 📻
    EXPECT_FALSE(pack::IsValidUtf8("caf\xE9"));                                      // Latin-1 é
    EXPECT_FALSE(pack::IsValidUtf8("\xC0\xAF"));                                     // overlong "/"
    EXPECT_FALSE(pack::IsValidUtf8("\xED\xA0\x80"));                                 // surrogate
    EXPECT_FALSE(pack::IsValidUtf8("\xE2\x88"));                                     // cut short
    EXPECT_FALSE(pack::IsValidUtf8("\xF4\x90\x80\x80"));  // past U+10FFFF
}

std::string ReadSource(const char* path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// What a reviewer of a bundled bank wants kept: its size, numbers 1 to N in
// order, the exam's number of answers with one right (a second "Antwoord:"
// line is an error), the right letters spread about evenly, so guessing one
// letter pays nothing, and a named topic within the exam requirements for
// every question.
struct TBundledBank {
    const char* Name;
    const char* Source;
    std::size_t Size;
    std::size_t AnswersPerQuestion;
};

void PrintTo(const TBundledBank& bank, std::ostream* out) { *out << bank.Name; }

constexpr int kLetterSpread = 6;       // most a letter may differ from an even share
constexpr int kRequirementCount = 13;  // the exam requirements' eindtermen, numbered 1 to 13

class BundledBank : public testing::TestWithParam<TBundledBank> {};

TEST_P(BundledBank, HasTheExamsAnswersOnEveryTopicWithRightLettersSpreadEvenly) {
    const TBundledBank& bank = GetParam();
    const pack::TQuestionSource source = ParseQuestionSource(ReadSource(bank.Source));
    ASSERT_EQ(source.Errors, std::vector<TSourceError>{});
    ASSERT_EQ(source.Questions.size(), bank.Size);
    const char lastLetter = static_cast<char>('A' + bank.AnswersPerQuestion - 1);
    int illustrated = 0;
    std::map<char, int> letters;
    std::map<int, int> perTopic;
    for (std::size_t i = 0; i < source.Questions.size(); ++i) {
        const pack::TSourceQuestion& question = source.Questions[i];
        EXPECT_EQ(question.Number, static_cast<int>(i) + 1);
        EXPECT_EQ(question.Answers.size(), bank.AnswersPerQuestion) << "vraag " << question.Number;
        EXPECT_TRUE(question.RightLetter >= 'A' && question.RightLetter <= lastLetter)
            << "vraag " << question.Number;
        ++letters[question.RightLetter];
        EXPECT_TRUE(question.Topic >= 1 && question.Topic <= kRequirementCount)
            << "vraag " << question.Number;
        ++perTopic[question.Topic];
        if (!question.Illustration.empty()) ++illustrated;
    }
    const int evenShare = static_cast<int>(bank.Size / bank.AnswersPerQuestion);
    for (char letter = 'A'; letter <= lastLetter; ++letter) {
        EXPECT_NEAR(letters[letter], evenShare, kLetterSpread) << "letter " << letter;
    }
    EXPECT_GE(illustrated, 1);
    EXPECT_EQ(source.TopicNames.size(), static_cast<std::size_t>(kRequirementCount));
    EXPECT_EQ(perTopic.size(), static_cast<std::size_t>(kRequirementCount)) << "every topic asked";
}

// Every question explains its answer.
TEST_P(BundledBank, ExplainsEveryQuestion) {
    const pack::TQuestionSource source = ParseQuestionSource(ReadSource(GetParam().Source));
    ASSERT_EQ(source.Errors, std::vector<TSourceError>{});
    for (const pack::TSourceQuestion& question : source.Questions)
        EXPECT_FALSE(question.Explanation.empty()) << "vraag " << question.Number;
}

INSTANTIATE_TEST_SUITE_P(Sources, BundledBank,
                         testing::Values(TBundledBank{"Novice", TARVELO_NOVICE_SOURCE, 200, 3},
                                         TBundledBank{"Full", TARVELO_FULL_SOURCE, 300, 4}),
                         [](const testing::TestParamInfo<TBundledBank>& bank) {
                             return std::string(bank.param.Name);
                         });

// "Naam:" names the bank before the first question; after it, it is text.
TEST(QuestionSource, ReadsTheBanksName) {
    const std::string question = "Vraag 1\nNaam: wie?\nA. a\nB. b\nC. c\nAntwoord: A\n";
    const pack::TQuestionSource named =
        ParseQuestionSource("# kop\nnaam : Full-oefenbank\n" + question);
    EXPECT_EQ(named.Errors, std::vector<TSourceError>{});
    EXPECT_EQ(named.Name, "Full-oefenbank");
    EXPECT_EQ(named.Questions[0].Paragraphs, Paragraphs{"Naam: wie?"});
    EXPECT_EQ(ParseQuestionSource(question).Name, "");

    const std::pair<std::string, TSourceError> wrong[] = {
        {"Naam: a\nNaam: b\n", {2, "tweede regel \"Naam:\" (de eerste staat op regel 1)"}},
        {"Naam:\n", {1, "na \"Naam:\" ontbreekt de naam van de vragenbank"}},
        {"Naam: " + std::string(81, 'x') + "\n",
         {1, "de naam na \"Naam:\" is langer dan 80 tekens"}},
    };
    for (const auto& [lines, error] : wrong) {
        SCOPED_TRACE(lines);
        EXPECT_EQ(ParseQuestionSource(lines + question).Errors, std::vector<TSourceError>{error});
    }
}

}  // namespace
