#include "platform/integer_conversion.h"

#include "platform/app_error.h"

namespace platform {
namespace {

constexpr std::uint32_t kDecimalLimit = 2147483648u;  // magnitude of the most negative value

int HexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

bool IsHexLetterX(char c) { return c == 'x' || c == 'X'; }

}  // namespace

void TIntegerScanner::Feed(std::string_view piece) {
    std::size_t at = 0;
    while (at < piece.size() && stage_ != TStage::Invalid) {
        if (stage_ == TStage::Decimal) {
            at = FeedDecimalDigits(piece, at);
        } else {
            Step(piece[at++]);
        }
    }
}

// The bulk of a number text, in a tight loop.
std::size_t TIntegerScanner::FeedDecimalDigits(std::string_view piece, std::size_t at) {
    const std::uint32_t limit = negative_ ? kDecimalLimit : kDecimalLimit - 1;
    for (; at < piece.size(); ++at) {
        const auto digit = static_cast<std::uint32_t>(piece[at] - '0');  // huge for a non-digit
        if (digit > 9 || magnitude_ > (limit - digit) / 10) {
            stage_ = TStage::Invalid;
            return piece.size();
        }
        magnitude_ = magnitude_ * 10 + digit;
    }
    return at;
}

void TIntegerScanner::Step(char c) {
    switch (stage_) {
        case TStage::Blanks:
            if (c == ' ') return;
            if (c == '+' || c == '-') {
                negative_ = (c == '-');
                stage_ = TStage::Signed;
                return;
            }
            [[fallthrough]];
        case TStage::Signed:
            if (c == '$' || IsHexLetterX(c)) {
                stage_ = TStage::HexMark;
            } else if (c == '0') {
                stage_ = TStage::Zero;
            } else {
                StepDecimal(c);
            }
            return;
        case TStage::Zero:
            if (IsHexLetterX(c)) {
                stage_ = TStage::HexMark;
                return;
            }
            StepDecimal(c);
            return;
        case TStage::Decimal:
            StepDecimal(c);
            return;
        case TStage::HexMark:
        case TStage::Hex:
            StepHex(c);
            return;
        case TStage::Invalid:
            return;
    }
}

void TIntegerScanner::StepDecimal(char c) {
    stage_ = TStage::Decimal;
    FeedDecimalDigits(std::string_view(&c, 1), 0);
}

void TIntegerScanner::StepHex(char c) {
    const int digit = HexDigitValue(c);
    if (digit < 0 || magnitude_ > 0x0FFFFFFFu) {
        stage_ = TStage::Invalid;
        return;
    }
    magnitude_ = (magnitude_ << 4) | static_cast<std::uint32_t>(digit);
    stage_ = TStage::Hex;
}

std::optional<std::int32_t> TryStrToInt(std::string_view text) {
    TIntegerScanner scanner;
    scanner.Feed(text);
    return scanner.Result();
}

std::int32_t StrToInt(std::string_view text) {
    const std::optional<std::int32_t> value = TryStrToInt(text);
    if (!value) throw TAppError(InvalidIntegerMessage(text));
    return *value;
}

std::string InvalidIntegerMessage(std::string_view text) {
    std::string message = "'";
    message += text;
    message += "' is not a valid integer value";
    return message;
}

}  // namespace platform
