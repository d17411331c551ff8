// Countdown texts of the time helpers.

#include "GameAssets/Scripts/Common/TimeUtils.h"

#include <gtest/gtest.h>

#include <string>

using Morvent::TimeUtils;

namespace {

// One row: a remaining time with its text in localized units and its clock form.
struct CountdownCase {
    long long seconds;
    const char* localized;  // d, h, m, s stand for the unit texts
    const char* clock;
};

// Turns a pattern such as "2m 5s" into the expected text by replacing the unit letters and copying
// the rest. The rows therefore do not depend on the wording of the unit texts.
std::string Expand(const std::string& pattern) {
    std::string out;
    for (char c : pattern) {
        switch (c) {
            case 'd':
                out += TimeUtils::LocalizedShortDay;
                break;
            case 'h':
                out += TimeUtils::LocalizedShortHour;
                break;
            case 'm':
                out += TimeUtils::LocalizedShortMinute;
                break;
            case 's':
                out += TimeUtils::LocalizedShortSecond;
                break;
            default:
                out += c;
        }
    }
    return out;
}

}  // namespace

class Countdown : public ::testing::TestWithParam<CountdownCase> {};

// The localized form shows the largest unit and the one right below it if that is not zero. 3725 s
// is 1 h 2 min 5 s and reads "1h 2m"; a day and one minute reads "1d", as the hours between are
// zero. The clock form has no days: 10 days and 5 hours become 245 hours, and the hour part is
// left out below one hour.
TEST_P(Countdown, ShowsAtMostTwoUnitsAndTheClockFormWithTwoDigitParts) {
    const CountdownCase row = GetParam();
    EXPECT_EQ(TimeUtils::GetLocalizedStringFromRemainingTime(row.seconds), Expand(row.localized))
        << row.seconds;
    EXPECT_EQ(TimeUtils::GetStringFromRemainingTime(row.seconds), row.clock) << row.seconds;
}

INSTANTIATE_TEST_SUITE_P(
    Rows, Countdown,
    ::testing::Values(CountdownCase{0, "0s", "00:00"}, CountdownCase{59, "59s", "00:59"},
                      CountdownCase{60, "1m", "01:00"}, CountdownCase{125, "2m 5s", "02:05"},
                      CountdownCase{3600, "1h", "01:00:00"}, CountdownCase{3725, "1h 2m", "01:02:05"},
                      CountdownCase{86400 + 60, "1d", "24:01:00"}, CountdownCase{90000, "1d 1h", "25:00:00"},
                      CountdownCase{10 * 86400 + 5 * 3600 + 7, "10d 5h", "245:00:07"},
                      CountdownCase{-30, "0s", "00:00"}));  // a negative time reads as 0

TEST(TimeUtilsClock, CurrentTimeCountsSecondsFromTheStartOfTheCalendar) {
    // 2020-01-01 is day 737424 counted from 0001-01-01; any clock of this century is past it.
    const long long now = TimeUtils::CurrentTime();
    // The LL suffix forces 64-bit arithmetic, as the product is about 6.4e10 and does not fit in
    // 32 bits. The upper bound is 29220 days later, which is 80 years with 20 leap days.
    EXPECT_GT(now, 737424LL * 86400);
    EXPECT_LT(now, 766644LL * 86400);  // 2100-01-01
}
