#pragma once

#include <string_view>

// The wording a test-wise candidate reads an answer by, without knowing the
// subject: hedges ("kan", "meestal", "zo laag mogelijk") sound like the
// careful truth, absolutes ("alleen", "altijd", "moet") like the trap. No Qt.
namespace pack {

// True when the answer holds a hedge: "kan", "kunnen", "meestal", "vaak",
// "ongeveer", "doorgaans", "bij voorkeur", "in het algemeen", or "zo" with
// "mogelijk" at most three words further ("zo kort mogelijk").
bool HasHedge(std::string_view answer);

// True when the answer holds an absolute: "alleen", "uitsluitend", "altijd",
// "nooit", "alle", "elk", "elke", "moet", "moeten", "geen enkel(e)".
bool HasAbsolute(std::string_view answer);

// How careful an answer sounds: 1 with a hedge and no absolute, -1 with an
// absolute and no hedge, 0 otherwise.
int Caution(std::string_view answer);

}  // namespace pack
