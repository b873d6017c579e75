#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "exam/exam_folder_names.h"
#include "tools/question_source.h"

namespace pack {

// The picture name of question `number` under the program's Filler setting.
std::string QuestionPictureName(int number, std::string_view filler);

// The text file beside that picture: the question for screen readers.
std::string QuestionTextName(int number, std::string_view filler);

// The question and its answers as plain UTF-8 text, LF line ends: "Vraag N",
// the question's paragraphs, a line saying it has an illustration, then one
// line per answer paragraph, the first of each after its letter ("A. ...").
std::string QuestionPlainText(const TSourceQuestion& question);

enum class TPackFileKind { AnswerKey, TopicFile, Marker, Picture, QuestionText, Parameters, Other };

// What a file of this name is in an exam folder; the letter case does not
// count, as the program finds its files without regard to it.
TPackFileKind PackFileKind(std::string_view fileName);

// Zeros and blanks only, as the program reads a number back from its filled
// form, and short enough for a file name; such a filler never gives two
// questions the same picture name.
bool IsUsableFiller(std::string_view filler);

// The answer key file: comment lines naming the source, then "number,letter"
// per question in number order, CR LF line ends as the original platform writes.
std::string AnswerKeyText(const std::vector<TSourceQuestion>& questions,
                          std::string_view sourceName);

// The topic file (onderwerpen.txt): comment lines naming the source, the topic
// names as "Onderwerp N: name", then "number,topic" per question in number order,
// CR LF line ends like the answer key.
std::string TopicFileText(const TQuestionSource& source, std::string_view sourceName);

// The maxvragen that lets the random choice reach every question up to `highestNumber`:
// it chooses from 1 to maxvragen - 1.
int WantedMaxVragen(int highestNumber);

}  // namespace pack
