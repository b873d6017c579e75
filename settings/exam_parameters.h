#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "exam/tsettings.h"

// An exam folder's own parameters: examen.ini, section [Examen], written by
// tarvelo-pack build. When Tarvelo is started with a folder that holds one,
// they stand for that run instead of the settings file's; the settings file
// itself keeps its own values.
namespace settings {

constexpr const char* kExamParametersFileName = "examen.ini";

// A pack's name (Naam=, such as "Novice-oefenbank"): UTF-8, one line, at
// most this many characters.
inline constexpr std::size_t kLongestExamName = 80;

struct TExamParameters {
    std::optional<std::int32_t> MaxVragen;
    std::optional<std::int32_t> AntwoordenPerVraag;
    std::optional<std::string> Filler;
    // The pack's name, to show beside its folder; absent when the file has
    // none, or an empty or unusable one (see ExamNameProblem).
    std::optional<std::string> Naam{};  // a default, so older brace lists stay complete

    bool operator==(const TExamParameters&) const = default;
};

// Why `name` can't be a pack's name, in Dutch ("is geen geldige UTF-8", ...);
// nothing when it can. An empty name is no name at all, so no problem.
std::optional<std::string> ExamNameProblem(std::string_view name);

// examen.ini is a few lines; one larger than this is not read.
inline constexpr std::size_t kLargestExamParametersFile = 64 * 1024;

struct TExamParametersRead {
    std::optional<TExamParameters> Parameters;
    // Why the file was passed over, in Dutch, for the learner; empty when it
    // was read or there is none.
    std::string Problem;
};

// examen.ini in `folder`; nothing when the folder holds none, it can't be
// read or it is larger than kLargestExamParametersFile (which Problem says).
// A key that is missing or unreadable is left empty, so the settings file's
// value stands for it.
TExamParametersRead ReadExamParametersFile(const std::string& folder);
// The same without the problem, where the parameters only add a label.
std::optional<TExamParameters> ReadExamParameters(const std::string& folder);

// Writes examen.ini into `folder` (whole, through a temporary file), with
// Naam= first when `naam` is given. Returns false when it can't.
bool WriteExamParameters(const std::string& folder, std::int32_t maxVragen,
                         std::int32_t antwoordenPerVraag, const std::string& filler,
                         const std::optional<std::string>& naam = std::nullopt);

// `fromFile` with the exam's parameters put in.
TSettings WithExamParameters(TSettings fromFile, const TExamParameters& exam);

// What the close writes: the run's values, but the three exam parameters as
// the settings file had them.
TSettings WithFileParameters(TSettings run, const TSettings& fromFile);

}  // namespace settings
