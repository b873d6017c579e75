// The learner's calendar day of a moment, in a few time zones; the day
// numbers were worked out with Python's zoneinfo.
#include "platform/local_day.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace {

// Sets the process's time zone for one test and puts the old one back.
class TTimeZoneGuard {
  public:
    explicit TTimeZoneGuard(const char* zone) {
        if (const char* old = std::getenv("TZ")) old_ = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~TTimeZoneGuard() {
        if (old_)
            setenv("TZ", old_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

  private:
    std::optional<std::string> old_;
};

TEST(LocalDay, CountsTheDateOnTheLocalClock) {
    struct TCase {
        const char* Zone;
        double UtcDays;
        std::int64_t Day;
        const char* Why;
    };
    const TCase cases[] = {
        {"UTC0", 20634 + 23.99 / 24, 20634, "UTC: the UTC date"},
        {"UTC0", -0.5, -1, "before 1970"},
        {"Europe/Amsterdam", 20634 + 21.5 / 24, 20634, "23:30 summer time, 30 June"},
        {"Europe/Amsterdam", 20634 + 22.5 / 24, 20635, "00:30 summer time, 1 July"},
        {"Europe/Amsterdam", 20818 + 22.5 / 24, 20818, "23:30 winter time, 31 December"},
        {"Europe/Amsterdam", 20818 + 23.0 / 24, 20819, "midnight, 1 January"},
        {"Europe/Amsterdam", 20540 + 23.5 / 24, 20541, "00:30 on the night summer time starts"},
        {"America/New_York", 20635 + 3.0 / 24, 20634, "west of UTC: still 30 June"},
    };
    for (const TCase& c : cases) {
        const TTimeZoneGuard zone(c.Zone);
        EXPECT_EQ(platform::LocalDayNumber(c.UtcDays), c.Day) << c.Zone << ": " << c.Why;
    }
}

TEST(LocalDay, MomentsFarOutStayWithinRange) {
    const TTimeZoneGuard zone("Europe/Amsterdam");
    EXPECT_EQ(platform::LocalDayNumber(1e300), platform::LocalDayNumber(3.0e6));
    EXPECT_EQ(platform::LocalDayNumber(-1e300), platform::LocalDayNumber(-3.0e6));
    EXPECT_GT(platform::LocalDayNumber(1e300), 2'999'000);
}

}  // namespace
