#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "study/kept_file.h"
#include "study/mock_exam.h"
#include "study/progress_file.h"

struct TTopics;

// Right answers out of those asked on one topic of a mock exam.
struct TTopicScore {
    int Topic = 0;  // 0 for the questions without a topic
    std::int32_t Right = 0;
    std::int32_t Asked = 0;

    bool operator==(const TTopicScore&) const = default;
};

// One row per topic the exam asked, in topic order.
std::vector<TTopicScore> ScoresPerTopic(const TMockResult& result, const TTopics& topics);

// What was predicted for a mock exam's drawn questions when it started.
struct TMockPrediction {
    double Right = 0;   // the mean score
    double Chance = 0;  // of passing, 0..1

    bool operator==(const TMockPrediction&) const = default;
};

// One finished mock exam as the history keeps it.
struct TMockRecord {
    std::int64_t When = 0;  // seconds since 1970-01-01 UTC
    TMockFormat Format = TMockFormat::Novice;
    std::int32_t Right = 0;
    std::int32_t Total = 0;
    std::int32_t PassMark = 0;
    bool Passed = false;
    std::int64_t UsedMs = 0;
    std::vector<TTopicScore> Topics;
    std::optional<TMockPrediction> Predicted;  // none in files of before predictions

    bool operator==(const TMockRecord&) const = default;
};

TMockRecord RecordOf(const TMockResult& result, TMockFormat format, std::int64_t when,
                     const std::vector<TTopicScore>& topics);

// The mock exams of one exam folder, oldest first:
//
//   Tarvelo proefexamens 1
//   map=<the exam folder's canonical path>
//   <when> <N|F> <right> <total> <pass mark> <0|1> <used ms> [<topic>:<right>/<asked> …]
//       [verwacht=<mean score>/<chance of passing>]
std::string SerialiseHistory(std::string_view examFolder, const std::vector<TMockRecord>& records);
bool ParseHistory(std::string_view text, std::string_view examFolder,
                  std::vector<TMockRecord>& records);

class TMockHistoryFile {
  public:
    using TWriter = TProgressFile::TWriter;
    // What is read; the writer drops the oldest exams before the file would
    // grow past it, so everything written reads back.
    static constexpr std::size_t kLimit = 1 << 20;

    TMockHistoryFile(const std::string& dataFolder, std::string examFolder, TWriter writer);

    TKeptRead Load(std::vector<TMockRecord>& records);
    // Adds one record to those read (Load first) and writes them all, less
    // the oldest that no longer fit within kLimit.
    bool Append(std::vector<TMockRecord>& records, const TMockRecord& record);
    bool Clear();
    const std::string& Path() const { return path_; }

  private:
    std::string examFolder_;
    std::string path_;
    TWriter writer_;
    bool stuck_ = false;
};
