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

// As TryStrToInt, but raises AppError("'<text>' is not a valid integer value").
std::int32_t StrToInt(std::string_view text);

// "'<text>' is not a valid integer value".
std::string InvalidIntegerMessage(std::string_view text);

}  // namespace platform
