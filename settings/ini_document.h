#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace settings {

// An INI file held as its text, so that writing a value changes only that
// value's line and keeps everything else (other sections and keys, comments,
// blank lines, their order) as it was.
//
// A section name may occur more than once; its lines together form that
// section. When a key occurs more than once, the first occurrence in the file
// is the one read and the one replaced.
//
// The text is kept as read and the changes beside it. Parsing goes over the
// text once and notes where its section lines are; a read or write of several
// keys then goes over the lines of that section only. So a large file costs
// little more than its own size in memory, and reading its own size once.
class TIniDocument {
  public:
    // A reader gets at most this many characters of a value.
    static constexpr std::size_t kMaxValueLength = 2047;

    struct TKeyValue {
        std::string_view Key;
        std::string_view Value;
    };

    // Lines end at LF or CR LF. A UTF-8 byte-order mark at the start is no
    // part of the first line.
    static TIniDocument Parse(std::string text);

    // Every line ends with CR LF; a byte-order mark that was read comes first.
    std::string Serialise() const;
    // The same text, handed to `put` piece by piece. Stops and returns false as
    // soon as `put` does.
    bool Serialise(const std::function<bool(std::string_view piece)>& put) const;

    std::optional<std::string> ReadString(std::string_view section, std::string_view key) const;
    // The values of `keys`, in their order.
    std::vector<std::optional<std::string>> ReadStrings(
        std::string_view section, std::span<const std::string_view> keys) const;

    // Replaces the value of an existing key where it stands, keeping the key's
    // spelling; adds a missing key after the last key of its section and a
    // missing section at the end. Returns false, changing nothing, for a value
    // that can't be held on one line.
    [[nodiscard]] bool WriteString(std::string_view section, std::string_view key,
                                   std::string_view value);
    // As WriteString for each value in turn; changes nothing when one of the
    // values can't be written.
    [[nodiscard]] bool WriteStrings(std::string_view section, std::span<const TKeyValue> values);

  private:
    // Where a line is: in the text as read (`added` false, `offset` where the
    // line starts), or the `index`th of the lines added before the line of
    // the text that starts at `offset` (the text's size for the end).
    struct TLineRef {
        bool added = false;
        std::size_t offset = 0;
        std::size_t index = 0;
    };

    struct TKeyPlace {
        std::optional<TLineRef> keyLine;
        std::size_t valueStart = 0;
    };

    struct TSectionScan {
        std::vector<TKeyPlace> keys;
        // Where a missing key goes: after the last key of the section's first
        // occurrence, or after its section line when it has no keys.
        std::optional<TLineRef> insertAfter;
        bool lastLineBlank = true;
    };

    template <typename Visit>
    void ForEachLine(Visit visit) const;
    template <typename Visit>
    void ForEachLineBetween(std::size_t from, std::size_t to, Visit& visit) const;
    template <typename Visit>
    void VisitAdded(std::size_t offset, Visit& visit) const;
    template <typename Visit>
    void ForEachSectionLine(std::string_view section, Visit& visit) const;
    bool LastLineBlank() const;
    std::size_t LastLineStart() const;
    void IndexLines();
    bool SerialiseAsIs(const std::function<bool(std::string_view piece)>& put) const;
    bool SerialiseLineByLine(const std::function<bool(std::string_view piece)>& put) const;
    TSectionScan ScanSection(std::string_view section,
                             std::span<const std::string_view> keys) const;
    std::string_view LineAt(const TLineRef& ref) const;
    void ReplaceLine(const TLineRef& ref, std::string line);
    TLineRef InsertAfter(const TLineRef& ref, std::string line);
    TLineRef AddSection(std::string_view section, std::string keyLine, bool lastLineBlank);

    bool byteOrderMark_ = false;
    std::string text_;
    // Where the text's section lines start, in order. Changes never add one
    // inside the text (a new section goes at the end), so it stays true. A
    // deque grows without the copy a vector makes, which would double its
    // peak for a file of little else.
    std::deque<std::size_t> sectionLines_;
    // Every line of the text ends in CR LF (the last one may have no end):
    // the unchanged text between two changes is then written as it stands.
    bool allCrLf_ = true;
    std::map<std::size_t, std::string> replaced_;
    std::map<std::size_t, std::vector<std::string>> added_;
};

}  // namespace settings
