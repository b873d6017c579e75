#pragma once

#include <string>
#include <string_view>

#include "study/kept_file.h"
#include "study/kept_write.h"
#include "study/memory_model.h"
#include "study/progress_file.h"

// The memory model of one exam folder, kept beside its progress file:
//
//   Tarvelo geheugen 1
//   map=<the exam folder's canonical path>
//   v <number> <key> <stability> <difficulty> <last answer> <answers> <lapses>
//   d <day> <chance of passing>
//
// Numbers are written in the C locale's form, so the file reads back the same
// everywhere.
std::string SerialiseMemory(std::string_view examFolder, const TMemoryModel& model);
// False (and `model` untouched) when the text is not such a file for `examFolder`.
bool ParseMemory(std::string_view text, std::string_view examFolder, TMemoryModel& model);

class TMemoryFile {
  public:
    using TWriter = TKeptPoster;
    // Far above what 1000 questions and years of days need.
    static constexpr std::size_t kLimit = 1 << 20;

    TMemoryFile(const std::string& dataFolder, std::string examFolder, TWriter writer);

    // Reads the file into `model`; a broken one is set aside (see kept_file.h).
    TKeptRead Load(TMemoryModel& model);
    // Atomically, through the writer, which formats a copy of `model`; false
    // when it can't, or when a broken file could not be set aside and so must
    // stay as it is.
    bool Save(const TMemoryModel& model);
    // False when the file is there but can't go.
    bool Clear();
    const std::string& Path() const { return path_; }

  private:
    std::string examFolder_;
    std::string path_;
    TWriter writer_;
    bool stuck_ = false;
};
