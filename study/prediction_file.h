#pragma once

#include <string>
#include <string_view>

#include "study/answer_prediction.h"
#include "study/kept_file.h"
#include "study/kept_write.h"
#include "study/progress_file.h"

// What the chance of a right answer is learned from, for one exam folder,
// kept beside its memory file:
//
//   Tarvelo voorspelling 1
//   map=<the exam folder's canonical path>
//   q <number> <key> <answers> <right> <right in a row> <last wrong 0|1> <last answer> <last in a
//   mock 0|1> n <guess> <right 0|1> <mock 0|1> <topic>         (a question's first answer) s
//   <guess> <right 0|1> <mock 0|1> <f1> … <f8> <topic>   (the features before it)
//
// Files written before the mock exam's own features lack the last field of
// the q lines (those answers count as given in practice) and two features of
// the s lines (those pairs are read but left out of the fit). Files written
// before pairs kept their topic lack it on the s lines (the topic is then
// not known), and carry the recall after a mock answer (read as 0).
// The pairs oldest first. Numbers in the C locale's form.
std::string SerialisePrediction(std::string_view examFolder, const TAnswerPrediction& prediction);
// False (and `prediction` untouched) when the text is not such a file for `examFolder`.
bool ParsePrediction(std::string_view text, std::string_view examFolder,
                     TAnswerPrediction& prediction);

class TPredictionFile {
  public:
    using TWriter = TKeptPoster;
    // Far above what 1000 questions and the most pairs kept need.
    static constexpr std::size_t kLimit = 1 << 20;

    TPredictionFile(const std::string& dataFolder, std::string examFolder, TWriter writer);

    // Reads the file into `prediction`; a broken one is set aside (see kept_file.h).
    TKeptRead Load(TAnswerPrediction& prediction);
    // Through the writer, which formats a copy of `prediction`.
    bool Save(const TAnswerPrediction& prediction);
    bool Clear();
    const std::string& Path() const { return path_; }

  private:
    std::string examFolder_;
    std::string path_;
    TWriter writer_;
    bool stuck_ = false;
};
