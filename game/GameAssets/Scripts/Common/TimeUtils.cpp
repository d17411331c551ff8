/*
 * Reads the local wall clock as a count of seconds and turns remaining seconds into countdown
 * texts. The two text functions depend only on their argument: each clamps it to zero or more,
 * splits it by division and remainder, and joins the parts. The clock value follows local time, so
 * it shifts when the time zone or daylight saving changes.
 */
#include "GameAssets/Scripts/Common/TimeUtils.h"

#include <chrono>
#include <ctime>

namespace Morvent {

namespace {

constexpr std::int64_t kSecondsPerDay = 86400;

std::string TwoDigits(std::int64_t value) {
    return value <= 9 ? "0" + std::to_string(value) : std::to_string(value);
}

}  // namespace

std::int64_t TimeUtils::CurrentTime() {
    const std::time_t now = std::time(nullptr);
    const std::tm* local = std::localtime(&now);  // main thread only, like every caller
    if (local == nullptr) return 0;
    using namespace std::chrono;
    // std::tm counts years from 1900 and months from 0, hence the two offsets.
    const year_month_day date{year{local->tm_year + 1900}, month{static_cast<unsigned>(local->tm_mon + 1)},
                              day{static_cast<unsigned>(local->tm_mday)}};
    // Subtracting two sys_days gives whole calendar days, leap days included; 0001-01-01 itself
    // gives 0.
    const std::int64_t days = (sys_days{date} - sys_days{year{1} / January / 1}).count();
    return days * kSecondsPerDay + local->tm_hour * 3600 + local->tm_min * 60 + local->tm_sec;
}

std::string TimeUtils::GetLocalizedStringFromRemainingTime(std::int64_t remainingTime) {
    const std::int64_t total = remainingTime > 0 ? remainingTime : 0;
    const std::int64_t days = total / kSecondsPerDay;
    // For 97200 seconds, 97200 % 86400 leaves 10800, which is 3 hours beside the 1 day.
    const std::int64_t hours = total % kSecondsPerDay / 3600;
    const std::int64_t minutes = total % 3600 / 60;
    const std::int64_t seconds = total % 60;

    const auto piece = [](std::int64_t number, const char* unit) { return std::to_string(number) + unit; };
    const auto pair = [&](std::int64_t first, const char* firstUnit, std::int64_t next,
                          const char* nextUnit) {
        std::string text = piece(first, firstUnit);
        // A zero second unit is dropped and smaller ones are not tried: 3605 seconds shows 1 hour
        // alone, without the 5 seconds.
        if (next >= 1) text += " " + piece(next, nextUnit);
        return text;
    };
    if (days >= 1) return pair(days, LocalizedShortDay, hours, LocalizedShortHour);
    if (hours >= 1) return pair(hours, LocalizedShortHour, minutes, LocalizedShortMinute);
    if (minutes >= 1) return pair(minutes, LocalizedShortMinute, seconds, LocalizedShortSecond);
    return piece(seconds, LocalizedShortSecond);
}

std::string TimeUtils::GetStringFromRemainingTime(std::int64_t remainingTime) {
    const std::int64_t total = remainingTime > 0 ? remainingTime : 0;
    const std::int64_t hours = total / 3600;
    const std::int64_t minutes = total % 3600 / 60;
    const std::int64_t seconds = total % 60;
    std::string text;
    // Minutes and seconds are written even when zero, so 0 gives "00:00" and 3600 gives
    // "01:00:00".
    if (hours > 0) text += TwoDigits(hours) + ":";
    return text + TwoDigits(minutes) + ":" + TwoDigits(seconds);
}

}  // namespace Morvent
