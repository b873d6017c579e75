#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Marks a slot carries.
inline constexpr char kMarkNeverFilled = '\0';
inline constexpr char kMarkUnanswered = ' ';
inline constexpr char kMarkRight = '*';
inline constexpr char kMarkWrong = '!';
inline constexpr char kMarkPassed = '@';

// One slot of the answer table: a text of at most two characters, kept as its
// length and the two characters. The text form is the first Length of Key, Mark.
struct TAnswerSlot {
    std::uint8_t Length = 1;
    char Key = '-';
    char Mark = kMarkNeverFilled;

    std::string Text() const;
    // Takes min(size, 2) characters of `text` into Key then Mark; a byte beyond
    // the new length keeps what it held.
    void Assign(std::string_view text);

    bool operator==(const TAnswerSlot&) const = default;
};
static_assert(sizeof(TAnswerSlot) == 3, "the answer table is 1000 slots of three bytes");

// The state every slot has at the start of a run: text "-", no mark.
inline constexpr TAnswerSlot kStartSlot{};
