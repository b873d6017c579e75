#pragma once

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
    int QuestionCount = 0;
    int HighestNumber = 0;
    bool UsesFourAnswers = false;
};

// Reads the question source at `sourcePath` and writes the exam folder
// `outDir`: the answer key, the marker picture and one picture per question.
// When anything is wrong, nothing in `outDir` changes.
TBuildResult BuildPack(const std::string& sourcePath, const std::string& outDir,
                       const TBuildOptions& options);

}  // namespace pack
