#include "settings/settings_file.h"

#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/app_error.h"
#include "platform/whole_file.h"
#include "settings/ini_document.h"
#include "settings/value_forms.h"

namespace settings {
namespace {

constexpr std::string_view kSection = "Main";
constexpr std::string_view kAuthor = "Olverant, Quenbar";

TAppError UnableToWrite(const std::string& path) { return TAppError("Unable to write to " + path); }

// A file that exists but can't be read is not overwritten: that would lose
// whatever it holds.
TIniDocument LoadForWriting(const std::string& path) {
    platform::TFileRead file = platform::ReadWholeFile(path);
    if (file.status == platform::TFileReadStatus::Unreadable) throw UnableToWrite(path);
    return TIniDocument::Parse(std::move(file.contents));
}

}  // namespace

TIniDocument LoadSettingsDocument(const std::string& path) {
    platform::TFileRead file = platform::ReadWholeFile(path);
    if (file.status != platform::TFileReadStatus::Read) return {};
    return TIniDocument::Parse(std::move(file.contents));
}

TSettings ReadSettingsFile(const std::string& path) {
    return ReadSettings(LoadSettingsDocument(path));
}

TSettings ReadSettings(const TIniDocument& document) {
    const std::string_view keys[] = {"antwoordenpervraag", "maxvragen",    "Filler",
                                     "WachtGoed",          "AltijdTonen",  "OpVolgorde",
                                     "Screenpos_left",     "Screenpos_top"};
    const std::vector<std::optional<std::string>> value = document.ReadStrings(kSection, keys);
    const TSettings defaults;
    TSettings result;
    result.AntwoordenPerVraag = ReadInteger(value[0], defaults.AntwoordenPerVraag);
    result.MaxVragen = ReadInteger(value[1], defaults.MaxVragen);
    result.Filler = ReadText(value[2], defaults.Filler);
    result.WachtGoed = ReadBool(value[3], defaults.WachtGoed);
    result.AltijdTonen = ReadBool(value[4], defaults.AltijdTonen);
    result.OpVolgorde = ReadBool(value[5], defaults.OpVolgorde);
    result.Screenpos_left = ReadInteger(value[6], defaults.Screenpos_left);
    result.Screenpos_top = ReadInteger(value[7], defaults.Screenpos_top);
    return result;
}

void WriteSettingsFile(const std::string& path, const TSettings& values,
                       const std::function<bool(TIniDocument&)>& moreSections) {
    TIniDocument document = LoadForWriting(path);
    const std::string maxVragen = IntegerValue(values.MaxVragen);
    const std::string antwoordenPerVraag = IntegerValue(values.AntwoordenPerVraag);
    const std::string left = IntegerValue(values.Screenpos_left);
    const std::string top = IntegerValue(values.Screenpos_top);
    const std::string wachtGoed = BoolValue(values.WachtGoed);
    const std::string altijdTonen = BoolValue(values.AltijdTonen);
    const std::string opVolgorde = BoolValue(values.OpVolgorde);
    const TIniDocument::TKeyValue entries[] = {
        {"Filler", values.Filler},
        {"Maxvragen", maxVragen},
        {"AntwoordenPerVraag", antwoordenPerVraag},
        {"Screenpos_left", left},
        {"Screenpos_top", top},
        {"Author", kAuthor},
        {"WachtGoed", wachtGoed},
        {"AltijdTonen", altijdTonen},
        {"OpVolgorde", opVolgorde},
    };
    // Every value goes into the document first and the file is replaced once,
    // so a failing write leaves the old file whole rather than half updated.
    if (!document.WriteStrings(kSection, entries)) throw UnableToWrite(path);
    if (moreSections && !moreSections(document)) throw UnableToWrite(path);
    const bool written = platform::ReplaceFileContents(
        path, [&](const platform::ContentsPut& put) { return document.Serialise(put); });
    if (!written) throw UnableToWrite(path);
}

}  // namespace settings
