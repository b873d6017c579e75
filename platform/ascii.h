#pragma once

#include <string>
#include <string_view>

namespace platform {

// Letter case and blanks in the ASCII range only. The exam's files are 8-bit
// text in no fixed code page, so every byte above 127 stays as it is and
// compares only with itself.

constexpr char AsciiUpper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

constexpr char AsciiLower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string AsciiLowerCase(std::string_view text);

// A blank is a space or a tab.
constexpr bool IsAsciiBlank(char c) { return c == ' ' || c == '\t'; }

// `text` without its leading and trailing blanks.
std::string_view TrimBlanks(std::string_view text);

bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b);

bool StartsWithIgnoringAsciiCase(std::string_view text, std::string_view prefix);

}  // namespace platform
