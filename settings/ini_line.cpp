#include "settings/ini_line.h"

#include "platform/ascii.h"

namespace settings {
namespace {

using platform::IsAsciiBlank;
using platform::TrimBlanks;

bool IsQuote(char c) { return c == '"' || c == '\''; }

bool IsQuotedPair(std::string_view text) {
    return text.size() >= 2 && IsQuote(text.front()) && text.back() == text.front();
}

TIniLine SectionLine(std::string_view trimmed) {
    const std::size_t close = trimmed.find(']');
    if (close == std::string_view::npos) return {};
    return {TIniLineKind::Section, TrimBlanks(trimmed.substr(1, close - 1)), 0};
}

TIniLine KeyLine(std::string_view line) {
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) return {};
    const std::string_view key = TrimBlanks(line.substr(0, equals));
    if (key.empty()) return {};
    std::size_t valueStart = equals + 1;
    while (valueStart < line.size() && IsAsciiBlank(line[valueStart])) ++valueStart;
    return {TIniLineKind::Key, key, valueStart};
}

}  // namespace

TIniLine ClassifyIniLine(std::string_view line) {
    const std::string_view trimmed = TrimBlanks(line);
    if (trimmed.empty() || trimmed.front() == ';' || trimmed.front() == '#') return {};
    if (trimmed.front() == '[') return SectionLine(trimmed);
    return KeyLine(line);
}

std::string_view IniValueText(std::string_view line, const TIniLine& keyLine) {
    std::string_view value = TrimBlanks(line.substr(keyLine.valueStart));
    if (IsQuotedPair(value)) value = value.substr(1, value.size() - 2);
    return value;
}

std::string FormatIniValue(std::string_view value) {
    const bool needsQuotes = !value.empty() && (IsAsciiBlank(value.front()) ||
                                                IsAsciiBlank(value.back()) || IsQuotedPair(value));
    if (!needsQuotes) return std::string(value);
    return '"' + std::string(value) + '"';
}

bool SameIniName(std::string_view a, std::string_view b) {
    return platform::EqualsIgnoringAsciiCase(a, b);
}

bool IsBlankIniLine(std::string_view line) { return TrimBlanks(line).empty(); }

}  // namespace settings
