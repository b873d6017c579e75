#pragma once

#include <filesystem>
#include <string>

namespace settings {

// The settings file of the executable at `executable`: the same path with the
// extension replaced by ".ini", or ".ini" added when it has none.
std::string SettingsPathFor(const std::filesystem::path& executable);

// The settings file of the running executable, whose path comes from the
// operating system rather than the command line: the name it was started
// under, also once an upgrade has replaced or removed its file. Raises
// TAppError when the system can't tell.
std::string SettingsFilePath();

}  // namespace settings
