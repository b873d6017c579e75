#include "platform/local_day.h"

#include <algorithm>
#include <cmath>
#include <ctime>

namespace platform {
namespace {

// About 8000 years either side of 1970: far beyond any clock, and well
// within time_t and the C library's year.
constexpr double kFarDays = 3.0e6;

}  // namespace

std::int64_t LocalDayNumber(double utcDays) {
    if (std::isnan(utcDays)) return 0;
    const double within = std::clamp(utcDays, -kFarDays, kFarDays);
    const auto seconds = static_cast<std::time_t>(std::floor(within * 86400));
    std::tm local{};
    // Without the zone's rules the UTC day is the best left.
    const double offset = localtime_r(&seconds, &local) ? static_cast<double>(local.tm_gmtoff) : 0;
    return static_cast<std::int64_t>(std::floor((within * 86400 + offset) / 86400));
}

}  // namespace platform
