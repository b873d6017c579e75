#include "study/memory_file.h"

#include <charconv>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

namespace {

constexpr std::string_view kHeader = "Tarvelo geheugen 1";

void Append(std::string& text, double value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    text.append(buffer, result.ptr);
}

std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    while (!line.empty()) {
        const std::size_t start = line.find_first_not_of(' ');
        if (start == std::string_view::npos) break;
        line.remove_prefix(start);
        const std::size_t end = line.find(' ');
        words.push_back(line.substr(0, end));
        if (end == std::string_view::npos) break;
        line.remove_prefix(end);
    }
    return words;
}

template <typename T>
bool ReadNumber(std::string_view word, T& value) {
    const auto result = std::from_chars(word.data(), word.data() + word.size(), value);
    return result.ec == std::errc() && result.ptr == word.data() + word.size();
}

// A key the file can hold: one byte that is not a word's or a line's end (a
// blank key, from a key line "17,", is not). The writer leaves out what the
// reader would refuse, so everything written reads back.
bool KeptKey(char key) { return key != ' ' && key != '\n'; }

bool Finite(double value) { return value == value && value < 1e300 && value > -1e300; }

bool ParseState(const std::vector<std::string_view>& words, std::int32_t& number,
                TMemoryState& state) {
    if (words.size() != 8 || words[2].size() != 1 || !KeptKey(words[2][0])) return false;
    state.Key = words[2][0];
    return ReadNumber(words[1], number) && number >= 1 && number <= 1000 &&
           ReadNumber(words[3], state.Stability) && Finite(state.Stability) &&
           state.Stability > 0 && ReadNumber(words[4], state.Difficulty) && state.Difficulty >= 1 &&
           state.Difficulty <= 10 && ReadNumber(words[5], state.LastAnswer) &&
           Finite(state.LastAnswer) && ReadNumber(words[6], state.Answers) && state.Answers >= 1 &&
           ReadNumber(words[7], state.Lapses) && state.Lapses >= 0 && state.Lapses < state.Answers;
}

}  // namespace

std::string SerialiseMemory(std::string_view examFolder, const TMemoryModel& model) {
    std::string text(kHeader);
    text += "\n";
    text += ExamFolderLine(examFolder);
    for (const auto& [number, state] : model.States()) {
        if (!KeptKey(state.Key)) continue;
        text += "v " + std::to_string(number) + " " + state.Key + " ";
        Append(text, state.Stability);
        text += " ";
        Append(text, state.Difficulty);
        text += " ";
        Append(text, state.LastAnswer);
        text += " " + std::to_string(state.Answers) + " " + std::to_string(state.Lapses) + "\n";
    }
    for (const auto& [day, chance] : model.DailyChance()) {
        text += "d " + std::to_string(day) + " ";
        Append(text, chance);
        text += "\n";
    }
    return text;
}

// One record: a question's state ("v …") or a day's chance ("d <day> <chance>").
static bool ParseMemoryLine(std::string_view line, TMemoryModel& read) {
    const std::vector<std::string_view> words = Words(line);
    if (words.empty()) return false;
    if (words[0] == "v") {
        std::int32_t number = 0;
        TMemoryState state;
        if (!ParseState(words, number, state)) return false;
        read.Put(number, state);
        return true;
    }
    if (words[0] != "d" || words.size() != 3) return false;
    std::int64_t day = 0;
    double chance = 0;
    if (!ReadNumber(words[1], day) || !ReadNumber(words[2], chance) || !(chance >= 0) || chance > 1)
        return false;
    read.PutDay(day, chance);
    return true;
}

bool ParseMemory(std::string_view text, std::string_view examFolder, TMemoryModel& model) {
    TMemoryModel read(model.Calendar());
    if (!ForEachKeptRecord(text, kHeader, examFolder,
                           [&](std::string_view line) { return ParseMemoryLine(line, read); }))
        return false;
    model = std::move(read);
    return true;
}

TMemoryFile::TMemoryFile(const std::string& dataFolder, std::string examFolder, TWriter writer)
    : examFolder_(std::move(examFolder)),
      path_((std::filesystem::path(dataFolder) / KeptFileName("geheugen", examFolder_)).string()),
      writer_(std::move(writer)) {}

TKeptRead TMemoryFile::Load(TMemoryModel& model) {
    const TKeptRead read =
        ReadKeptFile(path_, kLimit, "het geheugen van Slim oefenen",
                     [&](std::string_view text) { return ParseMemory(text, examFolder_, model); });
    stuck_ = read.Status == TKeptStatus::Stuck;
    return read;
}

bool TMemoryFile::Save(const TMemoryModel& model) {
    return PostKeptSnapshot(path_, stuck_, writer_, examFolder_, model, &SerialiseMemory);
}

bool TMemoryFile::Clear() { return RemoveKeptFile(path_, stuck_); }
