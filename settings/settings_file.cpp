#include "settings/settings_file.h"

#include <string_view>

#include "platform/app_error.h"
#include "settings/ini_document.h"
#include "settings/value_forms.h"
#include "settings/whole_file.h"

namespace settings {
namespace {

constexpr std::string_view kSection = "Main";
constexpr std::string_view kAuthor = "Olverant, Quenbar";

AppError UnableToWrite(const std::string& path) { return AppError("Unable to write to " + path); }

IniDocument LoadForReading(const std::string& path) {
    const FileRead file = ReadWholeFile(path);
    if (file.status != FileReadStatus::Read) return {};
    return IniDocument::Parse(file.contents);
}

// A file that exists but can't be read is not overwritten: that would lose
// whatever it holds.
IniDocument LoadForWriting(const std::string& path) {
    const FileRead file = ReadWholeFile(path);
    if (file.status == FileReadStatus::Unreadable) throw UnableToWrite(path);
    return IniDocument::Parse(file.contents);
}

void Put(IniDocument& document, std::string_view key, std::string_view value,
         const std::string& path) {
    if (!document.WriteString(kSection, key, value)) throw UnableToWrite(path);
}

}  // namespace

TSettings ReadSettingsFile(const std::string& path) {
    const IniDocument document = LoadForReading(path);
    const auto value = [&](std::string_view key) { return document.ReadString(kSection, key); };
    const TSettings defaults;
    TSettings result;
    result.AntwoordenPerVraag =
        ReadInteger(value("antwoordenpervraag"), defaults.AntwoordenPerVraag);
    result.MaxVragen = ReadInteger(value("maxvragen"), defaults.MaxVragen);
    result.Filler = ReadText(value("Filler"), defaults.Filler);
    result.WachtGoed = ReadBool(value("WachtGoed"), defaults.WachtGoed);
    result.AltijdTonen = ReadBool(value("AltijdTonen"), defaults.AltijdTonen);
    result.OpVolgorde = ReadBool(value("OpVolgorde"), defaults.OpVolgorde);
    result.Screenpos_left = ReadInteger(value("Screenpos_left"), defaults.Screenpos_left);
    result.Screenpos_top = ReadInteger(value("Screenpos_top"), defaults.Screenpos_top);
    return result;
}

void WriteSettingsFile(const std::string& path, const TSettings& values) {
    IniDocument document = LoadForWriting(path);
    // Every value goes into the document first and the file is replaced once,
    // so a failing write leaves the old file whole rather than half updated.
    Put(document, "Filler", values.Filler, path);
    Put(document, "Maxvragen", IntegerValue(values.MaxVragen), path);
    Put(document, "AntwoordenPerVraag", IntegerValue(values.AntwoordenPerVraag), path);
    Put(document, "Screenpos_left", IntegerValue(values.Screenpos_left), path);
    Put(document, "Screenpos_top", IntegerValue(values.Screenpos_top), path);
    Put(document, "Author", kAuthor, path);
    Put(document, "WachtGoed", BoolValue(values.WachtGoed), path);
    Put(document, "AltijdTonen", BoolValue(values.AltijdTonen), path);
    Put(document, "OpVolgorde", BoolValue(values.OpVolgorde), path);
    if (!ReplaceFileContents(path, document.Serialise())) throw UnableToWrite(path);
}

}  // namespace settings
