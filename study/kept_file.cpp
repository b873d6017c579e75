#include "study/kept_file.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <system_error>

#include "study/progress_file.h"

namespace {

// The text when the file is there, is a regular file no larger than `limit`
// and reads whole; otherwise nothing, with `missing` telling whether it
// simply wasn't there.
bool ReadBounded(const std::string& path, std::size_t limit, std::string& text, bool& missing) {
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    missing = !std::filesystem::exists(status);
    if (missing) return false;
    if (!std::filesystem::is_regular_file(status)) return false;
    const auto size = std::filesystem::file_size(path, error);
    if (error || size > limit) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    text.resize(static_cast<std::size_t>(size));
    in.read(text.data(), static_cast<std::streamsize>(size));
    return static_cast<std::size_t>(in.gcount()) == size;
}

// The first of "<path>.beschadigd", "-2" … "-999" that names nothing (not even
// a dangling link); none when every one is taken, as a rename would then
// overwrite what an earlier run set aside.
std::optional<std::string> FreeName(const std::string& path) {
    constexpr int kMostSetAside = 999;
    for (int n = 1; n <= kMostSetAside; ++n) {
        const std::string name = path + ".beschadigd" + (n == 1 ? "" : "-" + std::to_string(n));
        std::error_code error;
        const auto type = std::filesystem::symlink_status(name, error).type();
        if (type == std::filesystem::file_type::not_found) return name;
    }
    return std::nullopt;
}

}  // namespace

TKeptRead ReadKeptFile(const std::string& path, std::size_t limit, std::string_view what,
                       const std::function<bool(std::string_view text)>& parse) {
    std::string text;
    bool missing = false;
    if (ReadBounded(path, limit, text, missing) && parse(text)) return {TKeptStatus::Read, {}};
    if (missing) return {TKeptStatus::Missing, {}};
    const std::optional<std::string> aside = FreeName(path);
    std::error_code error;
    if (aside) std::filesystem::rename(path, *aside, error);
    if (!aside || error) {
        return {TKeptStatus::Stuck, "Het bestand met " + std::string(what) + " (" + path +
                                        ") is beschadigd en kon niet opzij worden gezet. "
                                        "Het wordt deze keer niet bijgewerkt."};
    }
    return {TKeptStatus::SetAside, "Het bestand met " + std::string(what) +
                                       " was beschadigd en is bewaard als " + *aside +
                                       ". Tarvelo begint dit opnieuw."};
}

std::string KeptFileName(std::string_view prefix, std::string_view examFolder) {
    const std::string progress = ProgressFileName(examFolder);
    const std::size_t dash = progress.find('-');
    return std::string(prefix) + progress.substr(dash);
}

bool WriteKeptFile(
    const std::string& path, bool stuck,
    const std::function<bool(const std::string& path, std::string_view contents)>& writer,
    std::string_view contents) {
    return !stuck && writer(path, contents);
}

bool RemoveKeptFile(const std::string& path, bool& stuck) {
    std::error_code error;
    std::filesystem::remove(path, error);
    if (!error) stuck = false;
    return !error;
}

bool ForEachKeptRecord(std::string_view text, std::string_view header, std::string_view examFolder,
                       const std::function<bool(std::string_view line)>& record) {
    int line = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view current = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        ++line;
        const bool fits = line == 1   ? current == header
                          : line == 2 ? NamesExamFolder(current, examFolder)
                                      : record(current);
        if (!fits) return false;
    }
    return line >= 2;
}
