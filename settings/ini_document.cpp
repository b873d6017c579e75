#include "settings/ini_document.h"

#include <algorithm>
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

// Only a line whose first non-blank is "[" can be a section line.
bool MayBeSectionLine(std::string_view line) {
    std::size_t first = 0;
    while (first < line.size() && IsAsciiBlank(line[first])) ++first;
    return first < line.size() && line[first] == '[';
}

}  // namespace

// Two passes over the text, each at memory speed rather than line by line (a
// settings file of many short lines was scanned at 80 MB/s): whether every
// line end is CR LF, counted without a branch; then where the section lines
// are, looking only at lines that hold a "[" after nothing but blanks.
void TIniDocument::IndexLines() {
    const std::string_view text = text_;
    std::size_t bareLineFeeds = text.starts_with('\n') ? 1 : 0;
    for (std::size_t i = 1; i < text.size(); ++i)
        bareLineFeeds += static_cast<std::size_t>((text[i] == '\n') & (text[i - 1] != '\r'));
    allCrLf_ = bareLineFeeds == 0;

    for (std::size_t from = 0; from < text.size();) {
        const std::size_t bracket = text.find('[', from);
        if (bracket == std::string_view::npos) break;
        // Walking back over blanks only: each blank is passed at most once,
        // since the walk stops at the "[" or other character before it.
        std::size_t start = bracket;
        while (start > 0 && IsAsciiBlank(text[start - 1])) --start;
        if (start > 0 && text[start - 1] != '\n') {
            from = bracket + 1;
            continue;
        }
        const auto [end, next] = LineEnd(text, start);
        if (ClassifyIniLine(text.substr(start, end - start)).kind == TIniLineKind::Section)
            sectionLines_.push_back(start);
        from = next;
    }
}

TIniDocument TIniDocument::Parse(std::string text) {
    TIniDocument document;
    document.byteOrderMark_ = text.starts_with(kByteOrderMark);
    if (document.byteOrderMark_) text.erase(0, kByteOrderMark.size());
    document.text_ = std::move(text);
    document.IndexLines();
    return document;
}

// Calls visit(line, ref) for every line in order: the text's lines, each
// after the lines added before it, then the lines added at the end.
template <typename Visit>
void TIniDocument::ForEachLine(Visit visit) const {
    ForEachLineBetween(0, text_.size(), visit);
    VisitAdded(text_.size(), visit);
}

// The text's lines that start from `from` up to `to`, each after the lines
// added before it; `from` and `to` are where lines start (or the text's end).
template <typename Visit>
void TIniDocument::ForEachLineBetween(std::size_t from, std::size_t to, Visit& visit) const {
    const std::string_view text = text_;
    auto replaced = replaced_.lower_bound(from);
    for (std::size_t start = from; start < to;) {
        VisitAdded(start, visit);
        const auto [end, next] = LineEnd(text, start);
        if (replaced != replaced_.end() && replaced->first == start) {
            visit(std::string_view(replaced->second), TLineRef{false, start, 0});
            ++replaced;
        } else {
            visit(text.substr(start, end - start), TLineRef{false, start, 0});
        }
        start = next;
    }
}

template <typename Visit>
void TIniDocument::VisitAdded(std::size_t offset, Visit& visit) const {
    if (added_.empty()) return;
    const auto added = added_.find(offset);
    if (added == added_.end()) return;
    for (std::size_t i = 0; i < added->second.size(); ++i)
        visit(std::string_view(added->second[i]), TLineRef{true, offset, i});
}

// The lines ForEachLine would give from each of the text's section lines named
// `section` up to the next section line of the text (the lines added just
// before that one belong here), then the lines added at the end, which may
// hold sections of their own. Lines of other sections are never looked at;
// `visit` sees the section line of each skipped one.
template <typename Visit>
void TIniDocument::ForEachSectionLine(std::string_view section, Visit& visit) const {
    const std::string_view text = text_;
    for (std::size_t i = 0; i < sectionLines_.size(); ++i) {
        const std::size_t start = sectionLines_[i];
        const auto [end, next] = LineEnd(text, start);
        const std::string_view line = text.substr(start, end - start);
        visit(line, TLineRef{false, start, 0});
        if (!SameIniName(ClassifyIniLine(line).name, section)) continue;
        const std::size_t to = i + 1 < sectionLines_.size() ? sectionLines_[i + 1] : text.size();
        ForEachLineBetween(next, to, visit);
        if (to < text.size()) VisitAdded(to, visit);
    }
    VisitAdded(text.size(), visit);
}

bool TIniDocument::LastLineBlank() const {
    if (const auto end = added_.find(text_.size()); end != added_.end() && !end->second.empty())
        return IsBlankIniLine(end->second.back());
    if (text_.empty()) return true;
    return IsBlankIniLine(LineAt({false, LastLineStart(), 0}));
}

// The last line starts after the line end before the text's last character.
std::size_t TIniDocument::LastLineStart() const {
    const std::size_t before =
        text_.size() >= 2 ? text_.rfind('\n', text_.size() - 2) : std::string::npos;
    return before == std::string::npos ? 0 : before + 1;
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
    return allCrLf_ ? SerialiseAsIs(put) : SerialiseLineByLine(put);
}

// The text as it stands from one change to the next: the lines added before a
// line of the text, a replaced line in place of its own. Only the last line
// may lack its CR LF.
bool TIniDocument::SerialiseAsIs(const std::function<bool(std::string_view piece)>& put) const {
    const std::string_view text = text_;
    std::size_t from = 0;
    const auto putTextUpTo = [&](std::size_t to) {
        if (to == from) return true;
        if (to < text.size() || text.ends_with('\n')) return put(text.substr(from, to - from));
        const std::size_t end = LineEnd(text, LastLineStart()).first;
        return put(text.substr(from, end - from)) && put("\r\n");
    };
    auto added = added_.begin();
    auto replaced = replaced_.begin();
    while (added != added_.end() || replaced != replaced_.end()) {
        const std::size_t at =
            std::min(added == added_.end() ? text.size() : added->first,
                     replaced == replaced_.end() ? text.size() : replaced->first);
        if (!putTextUpTo(at)) return false;
        from = at;
        if (added != added_.end() && added->first == at) {
            for (const std::string& line : added->second)
                if (!put(line) || !put("\r\n")) return false;
            ++added;
        }
        if (replaced != replaced_.end() && replaced->first == at) {
            if (!put(replaced->second) || !put("\r\n")) return false;
            from = LineEnd(text, at).second;
            ++replaced;
        }
    }
    return putTextUpTo(text.size());
}

bool TIniDocument::SerialiseLineByLine(
    const std::function<bool(std::string_view piece)>& put) const {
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
    auto visit = [&](std::string_view text, const TLineRef& ref) {
        // Outside the section only a section line matters.
        if (!inSection && !MayBeSectionLine(text)) return;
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
    };
    ForEachSectionLine(section, visit);
    scan.lastLineBlank = LastLineBlank();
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
