#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace settings {

enum class TIniLineKind { Section, Key, Other };

// What one line of an INI file is. `name` is the section's name on a section
// line and the key on a key line; `valueStart` is where a key line's value
// begins, after the "=" and the blanks that follow it. Blank lines, comments
// (";" or "#" first) and lines without "=" are Other and are never keys.
struct TIniLine {
    TIniLineKind kind = TIniLineKind::Other;
    std::string_view name;
    std::size_t valueStart = 0;
};

// `line` must outlive the result, whose name points into it.
TIniLine ClassifyIniLine(std::string_view line);

// The value of a key line as a reader gets it: without the blanks around it
// and without one pair of matching double or single quotes around the rest.
std::string_view IniValueText(std::string_view line, const TIniLine& keyLine);

// How `value` is written so that reading gives back exactly `value`: quoted
// when its own blanks or quotes at the ends would otherwise be lost.
std::string FormatIniValue(std::string_view value);

// Section and key names are compared without regard to (ASCII) case.
bool SameIniName(std::string_view a, std::string_view b);

bool IsBlankIniLine(std::string_view line);

}  // namespace settings
