#include "study/progress_file.h"

#include <cstdint>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/whole_file.h"

namespace {

constexpr std::string_view kHeader = "Tarvelo voortgang 1";
constexpr std::string_view kFolderKey = "map=";
constexpr std::string_view kHexFolderKey = "map-hex=";
constexpr char kHexDigits[] = "0123456789abcdef";

bool IsKeptMark(char mark) {
    return mark == kMarkRight || mark == kMarkWrong || mark == kMarkPassed;
}

struct TSavedMark {
    int Number = 0;
    char Key = 0;
    char Mark = 0;
};

// "<number>=<key><mark>" with a number of the table and a mark worth keeping.
bool ParseMarkLine(std::string_view line, TSavedMark& saved) {
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos || equals == 0 || equals > 4) return false;
    if (line.size() != equals + 3) return false;
    int number = 0;
    for (const char digit : line.substr(0, equals)) {
        if (digit < '0' || digit > '9') return false;
        number = number * 10 + (digit - '0');
    }
    saved = {number, line[equals + 1], line[equals + 2]};
    return number >= 1 && number <= static_cast<int>(TAnswerTable().size()) &&
           IsKeptMark(saved.Mark);
}

std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        lines.push_back(text.substr(0, end));
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

std::string Hex(std::string_view bytes) {
    std::string text;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        text += kHexDigits[byte >> 4];
        text += kHexDigits[byte & 0xF];
    }
    return text;
}

}  // namespace

// The folder line names `examFolder` in either form, whichever was written.
bool NamesExamFolder(std::string_view line, std::string_view examFolder) {
    if (line.starts_with(kFolderKey)) return line.substr(kFolderKey.size()) == examFolder;
    if (line.starts_with(kHexFolderKey))
        return line.substr(kHexFolderKey.size()) == Hex(examFolder);
    return false;
}

std::string ExamFolderLine(std::string_view examFolder) {
    if (examFolder.find('\n') == std::string_view::npos)
        return std::string(kFolderKey) + std::string(examFolder) + "\n";
    return std::string(kHexFolderKey) + Hex(examFolder) + "\n";
}

namespace {

std::string Quoted(const std::string& path) { return "\"" + path + "\""; }

}  // namespace

std::string ProgressFileName(std::string_view examFolder) {
    // FNV-1a, 64 bits: stable across runs and builds, unlike std::hash.
    std::uint64_t hash = 14695981039346656037ULL;
    for (const char c : examFolder) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ULL;
    }
    std::string name = "voortgang-";
    for (int shift = 60; shift >= 0; shift -= 4) name += kHexDigits[(hash >> shift) & 0xF];
    return name + ".txt";
}

void ForgetMarks(TAnswerTable& slots) {
    for (TAnswerSlot& slot : slots) {
        // A one-letter key never filled the mark; a longer key line did.
        if (IsKeptMark(slot.Mark))
            slot.Mark = slot.Length >= 2 ? kMarkUnanswered : kMarkNeverFilled;
    }
}

std::string SerialiseMarks(std::string_view examFolder, const TAnswerTable& slots) {
    std::string text(kHeader);
    text += "\n";
    text += ExamFolderLine(examFolder);
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (!IsKeptMark(slots[i].Mark)) continue;
        text += std::to_string(i + 1) + "=" + slots[i].Key + slots[i].Mark + "\n";
    }
    return text;
}

bool RestoreMarks(std::string_view text, std::string_view examFolder, TAnswerTable& slots) {
    const std::vector<std::string_view> lines = SplitLines(text);
    if (lines.size() < 2 || lines[0] != kHeader) return false;
    // Another folder whose name happens to give the same file name.
    if (!NamesExamFolder(lines[1], examFolder)) return false;
    std::vector<TSavedMark> marks;
    for (std::size_t i = 2; i < lines.size(); ++i) {
        TSavedMark saved;
        if (!ParseMarkLine(lines[i], saved)) return false;
        marks.push_back(saved);
    }
    for (const TSavedMark& saved : marks) {
        TAnswerSlot& slot = slots[static_cast<std::size_t>(saved.Number - 1)];
        if (slot.Key == saved.Key) slot.Mark = saved.Mark;
    }
    return true;
}

TProgressFile::TProgressFile(const std::string& dataFolder, std::string examFolder, TWriter writer,
                             TProgressWriter::TThread thread, TProgressWriter::TWritten written)
    : examFolder_(std::move(examFolder)),
      path_((std::filesystem::path(dataFolder) / ProgressFileName(examFolder_)).string()) {
    writer_ = std::make_unique<TProgressWriter>(KeptFileWrite(path_, std::move(writer)),
                                                std::move(written), thread);
}

void TProgressFile::Restore(TAnswerTable& slots) {
    problem_.clear();
    const platform::TFileRead file = platform::ReadWholeFile(path_, kMaxProgressFileBytes);
    switch (file.status) {
        case platform::TFileReadStatus::Read:
            RestoreMarks(file.contents, examFolder_, slots);
            return;
        case platform::TFileReadStatus::Missing:
            return;
        case platform::TFileReadStatus::TooLarge:
            return SetAside();
        case platform::TFileReadStatus::Unreadable:
            break;
    }
    refused_ = true;
    problem_ = "De bewaarde voortgang in " + Quoted(path_) +
               " is onleesbaar (geen gewoon bestand, of geen toegang). Het bestand blijft zoals "
               "het is; de voortgang van deze keer wordt niet bewaard.";
}

// Far larger than any progress file: not one of ours as it stands, but it may
// hold something of worth, so it goes under a name of its own.
void TProgressFile::SetAside() {
    for (int attempt = 1; attempt <= 100; ++attempt) {
        const std::string aside =
            path_ + ".te-groot" + (attempt == 1 ? "" : "-" + std::to_string(attempt));
        std::error_code error;
        if (std::filesystem::symlink_status(aside, error).type() !=
            std::filesystem::file_type::not_found)
            continue;
        std::filesystem::rename(path_, aside, error);
        if (error) break;
        problem_ = "De bewaarde voortgang in " + Quoted(path_) +
                   " is onleesbaar (te groot). Het bestand is opzijgezet als " + Quoted(aside) +
                   "; de voortgang begint opnieuw.";
        return;
    }
    refused_ = true;
    problem_ = "De bewaarde voortgang in " + Quoted(path_) +
               " is onleesbaar (te groot). Het bestand blijft zoals het is; de voortgang van "
               "deze keer wordt niet bewaard.";
}

void TProgressFile::Save(const TAnswerTable& slots) {
    if (refused_) return;
    writer_->Post(SerialiseMarks(examFolder_, slots));
}

bool TProgressFile::Flush() { return writer_->Flush(); }

bool TProgressFile::Clear() {
    writer_->Discard();
    std::error_code error;
    std::filesystem::remove(path_, error);
    if (error) return false;
    // Gone, so nothing of worth is left to protect.
    refused_ = false;
    return true;
}
