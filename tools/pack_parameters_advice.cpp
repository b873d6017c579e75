#include "tools/pack_parameters_advice.h"

#include "study/mock_exam.h"
#include "tools/pack_files.h"
#include "tools/question_source.h"

namespace pack {

namespace {

// Enough numbers to find them by, not a list of hundreds.
constexpr std::size_t kNumbersShown = 5;

std::string NumbersText(const std::vector<int>& numbers) {
    std::string text;
    for (std::size_t i = 0; i < numbers.size() && i < kNumbersShown; ++i)
        text += (i == 0 ? "" : ", ") + std::to_string(numbers[i]);
    if (numbers.size() > kNumbersShown) text += ", …";
    return text;
}

}  // namespace

std::vector<std::string> ParameterAdvice(int highest, bool usesD,
                                         const std::optional<settings::TExamParameters>& present) {
    std::vector<std::string> advice;
    if (!present || !present->MaxVragen) {
        advice.push_back("advies: zet maxvragen op " + std::to_string(WantedMaxVragen(highest)) +
                         " (de willekeurige keuze kiest uit 1 tot maxvragen - 1; de hoogste "
                         "vraag is " +
                         std::to_string(highest) + ")");
    }
    if (usesD && (!present || present->AntwoordenPerVraag.value_or(3) != 4))
        advice.push_back("advies: er zijn vragen met antwoord D; zet antwoordenpervraag op 4");
    return advice;
}

std::optional<std::string> MixedAnswersNote(const TQuestionSource& source) {
    std::vector<int> three;
    std::vector<int> four;
    for (const TSourceQuestion& question : source.Questions) {
        if (question.Answers.size() == static_cast<std::size_t>(kFewestAnswers))
            three.push_back(question.Number);
        if (question.Answers.size() == static_cast<std::size_t>(kMostAnswers))
            four.push_back(question.Number);
    }
    if (three.empty() || four.empty()) return std::nullopt;
    const bool fourFewer = four.size() < three.size();
    const TMockRules full = FormatRules(kMostAnswers);
    return "let op: de bron mengt vragen met 3 en met 4 antwoorden (" +
           std::to_string(three.size()) + " met 3, " + std::to_string(four.size()) +
           " met 4; met " + (fourFewer ? "4" : "3") + ": vraag " +
           NumbersText(fourFewer ? four : three) +
           "); Tarvelo toont dan bij elke vraag knop D, en het proefexamen wordt het Full-examen "
           "(" +
           std::to_string(full.Questions) + " vragen, " + std::to_string(full.Minutes) +
           " minuten). Geef alle vragen evenveel antwoorden, of maak twee pakketten.";
}

}  // namespace pack
