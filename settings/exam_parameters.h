#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "exam/tsettings.h"

// An exam folder's own parameters: examen.ini, section [Examen], written by
// tarvelo-pack build. When Tarvelo is started with a folder that holds one,
// they stand for that run instead of the settings file's; the settings file
// itself keeps its own values.
namespace settings {

constexpr const char* kExamParametersFileName = "examen.ini";

struct TExamParameters {
    std::optional<std::int32_t> MaxVragen;
    std::optional<std::int32_t> AntwoordenPerVraag;
    std::optional<std::string> Filler;

    bool operator==(const TExamParameters&) const = default;
};

// examen.ini in `folder`; nothing when the folder holds none or it can't be
// read. A key that is missing or unreadable is left empty, so the settings
// file's value stands for it.
std::optional<TExamParameters> ReadExamParameters(const std::string& folder);

// Writes examen.ini into `folder` (whole, through a temporary file). Returns
// false when it can't.
bool WriteExamParameters(const std::string& folder, std::int32_t maxVragen,
                         std::int32_t antwoordenPerVraag, const std::string& filler);

// `fromFile` with the exam's parameters put in.
TSettings WithExamParameters(TSettings fromFile, const TExamParameters& exam);

// What the close writes: the run's values, but the three exam parameters as
// the settings file had them.
TSettings WithFileParameters(TSettings run, const TSettings& fromFile);

}  // namespace settings
