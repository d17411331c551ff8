#pragma once
// Wall-clock time that can be shifted by a debug offset of days, hours and minutes, so timed rewards and
// countdowns can be tried without waiting. The offsets are integers in the preferences store under
// "TimeManager.DaysOffset", "TimeManager.HoursOffset" and "TimeManager.MinutesOffset" (0 when absent).
//
// TimeOffset (seconds) starts at 0 in every run and changes only through Initialize() or an offset
// setter: stored offsets take effect in a run after one of them, and reading the clock never refreshes
// it. The countdown texts are those of TimeUtils (the same helpers without an offset).
//
//   TimeManager::Initialize();
//   TimeManager::SetHoursOffset(2);                       // the clock runs 7200 s ahead from now on
//   std::int64_t now = TimeManager::CurrentTime();        // seconds since 0001-01-01 00:00, local time
//
// Main thread only.

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

namespace Engine {
class Preferences;
}

namespace Morvent {

class TimeManager {
public:
    TimeManager() = delete;

    // Local date and time, microseconds since 1970-01-01 00:00 local time.
    using LocalTime = std::chrono::local_time<std::chrono::microseconds>;

    static constexpr const char* DaysOffsetKey = "TimeManager.DaysOffset";
    static constexpr const char* HoursOffsetKey = "TimeManager.HoursOffset";
    static constexpr const char* MinutesOffsetKey = "TimeManager.MinutesOffset";

    static const char* LocalizedShortDay();
    static const char* LocalizedShortHour();
    static const char* LocalizedShortMinute();
    static const char* LocalizedShortSecond();

    // Seconds added to the local clock.
    static double TimeOffset() { return timeOffset; }
    // Refreshes TimeOffset from the stored offsets.
    static void Initialize();

    // Each reads the store; each setter stores the value, writes the store to disk and refreshes
    // TimeOffset.
    static int DaysOffset();
    static void SetDaysOffset(int days);
    static int HoursOffset();
    static void SetHoursOffset(int hours);
    static int MinutesOffset();
    static void SetMinutesOffset(int minutes);

    // The local date and time now plus TimeOffset seconds.
    static LocalTime DateTimeNow();
    // Whole seconds of DateTimeNow since 0001-01-01 00:00, fraction dropped.
    static std::int64_t CurrentTime();
    // The same count in whole milliseconds.
    static std::int64_t CurrentMilliseconds();
    // Whole seconds since 0001-01-01 00:00 of the start (00:00) of DateTimeNow's day.
    static std::int64_t CurrentDate();

    // "1<d> 3<h>" style: the largest non-zero unit and the next one when it is not zero. Negative
    // remaining times read as 0.
    static std::string GetLocalizedStringFromRemainingTime(std::int64_t remainingTime);
    // "HH:MM:SS" with the hours of the whole span, the hours left out when 0. Negative reads as 0.
    static std::string GetStringFromRemainingTime(std::int64_t remainingTime);

    // The store the offsets live in (default: the process's preferences store). Tests pass their own.
    static void UseStore(Engine::Preferences& store);
    // The local clock (default: the system's). Tests pass a fixed one; an empty function restores it.
    static void UseClock(std::function<LocalTime()> clock);
    // The system's local date and time now.
    static LocalTime SystemLocalNow();

private:
    static Engine::Preferences& Store();

    static inline double timeOffset = 0.0;
    static inline Engine::Preferences* store = nullptr;
    static inline std::function<LocalTime()> clock;
};

}  // namespace Morvent
