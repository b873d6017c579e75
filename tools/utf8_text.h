#pragma once

#include <string_view>
#include <vector>

namespace pack {

// Splits a text file's contents into lines: LF or CR LF end a line, a line end
// at the very end starts no further line, and a UTF-8 byte order mark at the
// start (some Windows editors write one) is dropped.
std::vector<std::string_view> SplitLines(std::string_view text);

// True when `text` is well-formed UTF-8 (no overlong forms, no surrogates).
bool IsValidUtf8(std::string_view text);

}  // namespace pack
