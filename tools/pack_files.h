#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tools/question_source.h"

namespace pack {

// The names the program looks for in an exam folder.
inline constexpr std::string_view kAnswerKeyFileName = "antwoorden.txt";
inline constexpr std::string_view kMarkerFileName = "vraag0000.bmp";
inline constexpr std::string_view kDefaultFiller = "0000";

// "vraag" + the number filled by the program's fill rule + ".bmp".
std::string PictureFileName(int number, std::string_view filler);

// Zeros and blanks only, as the program reads a number back from its filled
// form, and short enough for a file name; such a filler never gives two
// questions the same picture name.
bool IsUsableFiller(std::string_view filler);

// The answer key file: comment lines naming the source, then "number,letter"
// per question in number order, CR LF line ends as the original platform writes.
std::string AnswerKeyText(const std::vector<TSourceQuestion>& questions,
                          std::string_view sourceName);

// The maxvragen that lets the random choice reach every question up to `highestNumber`:
// it chooses from 1 to maxvragen - 1.
int WantedMaxVragen(int highestNumber);

}  // namespace pack
