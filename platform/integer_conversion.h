#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Whole numbers as the old run-time reads them: any number of blanks (byte 32
// only), at most one sign, then decimal digits or a hexadecimal mark ("$", "x",
// "X", "0x", "0X") and at least one hex digit. Decimal must fit in 32 bits
// signed; hexadecimal is read as a 32-bit pattern. Nothing may follow the digits.
std::optional<std::int32_t> TryStrToInt(std::string_view text);

// As TryStrToInt, but raises TAppError("'<text>' is not a valid integer value").
std::int32_t StrToInt(std::string_view text);

// "'<text>' is not a valid integer value".
std::string InvalidIntegerMessage(std::string_view text);

// TryStrToInt for a text that arrives in pieces: feed every piece, then ask for
// the result. It keeps a few words of state, so a number text of any length
// (a million leading zeros or blanks) is read without holding it.
class TIntegerScanner {
  public:
    void Feed(std::string_view piece);
    std::optional<std::int32_t> Result() const {
        if (stage_ != TStage::Zero && stage_ != TStage::Decimal && stage_ != TStage::Hex) {
            return std::nullopt;
        }
        // Negation and the hex pattern both work modulo 2^32, as the old
        // run-time's 32-bit arithmetic did: "-$FFFFFFFF" is 1, "$80000000" is
        // the most negative value.
        return static_cast<std::int32_t>(negative_ ? 0u - magnitude_ : magnitude_);
    }

  private:
    enum class TStage { Blanks, Signed, Zero, Decimal, HexMark, Hex, Invalid };
    void Step(char c);
    void StepDecimal(char c);
    std::size_t FeedDecimalDigits(std::string_view piece, std::size_t at);
    void StepHex(char c);

    TStage stage_ = TStage::Blanks;
    bool negative_ = false;
    std::uint32_t magnitude_ = 0;
};

}  // namespace platform
