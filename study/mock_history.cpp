#include "study/mock_history.h"

#include <charconv>
#include <filesystem>
#include <map>
#include <system_error>
#include <utility>

#include "study/progress_file.h"
#include "study/topics.h"

namespace {

constexpr std::string_view kHeader = "Tarvelo proefexamens 1";

template <typename T>
bool ReadNumber(std::string_view word, T& value) {
    const auto result = std::from_chars(word.data(), word.data() + word.size(), value);
    return result.ec == std::errc() && result.ptr == word.data() + word.size();
}

std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t start = 0;
    while (start <= line.size()) {
        const std::size_t end = line.find(' ', start);
        words.push_back(line.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return words;
}

bool ParseTopic(std::string_view word, TTopicScore& score) {
    const std::size_t colon = word.find(':');
    const std::size_t slash = word.find('/');
    if (colon == std::string_view::npos || slash == std::string_view::npos || slash < colon)
        return false;
    return ReadNumber(word.substr(0, colon), score.Topic) && score.Topic >= 0 &&
           score.Topic <= kHighestTopic &&
           ReadNumber(word.substr(colon + 1, slash - colon - 1), score.Right) &&
           ReadNumber(word.substr(slash + 1), score.Asked) && score.Right >= 0 &&
           score.Right <= score.Asked && score.Asked <= 1000;
}

constexpr std::string_view kPredicted = "verwacht=";

bool ParsePrediction(std::string_view word, TMockPrediction& predicted) {
    word.remove_prefix(kPredicted.size());
    const std::size_t slash = word.find('/');
    if (slash == std::string_view::npos) return false;
    return ReadNumber(word.substr(0, slash), predicted.Right) && predicted.Right >= 0 &&
           predicted.Right <= 1000 && ReadNumber(word.substr(slash + 1), predicted.Chance) &&
           predicted.Chance >= 0 && predicted.Chance <= 1;
}

void AppendNumber(std::string& text, double value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    text.append(buffer, result.ptr);
}

bool ParseRecord(std::string_view line, TMockRecord& record) {
    const std::vector<std::string_view> words = Words(line);
    if (words.size() < 7 || (words[1] != "N" && words[1] != "F") ||
        (words[5] != "0" && words[5] != "1"))
        return false;
    record.Format = words[1] == "F" ? TMockFormat::Full : TMockFormat::Novice;
    record.Passed = words[5] == "1";
    if (!ReadNumber(words[0], record.When) || !ReadNumber(words[2], record.Right) ||
        !ReadNumber(words[3], record.Total) || !ReadNumber(words[4], record.PassMark) ||
        !ReadNumber(words[6], record.UsedMs))
        return false;
    if (record.Right < 0 || record.Right > record.Total || record.Total > 1000 ||
        record.PassMark < 0 || record.PassMark > record.Total || record.UsedMs < 0)
        return false;
    for (std::size_t i = 7; i < words.size(); ++i) {
        if (words[i].starts_with(kPredicted) && i + 1 == words.size()) {
            record.Predicted.emplace();
            if (!ParsePrediction(words[i], *record.Predicted)) return false;
            continue;
        }
        TTopicScore score;
        if (!ParseTopic(words[i], score)) return false;
        record.Topics.push_back(score);
    }
    return true;
}

}  // namespace

std::vector<TTopicScore> ScoresPerTopic(const TMockResult& result, const TTopics& topics) {
    std::map<int, TTopicScore> scores;
    for (const TMockQuestion& question : result.Questions) {
        const auto found = topics.TopicOf.find(question.Number);
        const int topic = found == topics.TopicOf.end() ? 0 : found->second;
        TTopicScore& score = scores[topic];
        score.Topic = topic;
        ++score.Asked;
        if (question.Right()) ++score.Right;
    }
    std::vector<TTopicScore> rows;
    for (const auto& [topic, score] : scores) rows.push_back(score);
    return rows;
}

TMockRecord RecordOf(const TMockResult& result, TMockFormat format, std::int64_t when,
                     const std::vector<TTopicScore>& topics) {
    return {when,          format,        result.Right, result.Total, result.PassMark,
            result.Passed, result.UsedMs, topics,       std::nullopt};
}

std::string SerialiseHistory(std::string_view examFolder, const std::vector<TMockRecord>& records) {
    std::string text(kHeader);
    text += "\n";
    text += ExamFolderLine(examFolder);
    for (const TMockRecord& record : records) {
        text += std::to_string(record.When) + (record.Format == TMockFormat::Full ? " F " : " N ") +
                std::to_string(record.Right) + " " + std::to_string(record.Total) + " " +
                std::to_string(record.PassMark) + (record.Passed ? " 1 " : " 0 ") +
                std::to_string(record.UsedMs);
        for (const TTopicScore& score : record.Topics) {
            text += " " + std::to_string(score.Topic) + ":" + std::to_string(score.Right) + "/" +
                    std::to_string(score.Asked);
        }
        if (record.Predicted) {
            text += " ";
            text += kPredicted;
            AppendNumber(text, record.Predicted->Right);
            text += "/";
            AppendNumber(text, record.Predicted->Chance);
        }
        text += "\n";
    }
    return text;
}

bool ParseHistory(std::string_view text, std::string_view examFolder,
                  std::vector<TMockRecord>& records) {
    std::vector<TMockRecord> read;
    const auto parseRecord = [&](std::string_view line) {
        TMockRecord record;
        if (!ParseRecord(line, record)) return false;
        read.push_back(std::move(record));
        return true;
    };
    if (!ForEachKeptRecord(text, kHeader, examFolder, parseRecord)) return false;
    records = std::move(read);
    return true;
}

TMockHistoryFile::TMockHistoryFile(const std::string& dataFolder, std::string examFolder,
                                   TWriter writer)
    : examFolder_(std::move(examFolder)),
      path_(
          (std::filesystem::path(dataFolder) / KeptFileName("proefexamens", examFolder_)).string()),
      writer_(std::move(writer)) {}

TKeptRead TMockHistoryFile::Load(std::vector<TMockRecord>& records) {
    const TKeptRead read = ReadKeptFile(
        path_, kLimit, "de uitslagen van de proefexamens",
        [&](std::string_view text) { return ParseHistory(text, examFolder_, records); });
    stuck_ = read.Status == TKeptStatus::Stuck;
    return read;
}

bool TMockHistoryFile::Append(std::vector<TMockRecord>& records, const TMockRecord& record) {
    records.push_back(record);
    std::string text = SerialiseHistory(examFolder_, records);
    // One line per exam after the two of the head; the oldest lines go first.
    const std::size_t head = text.find('\n', text.find('\n') + 1) + 1;
    std::size_t cut = head;
    std::size_t dropped = 0;
    while (text.size() - (cut - head) > kLimit && cut < text.size()) {
        cut = text.find('\n', cut) + 1;
        ++dropped;
    }
    text.erase(head, cut - head);
    records.erase(records.begin(), records.begin() + static_cast<std::ptrdiff_t>(dropped));
    return WriteKeptFile(path_, stuck_, writer_, text);
}

bool TMockHistoryFile::Clear() { return RemoveKeptFile(path_, stuck_); }
