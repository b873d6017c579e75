#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace settings {

// An INI file held as its lines, so that writing a value changes only that
// value's line and keeps everything else (other sections and keys, comments,
// blank lines, their order) as it was.
//
// A section name may occur more than once; its lines together form that
// section. When a key occurs more than once, the first occurrence in the file
// is the one read and the one replaced.
class IniDocument {
  public:
    // A reader gets at most this many characters of a value.
    static constexpr std::size_t kMaxValueLength = 2047;

    // Lines end at LF or CR LF. A UTF-8 byte-order mark at the start is no
    // part of the first line.
    static IniDocument Parse(std::string_view text);
    // Every line ends with CR LF; a byte-order mark that was read comes first.
    std::string Serialise() const;

    std::optional<std::string> ReadString(std::string_view section, std::string_view key) const;

    // Replaces the value of an existing key where it stands, keeping the key's
    // spelling; adds a missing key after the last key of its section and a
    // missing section at the end. Returns false, changing nothing, for a value
    // that can't be held on one line.
    [[nodiscard]] bool WriteString(std::string_view section, std::string_view key,
                                   std::string_view value);

  private:
    struct KeyPlace {
        std::optional<std::size_t> keyLine;
        std::size_t valueStart = 0;
        // Where a missing key goes: after the last key of the section's first
        // occurrence, or after its section line when it has no keys.
        std::optional<std::size_t> insertAt;
    };

    KeyPlace FindKey(std::string_view section, std::string_view key) const;
    void AddSection(std::string_view section, std::string keyLine);

    bool byteOrderMark_ = false;
    std::vector<std::string> lines_;
};

}  // namespace settings
