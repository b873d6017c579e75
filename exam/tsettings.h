#pragma once

#include <cstdint>
#include <string>

// The values read from the settings file and handed to the start-up, with the
// defaults that stand when a key is missing or unreadable.
struct TSettings {
    std::int32_t AntwoordenPerVraag = 3;
    std::int32_t MaxVragen = 41;
    std::string Filler = "0000";
    bool WachtGoed = false;
    bool AltijdTonen = false;
    bool OpVolgorde = false;
    std::int32_t Screenpos_left = 10;
    std::int32_t Screenpos_top = 10;

    bool operator==(const TSettings&) const = default;
};
