#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "exam/answer_key.h"
#include "platform/integer_conversion.h"

// Reads one key line that arrives in pieces, keeping only what the result
// needs: the number is converted as it streams by, and only the start of its
// text is kept for the error message.
class TKeyLineParser {
  public:
    // A number text longer than this is quoted only this far, followed by
    // "...", so that a huge broken line gives a readable message and bounded
    // memory.
    static constexpr std::size_t kQuotedLimit = 255;

    void Feed(std::string_view piece);
    TKeyLine Finish() const;

  private:
    enum class TStage { LineStart, Comment, Number, AnswerChar, Rest };
    void FeedNumber(std::string_view piece);
    std::string QuotedNumberText() const;

    TStage stage_ = TStage::LineStart;
    platform::TIntegerScanner number_;
    // The start of the number's text as read; one character more than is
    // quoted tells whether "..." is needed.
    std::array<char, kQuotedLimit + 1> numberPrefix_;
    std::size_t prefixLength_ = 0;
    char answer_ = ' ';  // the character after the comma, folded
    bool hasAnswer_ = false;
};
