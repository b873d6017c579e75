#include "settings/exam_parameters.h"

#include <filesystem>
#include <string_view>

#include "platform/integer_conversion.h"
#include "platform/utf8.h"
#include "platform/whole_file.h"
#include "settings/ini_document.h"
#include "settings/value_forms.h"

namespace fs = std::filesystem;

namespace settings {
namespace {

constexpr std::string_view kSection = "Examen";

std::optional<std::int32_t> IntegerOrNothing(const std::optional<std::string>& value) {
    if (!value) return std::nullopt;
    return platform::TryStrToInt(*value);
}

// The character that starts at `at` in well-formed UTF-8, and its length.
char32_t CodePointAt(std::string_view text, std::size_t at, std::size_t& length) {
    const auto lead = static_cast<unsigned char>(text[at]);
    length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    char32_t point = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i)
        point = (point << 6) | (static_cast<unsigned char>(text[at + i]) & 0x3F);
    return point;
}

// Control characters (C0, DEL, C1 such as U+0085), the line and paragraph
// separators, and the marks that turn the writing direction: each would break
// the one line a chooser shows, or turn it (and the count beside it) round.
bool IsControlOrLayout(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029 || c == 0x061C ||
           c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) ||
           (c >= 0x2066 && c <= 0x2069);
}

}  // namespace

std::optional<std::string> ExamNameProblem(std::string_view name) {
    if (!platform::IsValidUtf8(name)) return "is geen geldige UTF-8";
    for (std::size_t at = 0, length = 0; at < name.size(); at += length) {
        if (IsControlOrLayout(CodePointAt(name, at, length)))
            return "bevat een regeleinde of ander stuurteken; een naam is één regel";
    }
    if (platform::Utf8Length(name) > kLongestExamName)
        return "is langer dan " + std::to_string(kLongestExamName) + " tekens";
    return std::nullopt;
}

std::optional<TExamParameters> ReadExamParameters(const std::string& folder) {
    return ReadExamParametersFile(folder).Parameters;
}

TExamParametersRead ReadExamParametersFile(const std::string& folder) {
    const std::string path = (fs::path(folder) / kExamParametersFileName).string();
    const platform::TFileRead file = platform::ReadWholeFile(path, kLargestExamParametersFile);
    if (file.status == platform::TFileReadStatus::TooLarge)
        return {std::nullopt, "Het bestand " + path + " is te groot (meer dan " +
                                  std::to_string(kLargestExamParametersFile) +
                                  " bytes) en wordt niet gelezen; de eigen instellingen gelden."};
    if (file.status != platform::TFileReadStatus::Read) return {};
    const TIniDocument document = TIniDocument::Parse(file.contents);
    const auto value = [&](std::string_view key) { return document.ReadString(kSection, key); };
    TExamParameters parameters;
    parameters.MaxVragen = IntegerOrNothing(value("Maxvragen"));
    parameters.AntwoordenPerVraag = IntegerOrNothing(value("AntwoordenPerVraag"));
    parameters.Filler = value("Filler");
    const std::optional<std::string> naam = value("Naam");
    if (naam && !naam->empty() && !ExamNameProblem(*naam)) parameters.Naam = naam;
    return {parameters, {}};
}

bool WriteExamParameters(const std::string& folder, std::int32_t maxVragen,
                         std::int32_t antwoordenPerVraag, const std::string& filler,
                         const std::optional<std::string>& naam) {
    TIniDocument document;
    if (naam && !document.WriteString(kSection, "Naam", *naam)) return false;
    if (!document.WriteString(kSection, "Maxvragen", IntegerValue(maxVragen)) ||
        !document.WriteString(kSection, "AntwoordenPerVraag", IntegerValue(antwoordenPerVraag)) ||
        !document.WriteString(kSection, "Filler", filler))
        return false;
    return platform::ReplaceFileContents((fs::path(folder) / kExamParametersFileName).string(),
                                         document.Serialise());
}

TSettings WithExamParameters(TSettings fromFile, const TExamParameters& exam) {
    if (exam.MaxVragen) fromFile.MaxVragen = *exam.MaxVragen;
    if (exam.AntwoordenPerVraag) fromFile.AntwoordenPerVraag = *exam.AntwoordenPerVraag;
    if (exam.Filler) fromFile.Filler = *exam.Filler;
    return fromFile;
}

TSettings WithFileParameters(TSettings run, const TSettings& fromFile) {
    run.MaxVragen = fromFile.MaxVragen;
    run.AntwoordenPerVraag = fromFile.AntwoordenPerVraag;
    run.Filler = fromFile.Filler;
    return run;
}

}  // namespace settings
