#include "exam/display_texts.h"

std::string ScoreLine(std::int32_t shown, std::int32_t right, std::int32_t wrong,
                      std::int32_t corrected) {
    return std::to_string(shown) + ": " + std::to_string(right) + "/" + std::to_string(wrong) +
           "/" + std::to_string(corrected);
}

std::string AnswerLine(std::string_view currentNumber, const TAnswerSlot& slot) {
    std::string line(currentNumber);
    line += "--> ";
    line += slot.Text();
    return line;
}

std::string PictureNotFoundMessage(std::string_view path) {
    std::string message = "bestand \"";
    message += path;
    message += "\" niet gevonden";
    return message;
}
