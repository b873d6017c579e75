#pragma once

#include <optional>
#include <string>
#include <vector>

#include "exam/tsettings.h"
#include "tools/pack_files.h"
#include "tools/question_picture.h"

namespace pack {

struct TBuildOptions {
    std::string Filler = TSettings().Filler;  // the program's own default
    TPictureStyle Style;
};

struct TBuildResult {
    std::vector<std::string> Errors;  // "vragen.txt:12: ..."; empty when the pack was written
    bool OutDirChanged = false;       // only when a failed swap could not put the old folder back
    std::vector<std::string> Notes;   // for the user, also when the build failed
    int QuestionCount = 0;
    int HighestNumber = 0;
    bool UsesFourAnswers = false;
    int TopicCount = 0;                   // topics the questions use; 0 when the source has none
    std::vector<std::string> BankAdvice;  // leans of the bank (tools/bank_advice.h)
    std::vector<std::string> FormScoreLines;  // what form-only strategies score
    std::optional<std::string> MixedAnswers;  // questions with 3 answers and with 4
};

// A question source read and checked as build reads it, illustrations
// included, without writing anything.
struct TSourceCheck {
    std::vector<std::string> Errors;  // "vragen.txt:12: ..."
    std::vector<std::string> BankAdvice;
    std::vector<std::string> FormScoreLines;
    std::optional<std::string> MixedAnswers;
};
TSourceCheck CheckSourceFile(const std::string& sourcePath);

// Reads the question source at `sourcePath` and writes the exam folder
// `outDir`: the answer key, the pack's parameters (examen.ini), the marker
// picture, per question its picture with its text beside it (vraagNNNN.txt,
// for screen readers), when the questions have topics, the topic file
// (onderwerpen.txt), and per question with an explanation its text in
// uitleg/vraagNNNN.txt. An existing `outDir` is replaced whole, so it must be
// empty or an earlier pack (its own files only). When anything is wrong,
// `outDir` stays as it was (save the rare swap failure that sets OutDirChanged).
TBuildResult BuildPack(const std::string& sourcePath, const std::string& outDir,
                       const TBuildOptions& options);

}  // namespace pack
