#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace pack {

// One question as the teacher wrote it. Texts are UTF-8 paragraphs: source
// lines run on into one paragraph, which the picture wraps to its width.
struct TSourceQuestion {
    int Number = 0;
    int Line = 0;  // line of "Vraag N"
    std::vector<std::string> Paragraphs;
    std::vector<std::vector<std::string>> Answers;  // paragraphs of each answer; Answers[0] is A
    char RightLetter = 0;                           // 'A' to 'D', or '#' when every answer counts
    int RightLine = 0;
    std::string Illustration;  // file name as written, relative to the source's folder
    int IllustrationLine = 0;
    int Topic = 0;  // the exam requirement's number; 0 when the question has none
    int TopicLine = 0;
    std::string Explanation;  // "Uitleg:", its lines joined into one paragraph; may be empty
    int ExplanationLine = 0;
};

struct TSourceError {
    int Line = 0;  // 0 when the error concerns the whole file
    std::string Message;

    bool operator==(const TSourceError&) const = default;
};

struct TQuestionSource {
    std::string Name;  // from "Naam: ..." before the first question
    int NameLine = 0;
    std::vector<TSourceQuestion> Questions;  // in source order
    std::map<int, std::string> TopicNames;   // from "Onderwerp N: name" lines
    std::vector<TSourceError> Errors;        // in line order
};

inline constexpr int kLowestQuestionNumber = 1;
inline constexpr int kHighestQuestionNumber = 1000;
inline constexpr int kFewestAnswers = 3;
inline constexpr int kMostAnswers = 4;

// Reads the question source format:
//
//   # a comment
//   Vraag 12
//   question text, one or more lines
//   A. answer text
//   B. answer text
//   C. answer text
//   Antwoord: B
//   Afbeelding: schema.png
//   Onderwerp: 3
//   Uitleg: why B is right, and the slip behind the tempting wrong answer;
//   one or more lines
//
// "Naam: Novice-oefenbank" before the first question names the bank (for
// examen.ini); after it, such a line is question text like any other.
// "Onderwerp: N" files the question under topic N (1 to 999); a line
// "Onderwerp N: name", anywhere, names topic N. Topics are optional, but when
// one question has one, every question needs one, and when topics are named,
// every topic used needs a name.
//
// A line that is no keyword continues the part above it: the question text
// before the first answer, the latest answer after it. A blank line starts a
// new paragraph there; elsewhere it is ignored.
//
// "Uitleg:" explains the question (optional, at most one per question). It
// runs from its own line to the next keyword line (a question, an answer A to
// D, "Antwoord:", "Afbeelding:", "Onderwerp:", "Uitleg:", "Naam:") or the end;
// its lines are joined with one space, blank lines and comments left out. It
// must not be empty and must keep to the rules of study/explanation.h.
TQuestionSource ParseQuestionSource(std::string_view text);

// "vragen.txt:12: message", or "vragen.txt: message" for the whole file.
std::string FormatSourceError(std::string_view fileName, const TSourceError& error);

}  // namespace pack
