#include "settings/ini_document.h"

#include <utility>

#include "platform/ascii.h"
#include "settings/ini_line.h"

namespace settings {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

using platform::IsAsciiBlank;

// Where the line starting at `start` ends (before its CR LF or LF) and where
// the next one starts.
std::pair<std::size_t, std::size_t> LineEnd(std::string_view text, std::size_t start) {
    const std::size_t newline = text.find('\n', start);
    const std::size_t next = newline == std::string_view::npos ? text.size() : newline + 1;
    std::size_t end = newline == std::string_view::npos ? text.size() : newline;
    if (end > start && text[end - 1] == '\r') --end;
    return {end, next};
}

}  // namespace

TIniDocument TIniDocument::Parse(std::string text) {
    TIniDocument document;
    document.byteOrderMark_ = text.starts_with(kByteOrderMark);
    if (document.byteOrderMark_) text.erase(0, kByteOrderMark.size());
    document.text_ = std::move(text);
    return document;
}

// Calls visit(line, ref) for every line in order: the text's lines, each
// after the lines added before it, then the lines added at the end.
template <typename Visit>
void TIniDocument::ForEachLine(Visit visit) const {
    const std::string_view text = text_;
    auto added = added_.begin();
    auto replaced = replaced_.begin();
    const auto visitAdded = [&](std::size_t offset) {
        if (added == added_.end() || added->first != offset) return;
        for (std::size_t i = 0; i < added->second.size(); ++i)
            visit(std::string_view(added->second[i]), TLineRef{true, offset, i});
        ++added;
    };
    std::size_t start = 0;
    while (start < text.size()) {
        visitAdded(start);
        const auto [end, next] = LineEnd(text, start);
        if (replaced != replaced_.end() && replaced->first == start) {
            visit(std::string_view(replaced->second), TLineRef{false, start, 0});
            ++replaced;
        } else {
            visit(text.substr(start, end - start), TLineRef{false, start, 0});
        }
        start = next;
    }
    visitAdded(text.size());
}

std::string TIniDocument::Serialise() const {
    std::string text;
    text.reserve(text_.size() + text_.size() / 8 + 64);
    Serialise([&](std::string_view piece) {
        text += piece;
        return true;
    });
    return text;
}

bool TIniDocument::Serialise(const std::function<bool(std::string_view piece)>& put) const {
    if (byteOrderMark_ && !put(kByteOrderMark)) return false;
    const std::string_view text = text_;
    bool ok = true;
    // Lines of the text that are unchanged and already end in CR LF go out
    // together, as one piece of the text.
    std::size_t runStart = 0;
    std::size_t runEnd = 0;
    const auto putRun = [&] {
        if (runEnd > runStart) ok = ok && put(text.substr(runStart, runEnd - runStart));
        runStart = runEnd = 0;
    };
    ForEachLine([&](std::string_view line, const TLineRef& ref) {
        const bool unchanged = !ref.added && line.data() == text.data() + ref.offset;
        const std::size_t end = ref.offset + line.size();
        if (unchanged && text.substr(end, 2) == "\r\n") {
            if (runEnd != ref.offset) {
                putRun();
                runStart = ref.offset;
            }
            runEnd = end + 2;
            return;
        }
        putRun();
        ok = ok && put(line) && put("\r\n");
    });
    putRun();
    return ok;
}

TIniDocument::TSectionScan TIniDocument::ScanSection(std::string_view section,
                                                   std::span<const std::string_view> keys) const {
    TSectionScan scan;
    scan.keys.resize(keys.size());
    std::size_t found = 0;
    bool inSection = false;
    bool inFirstOccurrence = false;
    bool anyLine = false;
    ForEachLine([&](std::string_view text, const TLineRef& ref) {
        anyLine = true;
        std::size_t first = 0;
        while (first < text.size() && IsAsciiBlank(text[first])) ++first;
        scan.lastLineBlank = first == text.size();
        // Outside the section only a section line matters.
        if (!inSection && (first == text.size() || text[first] != '[')) return;
        const TIniLine line = ClassifyIniLine(text);
        if (line.kind == TIniLineKind::Section) {
            inSection = SameIniName(line.name, section);
            inFirstOccurrence = inSection && !scan.insertAfter;
            if (inFirstOccurrence) scan.insertAfter = ref;
            return;
        }
        if (line.kind != TIniLineKind::Key) return;
        if (inFirstOccurrence) scan.insertAfter = ref;
        if (found == keys.size()) return;
        for (std::size_t i = 0; i < keys.size(); ++i) {
            if (scan.keys[i].keyLine || !SameIniName(line.name, keys[i])) continue;
            scan.keys[i] = {ref, line.valueStart};
            ++found;
        }
    });
    if (!anyLine) scan.lastLineBlank = true;
    return scan;
}

std::string_view TIniDocument::LineAt(const TLineRef& ref) const {
    if (ref.added) return added_.at(ref.offset)[ref.index];
    if (const auto replaced = replaced_.find(ref.offset); replaced != replaced_.end())
        return replaced->second;
    const auto [end, next] = LineEnd(text_, ref.offset);
    return std::string_view(text_).substr(ref.offset, end - ref.offset);
}

void TIniDocument::ReplaceLine(const TLineRef& ref, std::string line) {
    if (ref.added)
        added_[ref.offset][ref.index] = std::move(line);
    else
        replaced_[ref.offset] = std::move(line);
}

TIniDocument::TLineRef TIniDocument::InsertAfter(const TLineRef& ref, std::string line) {
    if (ref.added) {
        std::vector<std::string>& lines = added_[ref.offset];
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(ref.index + 1), std::move(line));
        return {true, ref.offset, ref.index + 1};
    }
    const std::size_t next = LineEnd(text_, ref.offset).second;
    std::vector<std::string>& lines = added_[next];
    lines.insert(lines.begin(), std::move(line));
    return {true, next, 0};
}

TIniDocument::TLineRef TIniDocument::AddSection(std::string_view section, std::string keyLine,
                                              bool lastLineBlank) {
    std::vector<std::string>& lines = added_[text_.size()];
    if (!lastLineBlank) lines.emplace_back();
    lines.push_back('[' + std::string(section) + ']');
    lines.push_back(std::move(keyLine));
    return {true, text_.size(), lines.size() - 1};
}

std::optional<std::string> TIniDocument::ReadString(std::string_view section,
                                                   std::string_view key) const {
    return ReadStrings(section, std::span(&key, 1)).front();
}

std::vector<std::optional<std::string>> TIniDocument::ReadStrings(
    std::string_view section, std::span<const std::string_view> keys) const {
    const TSectionScan scan = ScanSection(section, keys);
    std::vector<std::optional<std::string>> values(keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (!scan.keys[i].keyLine) continue;
        const std::string_view line = LineAt(*scan.keys[i].keyLine);
        const std::string_view value = IniValueText(line, ClassifyIniLine(line));
        values[i] = std::string(value.substr(0, kMaxValueLength));
    }
    return values;
}

bool TIniDocument::WriteString(std::string_view section, std::string_view key,
                              std::string_view value) {
    const TKeyValue one{key, value};
    return WriteStrings(section, std::span(&one, 1));
}

bool TIniDocument::WriteStrings(std::string_view section, std::span<const TKeyValue> values) {
    // One place per key: a key given twice ends with its last value, written
    // where its first would go.
    std::vector<std::string_view> keys;
    std::vector<std::string> formatted;
    for (const TKeyValue& entry : values) {
        if (entry.Value.find('\n') != std::string_view::npos) return false;
        std::size_t i = 0;
        while (i < keys.size() && !SameIniName(keys[i], entry.Key)) ++i;
        if (i == keys.size()) {
            keys.push_back(entry.Key);
            formatted.emplace_back();
        }
        formatted[i] = FormatIniValue(entry.Value);
    }
    const TSectionScan scan = ScanSection(section, keys);
    // Replacing first keeps the places found valid; adding lines may move them.
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const TKeyPlace& place = scan.keys[i];
        if (!place.keyLine) continue;
        const std::string_view line = LineAt(*place.keyLine);
        ReplaceLine(*place.keyLine, std::string(line.substr(0, place.valueStart)) + formatted[i]);
    }
    std::optional<TLineRef> insertAfter = scan.insertAfter;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (scan.keys[i].keyLine) continue;
        std::string line = std::string(keys[i]) + '=' + formatted[i];
        insertAfter = insertAfter ? InsertAfter(*insertAfter, std::move(line))
                                  : AddSection(section, std::move(line), scan.lastLineBlank);
    }
    return true;
}

}  // namespace settings
