#include "exam/answer_slot.h"

#include <algorithm>

std::string TAnswerSlot::Text() const {
    const char pair[2] = {Key, Mark};
    return std::string(pair, std::min<std::size_t>(Length, 2));
}

void TAnswerSlot::Assign(std::string_view text) {
    Length = static_cast<std::uint8_t>(std::min<std::size_t>(text.size(), 2));
    if (Length >= 1) Key = text[0];
    if (Length >= 2) Mark = text[1];
}
