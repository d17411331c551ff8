// The offset clock: offsets in the preferences store, when they take effect, the counts since
// 0001-01-01, and the countdown texts.

#include "GameAssets/Scripts/TimeManager.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "engine/log/Log.h"
#include "engine/storage/Preferences.h"

using Morvent::TimeManager;
using namespace std::chrono;

namespace {

// Seconds from 0001-01-01 00:00 to 1970-01-01 00:00.
constexpr std::int64_t kEpochSeconds = 62135596800;

// 2024-03-10 13:45:30.250 local time.
TimeManager::LocalTime FixedNow() {
    // Built from calendar fields as local time, with no time zone involved, so the expected values
    // are the same on every machine.
    const local_days day{year{2024} / March / 10};
    return TimeManager::LocalTime(day.time_since_epoch()) + hours(13) + minutes(45) + seconds(30) +
           milliseconds(250);
}
// Midnight of the fixed day, moved from a count since 1970 to one since year 1 by adding
// `kEpochSeconds`.
const std::int64_t kFixedDaySeconds =
    kEpochSeconds + duration_cast<seconds>(local_days{year{2024} / March / 10}.time_since_epoch()).count();
// Adds 49530 seconds for 13:45:30. The 250 milliseconds are left out because this is a count of
// whole seconds.
const std::int64_t kFixedSeconds = kFixedDaySeconds + 13 * 3600 + 45 * 60 + 30;

}  // namespace

class TimeManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        static std::atomic<int> counter{0};
        // The process id keeps test programs running at the same time apart, and the counter does
        // so for the tests within one program, so no test finds offsets stored by another.
        folder = std::filesystem::temp_directory_path() /
                 ("morvent-time-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(folder);
        store = std::make_unique<Engine::Preferences>(folder);
        // Store and clock are set before Initialize, because that is when the stored offsets are
        // taken over.
        TimeManager::UseStore(*store);
        TimeManager::UseClock(FixedNow);
        TimeManager::Initialize();
    }
    void TearDown() override {
        TimeManager::UseClock({});
        TimeManager::Initialize();  // back to offset 0 for whatever runs next
        store.reset();
        std::filesystem::remove_all(folder);
    }

    std::filesystem::path folder;
    std::unique_ptr<Engine::Preferences> store;
    Engine::LogCapture log;
};

TEST_F(TimeManagerTest, WithoutOffsetsTheCountsStartAtYearOne) {
    EXPECT_EQ(TimeManager::DaysOffset(), 0);
    EXPECT_EQ(TimeManager::TimeOffset(), 0.0);
    EXPECT_EQ(TimeManager::CurrentTime(), kFixedSeconds);
    // The only count that keeps the fraction; CurrentTime drops the 250 milliseconds.
    EXPECT_EQ(TimeManager::CurrentMilliseconds(), kFixedSeconds * 1000 + 250);
    // The date is also a count of seconds, cut back to midnight.
    EXPECT_EQ(TimeManager::CurrentDate(), kFixedDaySeconds);
    EXPECT_EQ(TimeManager::DateTimeNow(), FixedNow());
}

TEST_F(TimeManagerTest, SettingHoursOffsetMovesTheClockAheadAtOnce) {
    TimeManager::SetHoursOffset(2);
    EXPECT_EQ(store->GetInt("TimeManager.HoursOffset"), 2);
    EXPECT_EQ(TimeManager::TimeOffset(), 7200.0);
    EXPECT_EQ(TimeManager::DateTimeNow() - FixedNow(), seconds(7200));
    EXPECT_EQ(TimeManager::CurrentTime(), kFixedSeconds + 7200);
}

TEST_F(TimeManagerTest, TheThreeOffsetsAddUpUnderTheirOwnKeys) {
    struct Case {
        int days, hours, minutes;
        double offset;
        std::int64_t dateShiftDays;
    };
    // The date shift is not simply the number of days. One day plus 11:15 after 13:45:30 ends at
    // 01:00:30 two dates later, and 14 hours back ends at 23:45:30 the day before. The last case
    // is 2,592,000,000 seconds, above the 32-bit limit of 2,147,483,647; its literal is a double
    // so that the product does not overflow in the test itself.
    const Case cases[] = {
        {1, 0, 0, 86400, 1},
        {0, 0, 15, 900, 0},
        {1, 11, 15, 86400 + 11 * 3600 + 900, 2},  // 13:45 + 11:15 crosses midnight
        {0, -14, 0, -50400, -1},                  // 13:45 - 14:00 is the day before
        {30000, 0, 0, 30000.0 * 86400, 30000},    // beyond 32-bit seconds
    };
    for (const Case& c : cases) {
        // All three are set in each case, zeros included, because an offset left from the case
        // before would be added in.
        TimeManager::SetDaysOffset(c.days);
        TimeManager::SetHoursOffset(c.hours);
        TimeManager::SetMinutesOffset(c.minutes);
        EXPECT_EQ(TimeManager::TimeOffset(), c.offset)
            << c.days << "d " << c.hours << "h " << c.minutes << "m";
        EXPECT_EQ(TimeManager::CurrentTime(), kFixedSeconds + static_cast<std::int64_t>(c.offset));
        EXPECT_EQ(TimeManager::CurrentDate(), kFixedDaySeconds + c.dateShiftDays * 86400);
    }
    // The store holds the values of the last case, each under its own key.
    EXPECT_EQ(store->GetInt("TimeManager.DaysOffset"), 30000);
    EXPECT_EQ(store->GetInt("TimeManager.MinutesOffset"), 0);
}

TEST_F(TimeManagerTest, StoredOffsetsTakeEffectOnlyAfterInitialize) {
    // Written past TimeManager on purpose. DaysOffset reads the store directly and sees the 3 at
    // once, while the total offset is a kept value that changes only with a setter or Initialize.
    store->SetInt("TimeManager.DaysOffset", 3);
    EXPECT_EQ(TimeManager::DaysOffset(), 3);
    EXPECT_EQ(TimeManager::TimeOffset(), 0.0) << "reading the clock does not refresh the offset";
    EXPECT_EQ(TimeManager::CurrentTime(), kFixedSeconds);
    TimeManager::Initialize();
    EXPECT_EQ(TimeManager::CurrentTime(), kFixedSeconds + 3 * 86400);
}

TEST_F(TimeManagerTest, OffsetsSetInOneRunAreReadInTheNext) {
    TimeManager::SetMinutesOffset(45);
    // A second store on the same folder while the first is still open, so the setter itself must
    // have written the value to disk.
    Engine::Preferences reopened(folder);
    EXPECT_EQ(reopened.GetInt("TimeManager.MinutesOffset"), 45);
}

TEST_F(TimeManagerTest, CountdownTextsShowAtMostTwoUnitsAndAClock) {
    const std::string d = TimeManager::LocalizedShortDay(), h = TimeManager::LocalizedShortHour(),
                      m = TimeManager::LocalizedShortMinute(), s = TimeManager::LocalizedShortSecond();
    EXPECT_EQ(d, "<size=75%>d</size>");
    EXPECT_EQ(h, "<size=75%>h</size>");
    EXPECT_EQ(m, "<size=75%>m</size>");
    EXPECT_EQ(s, "<size=75%>s</size>");
    struct Case {
        std::int64_t seconds;
        std::string localized;
        std::string clock;
    };
    // The text shows the largest unit and the one right below it, the latter only if it is not
    // zero: 3725 loses its 5 seconds, and 86460 is just one day because its hours are 0 and the
    // minute is too far down. The clock never turns hours into days, so 90000 reads 25:00:00.
    // Negative time counts as 0.
    const Case cases[] = {
        {0, "0" + s, "00:00"},
        {59, "59" + s, "00:59"},
        {60, "1" + m, "01:00"},
        {125, "2" + m + " 5" + s, "02:05"},
        {3600, "1" + h, "01:00:00"},
        {3725, "1" + h + " 2" + m, "01:02:05"},
        {86400 + 60, "1" + d, "24:01:00"},
        {90000, "1" + d + " 1" + h, "25:00:00"},
        {-5, "0" + s, "00:00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TimeManager::GetLocalizedStringFromRemainingTime(c.seconds), c.localized) << c.seconds;
        EXPECT_EQ(TimeManager::GetStringFromRemainingTime(c.seconds), c.clock) << c.seconds;
    }
}

TEST(TimeManagerClock, TheSystemClockIsCloseToTheLocalTimeOfTheCalendar) {
    // Rounded down to whole seconds to match the resolution of the C calendar functions.
    const std::int64_t fromManager = floor<seconds>(TimeManager::SystemLocalNow().time_since_epoch()).count();
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ASSERT_NE(localtime_r(&now, &local), nullptr);
    // `tm_year` counts from 1900 and `tm_mon` from 0, hence the two corrections.
    const local_days day{year{local.tm_year + 1900} / (local.tm_mon + 1) / local.tm_mday};
    const std::int64_t fromCalendar = duration_cast<seconds>(day.time_since_epoch()).count() +
                                      local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
    // The two clocks are read one after the other, so a second may pass in between; the tolerance
    // of 2 allows for that, while a wrong time zone would be off by far more.
    EXPECT_NEAR(static_cast<double>(fromManager), static_cast<double>(fromCalendar), 2.0);
}
