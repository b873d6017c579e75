#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "exam/answer_slot.h"

// "7: 4/2/1"
std::string ScoreLine(std::int32_t shown, std::int32_t right, std::int32_t wrong,
                      std::int32_t corrected);

// "0012--> B*"
std::string AnswerLine(std::string_view currentNumber, const TAnswerSlot& slot);

// "bestand \"..\\vraag0005.bmp\" niet gevonden"
std::string PictureNotFoundMessage(std::string_view path);
