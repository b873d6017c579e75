#include "settings/recent_exams.h"

#include <algorithm>
#include <cctype>
#include <system_error>

#include "platform/whole_file.h"

namespace fs = std::filesystem;

namespace settings {
namespace {

constexpr std::string_view kKeyFileName = "antwoorden.txt";

bool IsKeyFileName(const std::string& name) {
    return name.size() == kKeyFileName.size() &&
           std::equal(name.begin(), name.end(), kKeyFileName.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == b;
           });
}

bool HoldsKeyFileItself(const fs::path& folder) {
    std::error_code error;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        if (IsKeyFileName(entry->path().filename().string()) && entry->is_regular_file(error))
            return true;
    }
    return false;
}

}  // namespace

std::vector<std::string> ReadRecentExams(const std::string& listFile) {
    const platform::TFileRead file = platform::ReadWholeFile(listFile);
    std::vector<std::string> folders;
    if (file.status != platform::TFileReadStatus::Read) return folders;
    std::size_t start = 0;
    while (start < file.contents.size() && folders.size() < kMaxRecentExams) {
        std::size_t end = file.contents.find('\n', start);
        if (end == std::string::npos) end = file.contents.size();
        std::string line = file.contents.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty() && std::find(folders.begin(), folders.end(), line) == folders.end())
            folders.push_back(line);
        start = end + 1;
    }
    return folders;
}

bool FitsTheList(const std::string& folder) {
    return !folder.empty() && folder.find('\n') == std::string::npos && folder.back() != '\r';
}

bool RememberExam(const std::string& listFile, const std::string& folder) {
    if (!FitsTheList(folder)) return false;
    std::vector<std::string> folders = ReadRecentExams(listFile);
    std::erase(folders, folder);
    folders.insert(folders.begin(), folder);
    if (folders.size() > kMaxRecentExams) folders.resize(kMaxRecentExams);
    std::string contents;
    for (const std::string& each : folders) contents += each + "\n";
    std::error_code error;
    const fs::path parent = fs::path(listFile).parent_path();
    if (!parent.empty()) fs::create_directories(parent, error);
    return platform::ReplaceFileContents(listFile, contents);
}

bool HoldsAnswerKey(const fs::path& folder) {
    if (HoldsKeyFileItself(folder)) return true;
    const fs::path parent = (folder / "..").lexically_normal();
    return HoldsKeyFileItself(parent);
}

std::vector<std::string> UsableRecentExams(const std::string& listFile) {
    std::vector<std::string> usable;
    for (const std::string& folder : ReadRecentExams(listFile))
        if (HoldsAnswerKey(folder)) usable.push_back(folder);
    return usable;
}

}  // namespace settings
