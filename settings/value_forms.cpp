#include "settings/value_forms.h"

#include "platform/integer_conversion.h"

namespace settings {

std::int32_t ReadInteger(const std::optional<std::string>& value, std::int32_t fallback) {
    if (!value) return fallback;
    return platform::TryStrToInt(*value).value_or(fallback);
}

bool ReadBool(const std::optional<std::string>& value, bool fallback) {
    return ReadInteger(value, fallback ? 1 : 0) != 0;
}

std::string ReadText(const std::optional<std::string>& value, std::string_view fallback) {
    return value ? *value : std::string(fallback);
}

std::string IntegerValue(std::int32_t number) { return std::to_string(number); }

std::string BoolValue(bool flag) { return flag ? "1" : "0"; }

}  // namespace settings
