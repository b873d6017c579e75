#include "tools/pack_files.h"

#include <algorithm>

#include "platform/ascii.h"
#include "settings/exam_parameters.h"

namespace pack {

std::string QuestionPictureName(int number, std::string_view filler) {
    return PictureFileName(FillNumber(std::to_string(number), filler));
}

std::string QuestionTextName(int number, std::string_view filler) {
    return QuestionTextPath(QuestionPictureName(number, filler));
}

std::string QuestionPlainText(const TSourceQuestion& question) {
    std::string text = "Vraag " + std::to_string(question.Number) + "\n";
    for (const std::string& paragraph : question.Paragraphs) text += paragraph + "\n";
    if (!question.Illustration.empty()) text += "(Bij deze vraag hoort een afbeelding.)\n";
    for (std::size_t i = 0; i < question.Answers.size(); ++i) {
        std::string lead = std::string(1, static_cast<char>('A' + i)) + ". ";
        for (const std::string& paragraph : question.Answers[i]) {
            text += lead + paragraph + "\n";
            lead.clear();
        }
    }
    return text;
}

TPackFileKind PackFileKind(std::string_view fileName) {
    const std::string lower = platform::AsciiLowerCase(fileName);
    if (lower == kAnswerKeyFileName) return TPackFileKind::AnswerKey;
    if (lower == kTopicFileName) return TPackFileKind::TopicFile;
    if (lower == kMarkerPictureName) return TPackFileKind::Marker;
    if (lower == settings::kExamParametersFileName) return TPackFileKind::Parameters;
    if (lower.starts_with(kPictureNamePrefix) && lower.ends_with(kPictureNameSuffix))
        return TPackFileKind::Picture;
    if (lower.starts_with(kPictureNamePrefix) && lower.ends_with(kQuestionTextSuffix))
        return TPackFileKind::QuestionText;
    return TPackFileKind::Other;
}

bool IsUsableFiller(std::string_view filler) {
    constexpr std::size_t kLongestFiller = 20;
    return filler.size() <= kLongestFiller &&
           std::all_of(filler.begin(), filler.end(), [](char c) { return c == '0' || c == ' '; });
}

namespace {

// A file name may hold a line break, which would end the comment line early.
std::string OneLine(std::string_view text) {
    std::string line(text);
    std::replace_if(
        line.begin(), line.end(), [](char c) { return c >= 0 && c < ' '; }, '?');
    return line;
}

std::vector<const TSourceQuestion*> InNumberOrder(const std::vector<TSourceQuestion>& questions) {
    std::vector<const TSourceQuestion*> ordered;
    for (const TSourceQuestion& question : questions) ordered.push_back(&question);
    std::sort(
        ordered.begin(), ordered.end(),
        [](const TSourceQuestion* a, const TSourceQuestion* b) { return a->Number < b->Number; });
    return ordered;
}

}  // namespace

std::string AnswerKeyText(const std::vector<TSourceQuestion>& questions,
                          std::string_view sourceName) {
    const std::vector<const TSourceQuestion*> ordered = InNumberOrder(questions);

    const std::string crlf = "\r\n";
    std::string text = "- Antwoorden voor Tarvelo" + crlf;
    text += "- Gemaakt door tarvelo-pack uit " + OneLine(sourceName) + crlf;
    text += "- " + std::to_string(questions.size()) + " vragen" + crlf;
    for (const TSourceQuestion* question : ordered) {
        text += std::to_string(question->Number) + "," + question->RightLetter + crlf;
    }
    return text;
}

std::string TopicFileText(const TQuestionSource& source, std::string_view sourceName) {
    const std::string crlf = "\r\n";
    std::string text = "# Onderwerpen voor Tarvelo" + crlf;
    text += "# Gemaakt door tarvelo-pack uit " + OneLine(sourceName) + crlf;
    for (const auto& [topic, name] : source.TopicNames)
        text += "Onderwerp " + std::to_string(topic) + ": " + OneLine(name) + crlf;
    for (const TSourceQuestion* question : InNumberOrder(source.Questions))
        text += std::to_string(question->Number) + "," + std::to_string(question->Topic) + crlf;
    return text;
}

int WantedMaxVragen(int highestNumber) { return highestNumber + 1; }

}  // namespace pack
