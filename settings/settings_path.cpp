#include "settings/settings_path.h"

#include <system_error>

#include "platform/app_error.h"

namespace fs = std::filesystem;

namespace settings {

std::string SettingsPathFor(const fs::path& executable) {
    fs::path settings = executable;
    settings.replace_extension(".ini");
    return settings.string();
}

std::string SettingsFilePath() {
    std::error_code error;
    const fs::path executable = fs::read_symlink("/proc/self/exe", error);
    if (error) throw AppError("Unable to find the program's own file: " + error.message());
    return SettingsPathFor(executable);
}

}  // namespace settings
