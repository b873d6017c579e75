#include "study/prediction_file.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

namespace {

constexpr std::string_view kHeader = "Tarvelo voorspelling 1";

void Append(std::string& text, double value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    text += ' ';
    text.append(buffer, result.ptr);
}

std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t start = 0;
    while (start < line.size()) {
        const std::size_t end = line.find(' ', start);
        words.push_back(line.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return words;
}

template <typename T>
bool ReadNumber(std::string_view word, T& value) {
    const auto result = std::from_chars(word.data(), word.data() + word.size(), value);
    return result.ec == std::errc() && result.ptr == word.data() + word.size();
}

bool ReadFlag(std::string_view word, bool& flag) {
    if (word != "0" && word != "1") return false;
    flag = word == "1";
    return true;
}

bool Finite(double value, double bound = 1e6) {
    return value == value && value < bound && value > -bound;
}

bool ParseEvidence(const std::vector<std::string_view>& words, TAnswerPrediction& read) {
    std::int32_t number = 0;
    TAnswerEvidence evidence;
    if (words.size() < 8 || words.size() > 9 || words[2].size() != 1) return false;
    evidence.Key = words[2][0];
    if (!ReadNumber(words[1], number) || number < 1 || number > 1000 ||
        !ReadNumber(words[3], evidence.Answers) || !ReadNumber(words[4], evidence.Right) ||
        !ReadNumber(words[5], evidence.Streak) || !ReadFlag(words[6], evidence.LastWrong) ||
        !ReadNumber(words[7], evidence.LastAnswer) || !Finite(evidence.LastAnswer, 1e9) ||
        (words.size() == 9 && !ReadFlag(words[8], evidence.LastMock)))
        return false;
    if (evidence.Answers < 1 || evidence.Right < 0 || evidence.Right > evidence.Answers ||
        evidence.Streak < 0 || evidence.Streak > evidence.Right)
        return false;
    read.Put(number, evidence);
    return true;
}

// A seen pair's line: "s guess right mock", the features 1 to 8 and the topic.
// The first feature is always 1; the topic's is worked out when fitted.
constexpr std::size_t kWrittenFeatures = 8;
static_assert(kWrittenFeatures + 1 == kTopicFeature);
// A pair from before the mock exam's features had two fewer; one from before
// the topic feature has no topic.
constexpr std::size_t kOlderFeatures = kWrittenFeatures - 2;

bool ReadTopic(std::string_view word, int& topic) {
    return ReadNumber(word, topic) && topic >= 0 && topic <= 9999;
}

bool ParsePair(const std::vector<std::string_view>& words, TAnswerPrediction& read) {
    TPredictionPair pair;
    pair.Seen = words[0] == "s";
    // A pair from before the mock exam's features reads, but is left out: its
    // features are not those the fit uses now.
    const std::size_t values = words.size() > 4 ? words.size() - 4 : 0;
    const bool older = pair.Seen && values == kOlderFeatures;
    const bool withTopic = pair.Seen && values == kWrittenFeatures + 1;
    if (pair.Seen ? values != kWrittenFeatures && !withTopic && !older : words.size() != 5)
        return false;
    if (!ReadNumber(words[1], pair.Guess) || !(pair.Guess > 0) || pair.Guess > 0.5 ||
        !ReadFlag(words[2], pair.Right) || !ReadFlag(words[3], pair.Mock))
        return false;
    if ((!pair.Seen || withTopic) && !ReadTopic(words.back(), pair.Topic)) return false;
    if (pair.Seen && !withTopic) pair.Topic = -1;
    const std::size_t features = pair.Seen ? std::min(values, kWrittenFeatures) : 0;
    pair.Features[0] = pair.Seen ? 1 : 0;
    for (std::size_t i = 1; i <= features; ++i) {
        if (!ReadNumber(words[3 + i], pair.Features[i]) || !Finite(pair.Features[i])) return false;
    }
    // Files written before the recall stopped counting after a mock answer
    // carry it there; the fit takes it as it is now.
    if (pair.Seen && pair.Features[kLastMockFeature] == 1) pair.Features[kRecallFeature] = 0;
    if (!older) read.Add(pair);
    return true;
}

bool ParseLine(std::string_view line, TAnswerPrediction& read) {
    const std::vector<std::string_view> words = Words(line);
    if (words.empty()) return false;
    if (words[0] == "q") return ParseEvidence(words, read);
    if (words[0] == "n" || words[0] == "s") return ParsePair(words, read);
    return false;
}

}  // namespace

std::string SerialisePrediction(std::string_view examFolder, const TAnswerPrediction& prediction) {
    std::string text(kHeader);
    text += "\n";
    text += ExamFolderLine(examFolder);
    for (const auto& [number, evidence] : prediction.Evidence()) {
        text += "q " + std::to_string(number) + " " + evidence.Key + " " +
                std::to_string(evidence.Answers) + " " + std::to_string(evidence.Right) + " " +
                std::to_string(evidence.Streak) + (evidence.LastWrong ? " 1" : " 0");
        Append(text, evidence.LastAnswer);
        text += evidence.LastMock ? " 1\n" : " 0\n";
    }
    for (const TPredictionPair& pair : prediction.Pairs()) {
        text += pair.Seen ? "s" : "n";
        Append(text, pair.Guess);
        text += pair.Right ? " 1" : " 0";
        text += pair.Mock ? " 1" : " 0";
        for (std::size_t i = 1; pair.Seen && i <= kWrittenFeatures; ++i)
            Append(text, pair.Features[i]);
        if (pair.Topic >= 0) text += " " + std::to_string(pair.Topic);
        text += "\n";
    }
    return text;
}

bool ParsePrediction(std::string_view text, std::string_view examFolder,
                     TAnswerPrediction& prediction) {
    TAnswerPrediction read;
    if (!ForEachKeptRecord(text, kHeader, examFolder,
                           [&](std::string_view line) { return ParseLine(line, read); }))
        return false;
    prediction = std::move(read);
    return true;
}

TPredictionFile::TPredictionFile(const std::string& dataFolder, std::string examFolder,
                                 TWriter writer)
    : examFolder_(std::move(examFolder)),
      path_(
          (std::filesystem::path(dataFolder) / KeptFileName("voorspelling", examFolder_)).string()),
      writer_(std::move(writer)) {}

TKeptRead TPredictionFile::Load(TAnswerPrediction& prediction) {
    const TKeptRead read = ReadKeptFile(
        path_, kLimit, "wat Tarvelo over uw antwoorden leerde",
        [&](std::string_view text) { return ParsePrediction(text, examFolder_, prediction); });
    stuck_ = read.Status == TKeptStatus::Stuck;
    return read;
}

bool TPredictionFile::Save(const TAnswerPrediction& prediction) {
    return PostKeptSnapshot(path_, stuck_, writer_, examFolder_, prediction, &SerialisePrediction);
}

bool TPredictionFile::Clear() { return RemoveKeptFile(path_, stuck_); }
