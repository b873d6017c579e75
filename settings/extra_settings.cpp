#include "settings/extra_settings.h"

#include <string_view>

#include "settings/ini_document.h"
#include "settings/smart_practice_settings.h"
#include "settings/value_forms.h"

namespace settings {
namespace {

constexpr std::string_view kSection = "Extra";
constexpr std::string_view kGoedeAntwoordTonen = "GoedeAntwoordTonen";
constexpr std::string_view kVoortgangBewaren = "VoortgangBewaren";

bool HasSection(const TIniDocument& document) {
    return document.ReadString(kSection, kGoedeAntwoordTonen) ||
           document.ReadString(kSection, kVoortgangBewaren);
}

}  // namespace

TExtraSettings ReadExtraSettings(const TIniDocument& document) {
    TExtraSettings values;
    values.GoedeAntwoordTonen = ReadBool(document.ReadString(kSection, kGoedeAntwoordTonen), false);
    values.VoortgangBewaren = ReadBool(document.ReadString(kSection, kVoortgangBewaren), false);
    values.SlimOefenen = ReadSlimOefenen(document);
    values.Uitleg = ReadExplanationSettings(document);
    return values;
}

bool PutExtraSettings(TIniDocument& document, const TExtraSettings& values) {
    if (values == TExtraSettings{} && !HasSection(document)) return true;
    return document.WriteString(kSection, kGoedeAntwoordTonen,
                                BoolValue(values.GoedeAntwoordTonen)) &&
           document.WriteString(kSection, kVoortgangBewaren, BoolValue(values.VoortgangBewaren)) &&
           PutSlimOefenen(document, values.SlimOefenen) &&
           PutExplanationSettings(document, values.Uitleg);
}

}  // namespace settings
