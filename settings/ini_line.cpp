#include "settings/ini_line.h"

#include <algorithm>

namespace settings {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsQuote(char c) { return c == '"' || c == '\''; }

char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

bool IsQuotedPair(std::string_view text) {
    return text.size() >= 2 && IsQuote(text.front()) && text.back() == text.front();
}

IniLine SectionLine(std::string_view trimmed) {
    const std::size_t close = trimmed.find(']');
    if (close == std::string_view::npos) return {};
    return {IniLineKind::Section, Trim(trimmed.substr(1, close - 1)), 0};
}

IniLine KeyLine(std::string_view line) {
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) return {};
    const std::string_view key = Trim(line.substr(0, equals));
    if (key.empty()) return {};
    std::size_t valueStart = equals + 1;
    while (valueStart < line.size() && IsBlank(line[valueStart])) ++valueStart;
    return {IniLineKind::Key, key, valueStart};
}

}  // namespace

IniLine ClassifyIniLine(std::string_view line) {
    const std::string_view trimmed = Trim(line);
    if (trimmed.empty() || trimmed.front() == ';' || trimmed.front() == '#') return {};
    if (trimmed.front() == '[') return SectionLine(trimmed);
    return KeyLine(line);
}

std::string_view IniValueText(std::string_view line, const IniLine& keyLine) {
    std::string_view value = Trim(line.substr(keyLine.valueStart));
    if (IsQuotedPair(value)) value = value.substr(1, value.size() - 2);
    return value;
}

std::string FormatIniValue(std::string_view value) {
    const bool needsQuotes =
        !value.empty() && (IsBlank(value.front()) || IsBlank(value.back()) || IsQuotedPair(value));
    if (!needsQuotes) return std::string(value);
    return '"' + std::string(value) + '"';
}

bool SameIniName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return AsciiLower(x) == AsciiLower(y);
           });
}

bool IsBlankIniLine(std::string_view line) { return Trim(line).empty(); }

}  // namespace settings
