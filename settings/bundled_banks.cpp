#include "settings/bundled_banks.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "exam/exam_folder_names.h"
#include "platform/ascii.h"
#include "platform/whole_file.h"
#include "settings/exam_parameters.h"

namespace fs = std::filesystem;

namespace settings {

namespace {

// The key's header is its first few lines, within its first few kilobytes;
// reading on would only cost time and memory.
constexpr int kHeaderLinesRead = 5;
constexpr std::size_t kHeaderBytes = 4096;

std::optional<int> CountIn(std::string_view line) {
    constexpr std::string_view kSuffix = " vragen";
    if (line.size() < 3 || line.compare(0, 2, "- ") != 0) return std::nullopt;
    std::string_view rest = line;
    rest.remove_prefix(2);
    if (!rest.empty() && rest.back() == '\r') rest.remove_suffix(1);
    if (!rest.ends_with(kSuffix)) return std::nullopt;
    rest.remove_suffix(kSuffix.size());
    int count = 0;
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), count);
    if (error != std::errc() || end != rest.data() + rest.size() || count <= 0) return std::nullopt;
    return count;
}

// The bank's own key, in any letter case, a regular file (or a link to one);
// empty when the folder has none or can't be listed.
fs::path KeyFileIn(const fs::path& folder) {
    std::error_code error;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        std::error_code statusError;
        if (platform::EqualsIgnoringAsciiCase(entry->path().filename().string(),
                                              kAnswerKeyFileName) &&
            entry->is_regular_file(statusError))
            return entry->path();
    }
    return {};
}

}  // namespace

std::vector<fs::path> BundledBankCandidates(const fs::path& besideExecutable) {
    const fs::path folder = besideExecutable.parent_path();
    const fs::path share = folder / ".." / "share" / "tarvelo";
    const fs::path buildTree = folder / ".." / "demo";
    return {(share / "novice").lexically_normal(), (share / "full").lexically_normal(),
            (buildTree / "exam").lexically_normal(),
            (buildTree / "full" / "exam").lexically_normal()};
}

std::vector<TBundledBank> FindBundledBanks(const fs::path& besideExecutable) {
    std::vector<TBundledBank> banks;
    for (const fs::path& folder : BundledBankCandidates(besideExecutable)) {
        const fs::path key = KeyFileIn(folder);
        if (key.empty()) continue;
        const std::optional<int> count = StatedQuestionCount(key);
        const std::optional<TExamParameters> parameters = ReadExamParameters(folder.string());
        banks.push_back(
            {folder.string(), BankLabel(parameters ? parameters->Naam : std::nullopt, count)});
    }
    return banks;
}

std::vector<std::string> RecentWithoutBanks(const std::vector<std::string>& recent,
                                            const std::vector<TBundledBank>& banks) {
    std::vector<std::string> kept;
    for (const std::string& folder : recent) {
        const bool isBank = std::any_of(banks.begin(), banks.end(), [&](const TBundledBank& bank) {
            std::error_code error;
            return folder == bank.Folder || fs::equivalent(folder, bank.Folder, error);
        });
        if (!isBank) kept.push_back(folder);
    }
    return kept;
}

std::string BankLabel(const std::optional<std::string>& name, std::optional<int> questionCount) {
    std::string label = name && !name->empty() ? *name : "Demo-examen (meegeleverd)";
    if (name && !name->empty() && questionCount)
        label += " (" + std::to_string(*questionCount) + " vragen)";
    return label;
}

// Read as the other readers do: a regular file only, without waiting, and no
// more than the header's bytes. A line cut off by that bound is no line.
std::optional<int> StatedQuestionCount(const fs::path& keyFile) {
    const platform::TFileRead head = platform::ReadFileStart(keyFile.string(), kHeaderBytes);
    if (head.status != platform::TFileReadStatus::Read) return std::nullopt;
    std::string_view rest = head.contents;
    const bool whole = head.contents.size() < kHeaderBytes;
    for (int i = 0; i < kHeaderLinesRead && !rest.empty(); ++i) {
        const std::size_t end = rest.find('\n');
        if (end == std::string_view::npos && !whole) return std::nullopt;
        if (const std::optional<int> count = CountIn(rest.substr(0, end))) return count;
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 1);
    }
    return std::nullopt;
}

}  // namespace settings
