#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The value forms of the settings file. A value is what the INI reader gives
// for a key (already without blanks and quotes around it), or nothing when the
// key is missing.
namespace settings {

// Decimal or hexadecimal ("$", "x", "X", "0x", "0X"), optionally signed, 32
// bits; an empty value or anything after the digits gives `fallback`.
std::int32_t ReadInteger(const std::optional<std::string>& value, std::int32_t fallback);

// Any integer other than 0 is true; anything that is no integer gives `fallback`.
bool ReadBool(const std::optional<std::string>& value, bool fallback);

std::string ReadText(const std::optional<std::string>& value, std::string_view fallback);

// Plain decimal.
std::string IntegerValue(std::int32_t number);

// "1" or "0".
std::string BoolValue(bool flag);

}  // namespace settings
