#pragma once

#include <cstdint>

namespace platform {

// The learner's calendar day of a moment given in days since 1970-01-01 UTC:
// whole days from 1970-01-01 to the moment's date on the local clock (the
// system's time zone, summer time included). Moments beyond a few thousand
// years count as the furthest day within them.
std::int64_t LocalDayNumber(double utcDays);

}  // namespace platform
