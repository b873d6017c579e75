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
    bool OutDirChanged = false;       // only when a failed swap could not put the old folder back
    std::vector<std::string> Notes;   // for the user after a build that succeeded
    int QuestionCount = 0;
    int HighestNumber = 0;
    bool UsesFourAnswers = false;
};

// Reads the question source at `sourcePath` and writes the exam folder
// `outDir`: the answer key, the marker picture, and per question its picture
// with its text beside it (vraagNNNN.txt, for screen readers). An existing
// `outDir` is replaced whole, so it must be empty or an earlier pack (its
// key, pictures and question texts only). When anything is wrong, `outDir` stays as
// it was (save the rare swap failure that sets OutDirChanged).
TBuildResult BuildPack(const std::string& sourcePath, const std::string& outDir,
                       const TBuildOptions& options);

}  // namespace pack
