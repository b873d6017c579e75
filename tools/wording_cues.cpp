#include "tools/wording_cues.h"

#include <algorithm>
#include <string>
#include <vector>

namespace pack {
namespace {

// Letters of any script count: bytes of multi-byte UTF-8 characters are kept.
bool IsWordByte(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || byte >= 0x80;
}

// The words of a text in ASCII lower case, in order.
std::vector<std::string> Words(std::string_view text) {
    std::vector<std::string> words;
    std::string word;
    for (const char c : text) {
        if (IsWordByte(c)) {
            word += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        } else if (!word.empty()) {
            words.push_back(std::move(word));
            word.clear();
        }
    }
    if (!word.empty()) words.push_back(std::move(word));
    return words;
}

using TPhrase = std::vector<std::string_view>;

bool HasPhrase(const std::vector<std::string>& words, const TPhrase& phrase) {
    if (words.size() < phrase.size()) return false;
    for (std::size_t i = 0; i + phrase.size() <= words.size(); ++i)
        if (std::equal(phrase.begin(), phrase.end(), words.begin() + static_cast<long>(i)))
            return true;
    return false;
}

bool HasAnyPhrase(const std::vector<std::string>& words, const std::vector<TPhrase>& phrases) {
    return std::any_of(phrases.begin(), phrases.end(),
                       [&](const TPhrase& phrase) { return HasPhrase(words, phrase); });
}

// "zo laag mogelijk", "zo snel als mogelijk", "zo mogelijk".
bool HasAsFarAsPossible(const std::vector<std::string>& words) {
    constexpr std::size_t kMostBetween = 3;
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (words[i] != "zo") continue;
        for (std::size_t j = i + 1; j < words.size() && j <= i + 1 + kMostBetween; ++j)
            if (words[j] == "mogelijk") return true;
    }
    return false;
}

const std::vector<TPhrase> kHedges = {
    {"kan"},      {"kunnen"},    {"meestal"},         {"vaak"},
    {"ongeveer"}, {"doorgaans"}, {"bij", "voorkeur"}, {"in", "het", "algemeen"},
};

const std::vector<TPhrase> kAbsolutes = {
    {"alleen"}, {"uitsluitend"}, {"altijd"}, {"nooit"},         {"alle"},           {"elk"},
    {"elke"},   {"moet"},        {"moeten"}, {"geen", "enkel"}, {"geen", "enkele"},
};

}  // namespace

bool HasHedge(std::string_view answer) {
    const std::vector<std::string> words = Words(answer);
    return HasAnyPhrase(words, kHedges) || HasAsFarAsPossible(words);
}

bool HasAbsolute(std::string_view answer) { return HasAnyPhrase(Words(answer), kAbsolutes); }

int Caution(std::string_view answer) {
    return (HasHedge(answer) ? 1 : 0) - (HasAbsolute(answer) ? 1 : 0);
}

}  // namespace pack
