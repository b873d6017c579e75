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

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsHexLetterX(char c) { return c == 'x' || c == 'X'; }

}  // namespace

void TIntegerScanner::Feed(std::string_view piece) {
    for (const char c : piece) {
        if (stage_ == TStage::Invalid) return;
        if (stage_ == TStage::Decimal) {
            StepDecimal(c);
        } else {
            Step(c);
        }
    }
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
    const std::uint32_t limit = negative_ ? kDecimalLimit : kDecimalLimit - 1;
    const auto digit = static_cast<std::uint32_t>(c - '0');
    if (!IsDigit(c) || magnitude_ > (limit - digit) / 10) {
        stage_ = TStage::Invalid;
        return;
    }
    magnitude_ = magnitude_ * 10 + digit;
    stage_ = TStage::Decimal;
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
    if (!value) throw AppError(InvalidIntegerMessage(text));
    return *value;
}

std::string InvalidIntegerMessage(std::string_view text) {
    std::string message = "'";
    message += text;
    message += "' is not a valid integer value";
    return message;
}

}  // namespace platform
