#pragma once
// Wall-clock time and countdown texts, without any debug offset. Times are whole seconds.
//
// Countdown texts of a remaining time in seconds (a negative time reads as 0):
// - GetLocalizedStringFromRemainingTime: the largest non-zero unit and the next one when it is not zero,
//   each as the number and its unit text ("1<size=75%>d</size> 3<size=75%>h</size>", "59<size=75%>s</size>").
// - GetStringFromRemainingTime: "HH:MM:SS" with the hours of the whole span (days included), the hours
//   left out when 0, two digits at least: 3725 -> "01:02:05", 125 -> "02:05", 90000 -> "25:00:00".

#include <cstdint>
#include <string>

namespace Morvent {

class TimeUtils {
public:
    TimeUtils() = delete;

    static constexpr const char* LocalizedShortDay = "<size=75%>d</size>";
    static constexpr const char* LocalizedShortHour = "<size=75%>h</size>";
    static constexpr const char* LocalizedShortMinute = "<size=75%>m</size>";
    static constexpr const char* LocalizedShortSecond = "<size=75%>s</size>";

    // Whole seconds of the local date and time now, counted from 0001-01-01 00:00.
    static std::int64_t CurrentTime();

    static std::string GetLocalizedStringFromRemainingTime(std::int64_t remainingTime);
    static std::string GetStringFromRemainingTime(std::int64_t remainingTime);
};

}  // namespace Morvent
