#include "settings/settings_path.h"

#include <sys/stat.h>

#include <string_view>
#include <system_error>

#include "platform/app_error.h"

namespace fs = std::filesystem;

namespace settings {
namespace {

constexpr const char* kRunningExecutable = "/proc/self/exe";

// What the system adds to the running executable's name once its file is gone,
// as after an upgrade that replaced it while the program runs.
constexpr std::string_view kGoneMark = " (deleted)";

bool IsRunningExecutable(const std::string& path) {
    struct stat running {};
    struct stat named {};
    return ::stat(kRunningExecutable, &running) == 0 && ::stat(path.c_str(), &named) == 0 &&
           running.st_dev == named.st_dev && running.st_ino == named.st_ino;
}

// The name the executable was started under, also when its file has since been
// replaced or removed. A file whose name really ends in the mark is the running
// one, which tells it apart from a name the system marked.
std::string ExecutableName(std::string reported) {
    if (!reported.ends_with(kGoneMark) || IsRunningExecutable(reported)) return reported;
    reported.resize(reported.size() - kGoneMark.size());
    return reported;
}

}  // namespace

std::string SettingsPathFor(const fs::path& executable) {
    fs::path settings = executable;
    settings.replace_extension(".ini");
    return settings.string();
}

std::string SettingsFilePath() {
    std::error_code error;
    const fs::path executable = fs::read_symlink(kRunningExecutable, error);
    if (error) throw TAppError("Unable to find the program's own file: " + error.message());
    return SettingsPathFor(ExecutableName(executable.string()));
}

}  // namespace settings
