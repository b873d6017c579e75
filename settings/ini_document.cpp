#include "settings/ini_document.h"

#include <utility>

#include "settings/ini_line.h"

namespace settings {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

IniDocument IniDocument::Parse(std::string_view text) {
    IniDocument document;
    document.byteOrderMark_ = text.starts_with(kByteOrderMark);
    if (document.byteOrderMark_) text.remove_prefix(kByteOrderMark.size());
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        document.lines_.emplace_back(line);
        start = end + 1;
    }
    return document;
}

std::string IniDocument::Serialise() const {
    std::string text(byteOrderMark_ ? kByteOrderMark : "");
    for (const std::string& line : lines_) text += line + "\r\n";
    return text;
}

std::optional<std::string> IniDocument::ReadString(std::string_view section,
                                                   std::string_view key) const {
    const KeyPlace place = FindKey(section, key);
    if (!place.keyLine) return std::nullopt;
    const std::string& line = lines_[*place.keyLine];
    const std::string_view value = IniValueText(line, ClassifyIniLine(line));
    return std::string(value.substr(0, kMaxValueLength));
}

bool IniDocument::WriteString(std::string_view section, std::string_view key,
                              std::string_view value) {
    if (value.find('\n') != std::string_view::npos) return false;
    const std::string formatted = FormatIniValue(value);
    const KeyPlace place = FindKey(section, key);
    if (place.keyLine) {
        std::string& line = lines_[*place.keyLine];
        line = line.substr(0, place.valueStart) + formatted;
    } else if (place.insertAt) {
        const auto at = lines_.begin() + static_cast<std::ptrdiff_t>(*place.insertAt);
        lines_.insert(at, std::string(key) + '=' + formatted);
    } else {
        AddSection(section, std::string(key) + '=' + formatted);
    }
    return true;
}

IniDocument::KeyPlace IniDocument::FindKey(std::string_view section, std::string_view key) const {
    KeyPlace place;
    bool inSection = false;
    bool inFirstOccurrence = false;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const IniLine line = ClassifyIniLine(lines_[i]);
        if (line.kind == IniLineKind::Section) {
            inSection = SameIniName(line.name, section);
            inFirstOccurrence = inSection && !place.insertAt;
            if (inFirstOccurrence) place.insertAt = i + 1;
            continue;
        }
        if (!inSection || line.kind != IniLineKind::Key) continue;
        if (inFirstOccurrence) place.insertAt = i + 1;
        if (SameIniName(line.name, key)) {
            place.keyLine = i;
            place.valueStart = line.valueStart;
            return place;
        }
    }
    return place;
}

void IniDocument::AddSection(std::string_view section, std::string keyLine) {
    if (!lines_.empty() && !IsBlankIniLine(lines_.back())) lines_.emplace_back();
    lines_.push_back('[' + std::string(section) + ']');
    lines_.push_back(std::move(keyLine));
}

}  // namespace settings
