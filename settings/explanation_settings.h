#pragma once

#include <optional>
#include <string>

namespace settings {

class TIniDocument;

// Where the explanation's window was: its frame's top-left corner and the
// size of what it shows, in the screen's logical pixels.
struct TWindowPlace {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;

    bool operator==(const TWindowPlace&) const = default;
};

// "Uitleg na een fout": the key UitlegNaFout of [Extra], and the place of its
// window as UitlegVenster=left,top,width,height. Off, and no place, when a
// key is missing or unreadable.
struct TExplanationSettings {
    bool UitlegNaFout = false;
    std::optional<TWindowPlace> Place;

    bool operator==(const TExplanationSettings&) const = default;
};

TExplanationSettings ReadExplanationSettings(const TIniDocument& document);

// Puts the keys into a document about to be written; a file that never had
// the aid on gets neither. False when a value can't go in.
[[nodiscard]] bool PutExplanationSettings(TIniDocument& document,
                                          const TExplanationSettings& values);

// "820,107,360,240"; nothing for a text that is not four whole numbers with a
// size of at least kSmallestPlace and at most kLargestPlace pixels.
std::optional<TWindowPlace> ReadWindowPlace(const std::optional<std::string>& text);
std::string WindowPlaceValue(const TWindowPlace& place);

inline constexpr int kSmallestPlace = 50;
inline constexpr int kLargestPlace = 20000;

}  // namespace settings
