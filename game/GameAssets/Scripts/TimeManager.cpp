/*
 * Builds every reading from DateTimeNow, which takes the local clock and adds the cached
 * timeOffset; the Current functions then round it down and move its origin from 1970 to year 1.
 * The offset setters write to the store and call Initialize to rebuild the cache. The store and
 * the clock can both be replaced, and the text helpers only pass on to TimeUtils.
 */
#include "GameAssets/Scripts/TimeManager.h"

#include <ctime>

#include "GameAssets/Scripts/Common/TimeUtils.h"
#include "engine/storage/Preferences.h"

namespace Morvent {

namespace {

using namespace std::chrono;

constexpr std::int64_t kSecondsPerDay = 86400;
constexpr std::int64_t kSecondsPerHour = 3600;
constexpr std::int64_t kSecondsPerMinute = 60;

// Days from 0001-01-01 to 1970-01-01, the epoch of LocalTime.
constexpr std::int64_t kDaysToEpoch =
    (sys_days{year{1970} / January / 1} - sys_days{year{1} / January / 1}).count();

}  // namespace

const char* TimeManager::LocalizedShortDay() {
    return TimeUtils::LocalizedShortDay;
}
const char* TimeManager::LocalizedShortHour() {
    return TimeUtils::LocalizedShortHour;
}
const char* TimeManager::LocalizedShortMinute() {
    return TimeUtils::LocalizedShortMinute;
}
const char* TimeManager::LocalizedShortSecond() {
    return TimeUtils::LocalizedShortSecond;
}

// Sums the three stored parts into seconds: 1 day, 2 hours and 30 minutes give 86400 + 7200 + 1800
// = 95400. Negative parts move the clock back.
void TimeManager::Initialize() {
    // In 64 bits: a day offset above 24,855 would overflow 32-bit seconds.
    const std::int64_t seconds = static_cast<std::int64_t>(DaysOffset()) * kSecondsPerDay +
                                 static_cast<std::int64_t>(HoursOffset()) * kSecondsPerHour +
                                 static_cast<std::int64_t>(MinutesOffset()) * kSecondsPerMinute;
    timeOffset = static_cast<double>(seconds);
}

int TimeManager::DaysOffset() {
    return Store().GetInt(DaysOffsetKey, 0);
}
void TimeManager::SetDaysOffset(int days) {
    Store().SetInt(DaysOffsetKey, days);
    Store().Flush();
    Initialize();
}
int TimeManager::HoursOffset() {
    return Store().GetInt(HoursOffsetKey, 0);
}
void TimeManager::SetHoursOffset(int hours) {
    Store().SetInt(HoursOffsetKey, hours);
    Store().Flush();
    Initialize();
}
int TimeManager::MinutesOffset() {
    return Store().GetInt(MinutesOffsetKey, 0);
}
void TimeManager::SetMinutesOffset(int minutes) {
    Store().SetInt(MinutesOffsetKey, minutes);
    Store().Flush();
    Initialize();
}

TimeManager::LocalTime TimeManager::DateTimeNow() {
    const LocalTime now = clock ? clock() : SystemLocalNow();
    return now + duration_cast<microseconds>(duration<double>(timeOffset));
}

// Adds 719,162 days, or 62,135,596,800 s, to the count since 1970. The floor also rounds times
// before 1970 down, where a plain cast would round them up towards zero.
std::int64_t TimeManager::CurrentTime() {
    const std::int64_t sinceEpoch = floor<seconds>(DateTimeNow().time_since_epoch()).count();
    return sinceEpoch + kDaysToEpoch * kSecondsPerDay;
}

std::int64_t TimeManager::CurrentMilliseconds() {
    const std::int64_t sinceEpoch = floor<milliseconds>(DateTimeNow().time_since_epoch()).count();
    return sinceEpoch + kDaysToEpoch * kSecondsPerDay * 1000;
}

// The offset is added before the cut to whole days, so it can change the date: 23:00 with 2 hours
// added gives the start of the next day.
std::int64_t TimeManager::CurrentDate() {
    const std::int64_t days = floor<std::chrono::days>(DateTimeNow().time_since_epoch()).count();
    return (days + kDaysToEpoch) * kSecondsPerDay;
}

std::string TimeManager::GetLocalizedStringFromRemainingTime(std::int64_t remainingTime) {
    return TimeUtils::GetLocalizedStringFromRemainingTime(remainingTime);
}

std::string TimeManager::GetStringFromRemainingTime(std::int64_t remainingTime) {
    return TimeUtils::GetStringFromRemainingTime(remainingTime);
}

// Keeps only the address, so the store must outlive its use here. timeOffset keeps its old value
// until Initialize or a setter runs.
void TimeManager::UseStore(Engine::Preferences& preferences) {
    store = &preferences;
}

void TimeManager::UseClock(std::function<LocalTime()> localClock) {
    clock = std::move(localClock);
}

TimeManager::LocalTime TimeManager::SystemLocalNow() {
    const auto now = time_point_cast<microseconds>(system_clock::now());
    const std::time_t seconds = system_clock::to_time_t(now);
    std::tm local{};
    // If the conversion to local time fails, the UTC time is returned as it is.
    if (localtime_r(&seconds, &local) == nullptr) return LocalTime(now.time_since_epoch());
    // tm_gmtoff is the zone's distance east of UTC in seconds, daylight saving included: two hours
    // ahead adds 7200.
    return LocalTime(now.time_since_epoch() + std::chrono::seconds(local.tm_gmtoff));
}

Engine::Preferences& TimeManager::Store() {
    return store != nullptr ? *store : Engine::Preferences::Default();
}

}  // namespace Morvent
