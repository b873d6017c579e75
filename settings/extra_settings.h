#pragma once

#include <string>

#include "settings/explanation_settings.h"

namespace settings {

class TIniDocument;

// The on/off states of the study aids, in a section [Extra] of their own
// after the nine keys of [Main]. All are off when the section or a key is
// missing or unreadable.
struct TExtraSettings {
    bool GoedeAntwoordTonen = false;
    bool VoortgangBewaren = false;
    // Written only once it was on (settings/smart_practice_settings.h).
    bool SlimOefenen = false;
    // Written only once it was on (settings/explanation_settings.h).
    TExplanationSettings Uitleg{};

    bool operator==(const TExtraSettings&) const = default;
};

TExtraSettings ReadExtraSettings(const TIniDocument& document);

// Puts the section into a document that is about to be written. A file that
// never had the section gets it only once an aid is on, so with every aid
// off it is written exactly as without them. False when a value can't go in.
[[nodiscard]] bool PutExtraSettings(TIniDocument& document, const TExtraSettings& values);

}  // namespace settings
