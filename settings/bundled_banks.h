#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// The practice banks that come with the program, as the chooser offers them.
namespace settings {

struct TBundledBank {
    std::string Folder;
    std::string Label;  // "Full-oefenbank (300 vragen)"

    bool operator==(const TBundledBank&) const = default;
};

// Where the banks may be, given any file in the executable's folder: an
// installation's share/tarvelo/{novice,full} beside its bin folder, and a
// build tree's demo/exam and demo/full/exam beside the executable's folder.
std::vector<std::filesystem::path> BundledBankCandidates(
    const std::filesystem::path& besideExecutable);

// The candidates that hold an answer key, each with its label: the pack's
// name from examen.ini and its number of questions from the key's header.
std::vector<TBundledBank> FindBundledBanks(const std::filesystem::path& besideExecutable);

// The recent folders less those that are one of `banks` (the same folder,
// by whatever path): a bank is offered once, by its name, never by its path.
std::vector<std::string> RecentWithoutBanks(const std::vector<std::string>& recent,
                                            const std::vector<TBundledBank>& banks);

// "Naam (N vragen)"; without a name "Demo-examen (meegeleverd)" as before names, without a
// count the name alone.
std::string BankLabel(const std::optional<std::string>& name, std::optional<int> questionCount);

// The number of questions a key file written by tarvelo-pack states in its
// header ("- 300 vragen"); nothing for a key without that line.
std::optional<int> StatedQuestionCount(const std::filesystem::path& keyFile);

}  // namespace settings
