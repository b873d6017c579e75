#include "tools/question_source.h"

#include <algorithm>
#include <map>
#include <optional>

#include "platform/ascii.h"
#include "settings/exam_parameters.h"
#include "study/explanation.h"
#include "tools/utf8_text.h"

namespace pack {
namespace {

enum class TLineKind {
    Blank,
    Comment,
    Question,
    Answer,
    Right,
    Illustration,
    Topic,
    TopicName,
    Explanation,
    Text
};

struct TSourceLine {
    TLineKind Kind = TLineKind::Blank;
    std::string_view Value;  // the text after the keyword or marker, trimmed
    char Letter = 0;         // Answer: its letter
    std::string_view Whole;  // the whole line, trimmed
};

const std::string kQuote = "\"";
const std::string kRightKeyword = "Antwoord:";
const std::string kIllustrationKeyword = "Afbeelding:";
const std::string kTopicKeyword = "Onderwerp:";
const std::string kNameKeyword = "Naam:";
const std::string kExplanationKeyword = "Uitleg:";
constexpr int kHighestTopic = 999;

using platform::AsciiUpper;
using platform::IsAsciiBlank;
using platform::TrimBlanks;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// "antwoord : B" gives "B"; the word is matched without regard to case.
std::optional<std::string_view> KeywordValue(std::string_view line, std::string_view lowerWord) {
    if (!platform::StartsWithIgnoringAsciiCase(line, lowerWord)) return std::nullopt;
    std::string_view rest = TrimBlanks(line.substr(lowerWord.size()));
    if (rest.empty() || rest.front() != ':') return std::nullopt;
    return TrimBlanks(rest.substr(1));
}

// "Vraag 12" and "Vraag12" give "12"; "Vraag jezelf af" is text.
std::optional<std::string_view> QuestionHeaderValue(std::string_view line) {
    if (!platform::StartsWithIgnoringAsciiCase(line, "vraag")) return std::nullopt;
    std::string_view rest = TrimBlanks(line.substr(5));
    if (rest.empty() || !IsDigit(rest.front())) return std::nullopt;
    if (!IsDigit(line[5]) && !IsAsciiBlank(line[5])) return std::nullopt;
    return rest;
}

// "Onderwerp 3: name" gives "3: name"; "Onderwerp: 3" is the question's topic.
std::optional<std::string_view> TopicNameValue(std::string_view line) {
    if (!platform::StartsWithIgnoringAsciiCase(line, "onderwerp")) return std::nullopt;
    const std::string_view rest = TrimBlanks(line.substr(9));
    if (rest.empty() || !IsDigit(rest.front()) || rest.find(':') == std::string_view::npos)
        return std::nullopt;
    if (!IsAsciiBlank(line[9]) && !IsDigit(line[9])) return std::nullopt;
    return rest;
}

// "A. text", "B) text": one capital, a point or parenthesis, then a blank or nothing.
bool IsAnswerMarker(std::string_view line) {
    return line.size() >= 2 && line[0] >= 'A' && line[0] <= 'Z' &&
           (line[1] == '.' || line[1] == ')') && (line.size() == 2 || IsAsciiBlank(line[2]));
}

TSourceLine ClassifyLine(std::string_view rawLine) {
    const std::string_view line = TrimBlanks(rawLine);
    if (line.empty()) return {TLineKind::Blank, {}, 0, line};
    if (line.front() == '#') return {TLineKind::Comment, {}, 0, line};
    if (auto number = QuestionHeaderValue(line)) return {TLineKind::Question, *number, 0, line};
    if (IsAnswerMarker(line)) return {TLineKind::Answer, TrimBlanks(line.substr(2)), line[0], line};
    if (auto letter = KeywordValue(line, "antwoord")) return {TLineKind::Right, *letter, 0, line};
    if (auto file = KeywordValue(line, "afbeelding"))
        return {TLineKind::Illustration, *file, 0, line};
    if (auto topic = KeywordValue(line, "onderwerp")) return {TLineKind::Topic, *topic, 0, line};
    if (auto named = TopicNameValue(line)) return {TLineKind::TopicName, *named, 0, line};
    if (auto text = KeywordValue(line, "uitleg")) return {TLineKind::Explanation, *text, 0, line};
    return {TLineKind::Text, line, 0, line};
}

// Digits only, 1 to 999.
std::optional<int> ReadTopicNumber(std::string_view text) {
    if (text.empty() || text.size() > 3 || !std::all_of(text.begin(), text.end(), IsDigit))
        return std::nullopt;
    int value = 0;
    for (char c : text) value = value * 10 + (c - '0');
    if (value < 1 || value > kHighestTopic) return std::nullopt;
    return value;
}

// Digits only; anything above 9999 counts as out of range without overflow.
std::optional<int> ReadQuestionNumber(std::string_view text) {
    if (text.empty() || !std::all_of(text.begin(), text.end(), IsDigit)) return std::nullopt;
    while (text.size() > 1 && text.front() == '0') text.remove_prefix(1);
    if (text.size() > 4) return kHighestQuestionNumber + 1;
    int value = 0;
    for (char c : text) value = value * 10 + (c - '0');
    return value;
}

std::string Quoted(std::string_view text) { return kQuote + std::string(text) + kQuote; }
std::string LetterOf(std::size_t answerIndex) {
    return std::string(1, static_cast<char>('A' + answerIndex));
}

// A question whose number could not be read is named by its line.
std::string QuestionName(const TSourceQuestion& question) {
    if (question.Number != 0) return "vraag " + std::to_string(question.Number);
    return "de vraag op regel " + std::to_string(question.Line);
}

// The lines of an explanation make one paragraph; a tab inside is a blank.
void AppendToExplanation(std::string& explanation, std::string_view line) {
    if (line.empty()) return;
    if (!explanation.empty()) explanation += ' ';
    const std::size_t start = explanation.size();
    explanation += line;
    std::replace(explanation.begin() + static_cast<std::ptrdiff_t>(start), explanation.end(), '\t',
                 ' ');
}

class TParser {
  public:
    TQuestionSource Run(std::string_view text);

  private:
    void OnLine(int lineNumber, const TSourceLine& line);
    void StartQuestion(int lineNumber, std::string_view numberText);
    bool CheckNumber(int lineNumber, std::string_view numberText, int& number);
    void AddAnswer(int lineNumber, char letter, std::string_view text);
    void AddText(int lineNumber, std::string_view text);
    void AppendText(std::vector<std::string>& paragraphs, std::string_view text);
    void SetRight(int lineNumber, std::string_view value);
    void SetIllustration(int lineNumber, std::string_view value);
    void SetTopic(int lineNumber, std::string_view value);
    void SetName(int lineNumber, std::string_view value);
    void SetExplanation(int lineNumber, std::string_view value);
    bool ContinueExplanation(int lineNumber, const TSourceLine& line);
    void FinishExplanation();
    void NameTopic(int lineNumber, std::string_view numberAndName);
    bool HasQuestion(int lineNumber);
    void CheckTopics();
    void FinishQuestion();
    void CheckAnswers(const TSourceQuestion& question);
    void CheckRight(const TSourceQuestion& question);
    void Fail(int lineNumber, std::string message);

    TQuestionSource result_;
    bool inQuestion_ = false;
    bool keywordAfterAnswer_ = false;  // text after "Antwoord:" belongs nowhere
    bool paragraphBreak_ = false;      // a blank line since the last text
    bool explaining_ = false;          // lines run on into the explanation
    std::map<int, int> lineOfNumber_;
    std::map<int, int> lineOfTopicName_;
};

TQuestionSource TParser::Run(std::string_view text) {
    const std::vector<std::string_view> lines = SplitLines(text);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int lineNumber = static_cast<int>(i) + 1;
        if (!IsValidUtf8(lines[i])) {
            Fail(lineNumber, "de tekst is geen geldige UTF-8; sla het bestand op als UTF-8");
            continue;
        }
        const TSourceLine line = ClassifyLine(lines[i]);
        const std::optional<std::string_view> name = line.Kind == TLineKind::Text && !inQuestion_
                                                         ? KeywordValue(line.Value, "naam")
                                                         : std::nullopt;
        if (name && result_.Questions.empty()) {
            SetName(lineNumber, *name);
            continue;
        }
        if (explaining_ && ContinueExplanation(lineNumber, line)) continue;
        FinishExplanation();
        OnLine(lineNumber, line);
    }
    FinishQuestion();
    CheckTopics();
    if (result_.Questions.empty() && result_.Errors.empty()) {
        Fail(0, "geen vragen gevonden; begin elke vraag met een regel als \"Vraag 1\"");
    }
    std::stable_sort(result_.Errors.begin(), result_.Errors.end(),
                     [](const TSourceError& a, const TSourceError& b) { return a.Line < b.Line; });
    return std::move(result_);
}

void TParser::OnLine(int lineNumber, const TSourceLine& line) {
    switch (line.Kind) {
        case TLineKind::Blank:
            paragraphBreak_ = true;
            return;
        case TLineKind::Comment:
            return;
        case TLineKind::Question:
            return StartQuestion(lineNumber, line.Value);
        case TLineKind::Answer:
            return AddAnswer(lineNumber, line.Letter, line.Value);
        case TLineKind::Right:
            return SetRight(lineNumber, line.Value);
        case TLineKind::Illustration:
            return SetIllustration(lineNumber, line.Value);
        case TLineKind::Topic:
            return SetTopic(lineNumber, line.Value);
        case TLineKind::TopicName:
            return NameTopic(lineNumber, line.Value);
        case TLineKind::Explanation:
            return SetExplanation(lineNumber, line.Value);
        case TLineKind::Text:
            return AddText(lineNumber, line.Value);
    }
}

void TParser::StartQuestion(int lineNumber, std::string_view numberText) {
    FinishQuestion();
    inQuestion_ = true;
    keywordAfterAnswer_ = false;
    TSourceQuestion question;
    question.Line = lineNumber;
    if (CheckNumber(lineNumber, numberText, question.Number)) {
        lineOfNumber_.emplace(question.Number, lineNumber);
    }
    result_.Questions.push_back(std::move(question));
}

bool TParser::CheckNumber(int lineNumber, std::string_view numberText, int& number) {
    const std::optional<int> value = ReadQuestionNumber(numberText);
    if (!value) {
        Fail(lineNumber,
             Quoted(numberText) + " is geen vraagnummer; schrijf bijvoorbeeld \"Vraag 12\"");
        return false;
    }
    number = *value;
    if (number < kLowestQuestionNumber || number > kHighestQuestionNumber) {
        Fail(lineNumber, "vraagnummer " + std::string(numberText) + " ligt niet tussen 1 en 1000");
        return false;
    }
    const auto earlier = lineOfNumber_.find(number);
    if (earlier == lineOfNumber_.end()) return true;
    Fail(lineNumber, "vraag " + std::to_string(number) + " staat al op regel " +
                         std::to_string(earlier->second));
    return false;
}

void TParser::AddAnswer(int lineNumber, char letter, std::string_view text) {
    if (!HasQuestion(lineNumber)) return;
    TSourceQuestion& question = result_.Questions.back();
    const std::size_t count = question.Answers.size();
    const std::string expected = LetterOf(count);
    if (count >= static_cast<std::size_t>(kMostAnswers)) {
        Fail(lineNumber, QuestionName(question) + " heeft meer dan vier antwoorden");
    } else if (question.ExplanationLine != 0) {
        Fail(lineNumber,
             "antwoord na \"" + kExplanationKeyword + "\"; zet de uitleg na de antwoorden");
    } else if (letter != expected.front()) {
        Fail(lineNumber,
             "hier hoort antwoord " + expected + ", maar er staat " + std::string(1, letter));
    }
    question.Answers.emplace_back();
    paragraphBreak_ = false;
    if (!text.empty()) AppendText(question.Answers.back(), text);
    keywordAfterAnswer_ = false;
}

void TParser::AddText(int lineNumber, std::string_view text) {
    if (!HasQuestion(lineNumber)) return;
    TSourceQuestion& question = result_.Questions.back();
    if (question.Answers.empty()) {
        AppendText(question.Paragraphs, text);
    } else if (keywordAfterAnswer_) {
        Fail(lineNumber, "losse tekst na \"" + kRightKeyword + "\" of \"" + kIllustrationKeyword +
                             "\"; zet de tekst bij de vraag of bij een antwoord");
    } else {
        AppendText(question.Answers.back(), text);
    }
}

// Lines run on into one paragraph, as the picture wraps them to its own width;
// a blank line starts a new one.
void TParser::AppendText(std::vector<std::string>& paragraphs, std::string_view text) {
    if (paragraphs.empty() || paragraphBreak_) {
        paragraphs.emplace_back(text);
    } else {
        paragraphs.back() += ' ';
        paragraphs.back() += text;
    }
    paragraphBreak_ = false;
}

void TParser::SetRight(int lineNumber, std::string_view value) {
    if (!HasQuestion(lineNumber)) return;
    TSourceQuestion& question = result_.Questions.back();
    keywordAfterAnswer_ = !question.Answers.empty();
    if (question.RightLine != 0) {
        return Fail(lineNumber, "tweede regel \"" + kRightKeyword +
                                    "\" in deze vraag (de eerste staat op regel " +
                                    std::to_string(question.RightLine) + ")");
    }
    question.RightLine = lineNumber;
    const char letter = value.size() == 1 ? AsciiUpper(value.front()) : 0;
    if ((letter >= 'A' && letter <= 'D') || letter == '#') {
        question.RightLetter = letter;
    } else if (value.empty()) {
        Fail(lineNumber, "na \"" + kRightKeyword + "\" ontbreekt de letter van het goede antwoord");
    } else {
        Fail(lineNumber, "onbekende letter " + Quoted(value) + " na \"" + kRightKeyword +
                             "\"; gebruik A, B, C, D of # (elk antwoord goed)");
    }
}

void TParser::SetIllustration(int lineNumber, std::string_view value) {
    if (!HasQuestion(lineNumber)) return;
    TSourceQuestion& question = result_.Questions.back();
    keywordAfterAnswer_ = !question.Answers.empty();
    if (question.IllustrationLine != 0) {
        return Fail(lineNumber, "tweede regel \"" + kIllustrationKeyword +
                                    "\" in deze vraag (de eerste staat op regel " +
                                    std::to_string(question.IllustrationLine) + ")");
    }
    question.IllustrationLine = lineNumber;
    question.Illustration = value;
    if (value.empty())
        Fail(lineNumber, "na \"" + kIllustrationKeyword + "\" ontbreekt de bestandsnaam");
}

void TParser::SetTopic(int lineNumber, std::string_view value) {
    if (!HasQuestion(lineNumber)) return;
    TSourceQuestion& question = result_.Questions.back();
    keywordAfterAnswer_ = !question.Answers.empty();
    if (question.TopicLine != 0) {
        return Fail(lineNumber, "tweede regel \"" + kTopicKeyword +
                                    "\" in deze vraag (de eerste staat op regel " +
                                    std::to_string(question.TopicLine) + ")");
    }
    question.TopicLine = lineNumber;
    if (const std::optional<int> topic = ReadTopicNumber(value)) {
        question.Topic = *topic;
    } else if (value.empty()) {
        Fail(lineNumber, "na \"" + kTopicKeyword + "\" ontbreekt het nummer van het onderwerp");
    } else {
        Fail(lineNumber, Quoted(value) + " na \"" + kTopicKeyword +
                             "\" is geen onderwerpnummer van 1 tot en met 999");
    }
}

void TParser::SetName(int lineNumber, std::string_view value) {
    if (result_.NameLine != 0) {
        return Fail(lineNumber, "tweede regel \"" + kNameKeyword + "\" (de eerste staat op regel " +
                                    std::to_string(result_.NameLine) + ")");
    }
    result_.NameLine = lineNumber;
    if (value.empty())
        return Fail(lineNumber, "na \"" + kNameKeyword + "\" ontbreekt de naam van de vragenbank");
    if (const std::optional<std::string> problem = settings::ExamNameProblem(value))
        return Fail(lineNumber, "de naam na \"" + kNameKeyword + "\" " + *problem);
    result_.Name = value;
}

void TParser::SetExplanation(int lineNumber, std::string_view value) {
    if (!HasQuestion(lineNumber)) return;
    TSourceQuestion& question = result_.Questions.back();
    keywordAfterAnswer_ = !question.Answers.empty();
    if (question.ExplanationLine != 0) {
        return Fail(lineNumber, "tweede regel \"" + kExplanationKeyword +
                                    "\" in deze vraag (de eerste staat op regel " +
                                    std::to_string(question.ExplanationLine) + ")");
    }
    question.ExplanationLine = lineNumber;
    AppendToExplanation(question.Explanation, value);
    explaining_ = true;
}

// Inside an explanation every line that is no keyword runs on into it: also
// "E. coli", which elsewhere would be a fifth answer.
bool TParser::ContinueExplanation(int lineNumber, const TSourceLine& line) {
    const bool fifthAnswer = line.Kind == TLineKind::Answer && line.Letter > 'D';
    if (line.Kind == TLineKind::Blank || line.Kind == TLineKind::Comment) return true;
    if (line.Kind != TLineKind::Text && !fifthAnswer) return false;
    if (KeywordValue(line.Whole, "naam")) {
        FinishExplanation();
        Fail(lineNumber, "een regel van de uitleg begint met \"" + kNameKeyword +
                             "\", dat een eigen regel is; schrijf deze regel anders");
        return true;
    }
    AppendToExplanation(result_.Questions.back().Explanation, line.Whole);
    return true;
}

void TParser::FinishExplanation() {
    if (!explaining_) return;
    explaining_ = false;
    const TSourceQuestion& question = result_.Questions.back();
    const std::optional<std::string> problem = ExplanationProblem(question.Explanation);
    if (!problem) return;
    if (question.Explanation.empty()) {
        return Fail(question.ExplanationLine,
                    QuestionName(question) + ": na \"" + kExplanationKeyword +
                        "\" ontbreekt de uitleg; schrijf de uitleg erachter of laat de regel weg");
    }
    Fail(question.ExplanationLine, QuestionName(question) + ": de uitleg " + *problem);
}

// A name may stand anywhere, also before the first question.
void TParser::NameTopic(int lineNumber, std::string_view numberAndName) {
    const std::size_t colon = numberAndName.find(':');
    const std::string_view numberText = TrimBlanks(numberAndName.substr(0, colon));
    const std::string_view name = TrimBlanks(numberAndName.substr(colon + 1));
    const std::optional<int> topic = ReadTopicNumber(numberText);
    if (!topic) {
        return Fail(lineNumber,
                    "onderwerp " + Quoted(numberText) + " heeft geen nummer van 1 tot en met 999");
    }
    if (name.empty())
        return Fail(lineNumber, "onderwerp " + std::to_string(*topic) + " heeft geen naam");
    const auto [earlier, fresh] = lineOfTopicName_.emplace(*topic, lineNumber);
    if (!fresh) {
        return Fail(lineNumber, "onderwerp " + std::to_string(*topic) +
                                    " heeft al een naam op regel " +
                                    std::to_string(earlier->second));
    }
    result_.TopicNames[*topic] = std::string(name);
}

// Topics are all or nothing, so a pack's topic file covers every question.
void TParser::CheckTopics() {
    const auto& questions = result_.Questions;
    const bool anyTopic = std::any_of(questions.begin(), questions.end(),
                                      [](const TSourceQuestion& q) { return q.TopicLine != 0; });
    if (!anyTopic) return;
    std::map<int, int> unnamed;  // topic -> line of its first use
    for (const TSourceQuestion& question : questions) {
        if (question.TopicLine == 0) {
            Fail(question.Line, QuestionName(question) + " mist de regel \"" + kTopicKeyword +
                                    " <nummer>\"; de andere vragen hebben er wel een");
        } else if (question.Topic != 0 && !result_.TopicNames.empty() &&
                   !result_.TopicNames.contains(question.Topic)) {
            unnamed.emplace(question.Topic, question.TopicLine);
        }
    }
    for (const auto& [topic, line] : unnamed) {
        Fail(line, "onderwerp " + std::to_string(topic) +
                       " heeft geen naam; voeg een regel \"Onderwerp " + std::to_string(topic) +
                       ": naam\" toe");
    }
}

bool TParser::HasQuestion(int lineNumber) {
    if (inQuestion_) return true;
    Fail(lineNumber, "tekst vóór de eerste vraag; begin elke vraag met een regel als \"Vraag 1\"");
    return false;
}

void TParser::FinishQuestion() {
    FinishExplanation();
    if (!inQuestion_) return;
    inQuestion_ = false;
    const TSourceQuestion& question = result_.Questions.back();
    if (question.Paragraphs.empty()) {
        Fail(question.Line, QuestionName(question) + " heeft geen vraagtekst");
    }
    CheckAnswers(question);
    CheckRight(question);
}

void TParser::CheckAnswers(const TSourceQuestion& question) {
    const std::string name = QuestionName(question);
    if (question.Answers.size() < static_cast<std::size_t>(kFewestAnswers)) {
        Fail(question.Line, name + " heeft " + std::to_string(question.Answers.size()) +
                                " antwoord(en); geef er drie of vier (A tot en met C of D)");
    }
    for (std::size_t i = 0; i < question.Answers.size() && i < kMostAnswers; ++i) {
        if (question.Answers[i].empty())
            Fail(question.Line, name + ": antwoord " + LetterOf(i) + " is leeg");
    }
}

void TParser::CheckRight(const TSourceQuestion& question) {
    const std::string name = QuestionName(question);
    if (question.RightLine == 0) {
        return Fail(question.Line, name + " mist de regel \"" + kRightKeyword +
                                       " <letter>\" met het goede antwoord");
    }
    const char letter = question.RightLetter;
    if (letter == 0 || letter == '#') return;
    if (static_cast<std::size_t>(letter - 'A') >= question.Answers.size()) {
        Fail(question.RightLine, name + " heeft geen antwoord " + std::string(1, letter));
    }
}

void TParser::Fail(int lineNumber, std::string message) {
    result_.Errors.push_back({lineNumber, std::move(message)});
}

}  // namespace

TQuestionSource ParseQuestionSource(std::string_view text) { return TParser().Run(text); }

std::string FormatSourceError(std::string_view fileName, const TSourceError& error) {
    std::string text(fileName);
    if (error.Line > 0) text += ":" + std::to_string(error.Line);
    return text + ": " + error.Message;
}

}  // namespace pack
