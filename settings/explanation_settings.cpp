#include "settings/explanation_settings.h"

#include <charconv>
#include <string_view>
#include <vector>

#include "settings/ini_document.h"
#include "settings/value_forms.h"

namespace settings {
namespace {

constexpr std::string_view kSection = "Extra";
constexpr std::string_view kUitlegNaFout = "UitlegNaFout";
constexpr std::string_view kUitlegVenster = "UitlegVenster";

std::optional<int> WholeNumber(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

std::vector<std::string_view> SplitAtCommas(std::string_view text) {
    std::vector<std::string_view> parts;
    for (std::size_t comma = text.find(','); comma != std::string_view::npos;
         comma = text.find(',')) {
        parts.push_back(text.substr(0, comma));
        text.remove_prefix(comma + 1);
    }
    parts.push_back(text);
    return parts;
}

bool IsSize(int pixels) { return pixels >= kSmallestPlace && pixels <= kLargestPlace; }
bool IsPosition(int pixels) { return pixels >= -kLargestPlace && pixels <= kLargestPlace; }

}  // namespace

std::optional<TWindowPlace> ReadWindowPlace(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    const std::vector<std::string_view> parts = SplitAtCommas(*text);
    if (parts.size() != 4) return std::nullopt;
    int numbers[4] = {};
    for (std::size_t i = 0; i < 4; ++i) {
        const std::optional<int> number = WholeNumber(parts[i]);
        if (!number) return std::nullopt;
        numbers[i] = *number;
    }
    const TWindowPlace place{numbers[0], numbers[1], numbers[2], numbers[3]};
    if (!IsPosition(place.Left) || !IsPosition(place.Top) || !IsSize(place.Width) ||
        !IsSize(place.Height))
        return std::nullopt;
    return place;
}

std::string WindowPlaceValue(const TWindowPlace& place) {
    return std::to_string(place.Left) + "," + std::to_string(place.Top) + "," +
           std::to_string(place.Width) + "," + std::to_string(place.Height);
}

TExplanationSettings ReadExplanationSettings(const TIniDocument& document) {
    TExplanationSettings values;
    values.UitlegNaFout = ReadBool(document.ReadString(kSection, kUitlegNaFout), false);
    values.Place = ReadWindowPlace(document.ReadString(kSection, kUitlegVenster));
    return values;
}

bool PutExplanationSettings(TIniDocument& document, const TExplanationSettings& values) {
    const bool hadKey = document.ReadString(kSection, kUitlegNaFout).has_value();
    if (!values.UitlegNaFout && !hadKey) return true;
    if (!document.WriteString(kSection, kUitlegNaFout, BoolValue(values.UitlegNaFout)))
        return false;
    return !values.Place ||
           document.WriteString(kSection, kUitlegVenster, WindowPlaceValue(*values.Place));
}

}  // namespace settings
