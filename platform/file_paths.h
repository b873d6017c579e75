#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The exam data use Windows-style relative paths (".\vraag0001.bmp",
// "..\antwoorden.txt"); these helpers turn them into native paths only where
// the file system is touched.
std::string ToNativePath(std::string_view windowsPath);

// The native path of the regular file that `windowsPath` names. The data were
// made for a file system that ignores case, so when no file has the exact
// name, a file in the same directory whose name differs only in letter case
// counts as that file (the first such name in byte order).
std::optional<std::string> FindFile(std::string_view windowsPath);

bool FileExists(std::string_view windowsPath);

}  // namespace platform
