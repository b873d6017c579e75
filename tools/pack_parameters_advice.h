#pragma once

#include <optional>
#include <string>
#include <vector>

#include "settings/exam_parameters.h"

namespace pack {

struct TQuestionSource;

// What a pack's examen.ini should hold and doesn't: maxvragen for its highest
// question, and antwoordenpervraag 4 when an answer is D. A value the file
// already holds is never advised again.
std::vector<std::string> ParameterAdvice(int highest, bool usesD,
                                         const std::optional<settings::TExamParameters>& present);

// A source whose questions have three answers and four: the program then
// shows D with every question and takes the Full exam as its mock exam, so
// the teacher is told, with the first questions of the smaller kind.
std::optional<std::string> MixedAnswersNote(const TQuestionSource& source);

}  // namespace pack
