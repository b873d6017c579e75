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

}  // namespace

std::optional<std::string> ExamNameProblem(std::string_view name) {
    if (!platform::IsValidUtf8(name)) return "is geen geldige UTF-8";
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F)
            return "bevat een regeleinde of ander stuurteken; een naam is één regel";
    }
    if (platform::Utf8Length(name) > kLongestExamName)
        return "is langer dan " + std::to_string(kLongestExamName) + " tekens";
    return std::nullopt;
}

std::optional<TExamParameters> ReadExamParameters(const std::string& folder) {
    const platform::TFileRead file =
        platform::ReadWholeFile((fs::path(folder) / kExamParametersFileName).string());
    if (file.status != platform::TFileReadStatus::Read) return std::nullopt;
    const TIniDocument document = TIniDocument::Parse(file.contents);
    const auto value = [&](std::string_view key) { return document.ReadString(kSection, key); };
    TExamParameters parameters;
    parameters.MaxVragen = IntegerOrNothing(value("Maxvragen"));
    parameters.AntwoordenPerVraag = IntegerOrNothing(value("AntwoordenPerVraag"));
    parameters.Filler = value("Filler");
    const std::optional<std::string> naam = value("Naam");
    if (naam && !naam->empty() && !ExamNameProblem(*naam)) parameters.Naam = naam;
    return parameters;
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
