#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// One line of the answer key file as the loader understands it.
struct TKeyLine {
    enum class TKind {
        Skipped,  // a comment ("-" first) or an empty line
        Key,      // "number,answer"
        Invalid,  // no comma, or no whole number before it
    };
    TKind Kind = TKind::Skipped;
    std::int32_t Number = 0;  // Key: may lie outside 1..1000, which has no slot
    std::string Answer;       // Key: the character after the comma (if any), then a blank
    std::string Error;        // Invalid: "'12A' is not a valid integer value"

    bool operator==(const TKeyLine&) const = default;
};

// Parses one line's text (line ends already removed): folds it to upper case,
// skips comments and empty lines, reads the number before the first comma and
// the one character after it.
TKeyLine ParseKeyLine(std::string_view line);

// Reads the key file line by line and calls `onLine` with each line's number
// (from 1) and meaning, until the file ends or `onLine` returns false. Memory
// stays bounded however long a line is. Raises TAppError when the file can't be
// opened or read. `windowsPath` may differ from the file's name in letter case.
using KeyLineVisitor = std::function<bool(int lineNumber, const TKeyLine& line)>;
void ReadAnswerKeyFile(const std::string& windowsPath, const KeyLineVisitor& onLine);
