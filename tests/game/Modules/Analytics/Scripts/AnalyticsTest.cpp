// The analytics wrapper: parameters as one JSON object of strings in insertion order, the client report
// and the exact log line; the load-time hooks: the key build setting (empty: analytics off), activation,
// the "[Analytics]" object before the boot scene, and the social activations at launch and after every
// focus loss and gain.

#include "Modules/Analytics/Scripts/Analytics.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Modules/Analytics/Scripts/AnalyticsActivator.h"
#include "Modules/Analytics/Scripts/AnalyticsBuildKey.h"
#include "Modules/Analytics/Scripts/AnalyticsInitializer.h"
#include "Modules/Analytics/Scripts/SocialAnalytics.h"
#include "engine/core/Startup.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/services/ServiceClients.h"
#include "engine/services/ServiceFakes.h"

using Tessil::Analytics::Analytics;
using Tessil::Analytics::Helpers::AnalyticsActivator;
using Tessil::Analytics::Helpers::AnalyticsInitializer;
using Tessil::Analytics::Helpers::BuildApplicationKey;

namespace {

// Drives the analytics wrapper, the key activator and the social component against recording
// fakes, then reads back what the fakes and the log capture saw. A chain runs from Key through any
// Param calls to Send, which leaves one event in the analytics fake and one line in the log. SetUp
// installs both fakes before the world exists, and TearDown drops the world before it clears the
// client pointers, so code run by the world's destruction still finds the fakes. Social tests move
// by frames, because the launch activation comes a frame after the initialise call. The two plain
// TEST cases need neither fakes nor world.
class AnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::ServiceClients::UseAnalytics(&analytics);
        Engine::ServiceClients::UseSocial(&social);
        world = std::make_unique<Engine::World>();
        // A fixed step of 1/60 second makes the frame counts in the tests independent of the
        // machine's speed.
        world->SetFrameTime(1.0f / 60.0f);
    }
    void TearDown() override {
        world.reset();
        Engine::ServiceClients::UseAnalytics(nullptr);
        Engine::ServiceClients::UseSocial(nullptr);
    }
    // Plain substring search over every captured line, whatever its level, so a key that turned up
    // inside a longer message would be found too.
    bool LogMentions(const std::string& text) const {
        for (const Engine::LogLine& line : log.Lines()) {
            if (line.text.find(text) != std::string::npos) return true;
        }
        return false;
    }

    // Lines pile up for the whole test, so the counts checked later in a test include everything
    // logged since its start.
    Engine::LogCapture log;
    // ServiceClients is given the bare addresses of these two members, which is why TearDown must
    // reset both pointers before the fixture goes away.
    Engine::RecordingAnalyticsClient analytics;
    Engine::RecordingSocialClient social;
    std::unique_ptr<Engine::World> world;
};

}  // namespace

TEST_F(AnalyticsTest, SendReportsTheParametersAsOneJsonObjectInInsertionOrderAndLogsTheExactLine) {
    // The repeated "result" parameter is the point of this chain: "win" is overwritten by "fail"
    // in the first slot, and "kills" stays second.
    Analytics::Key("round_ended").Param("result", "win").Param("kills", "3").Param("result", "fail").Send();
    // A chain without parameters must still send, with an empty object as its text.
    Analytics::Key("empty").Send();
    Analytics::Key("quoted").Param("name", "a \"b\"").Send();

    ASSERT_EQ(analytics.events.size(), 3u);
    EXPECT_EQ(analytics.events[0].name, "round_ended");
    EXPECT_EQ(analytics.events[0].jsonText, R"({"result":"fail","kills":"3"})")
        << "a second value replaces the first and keeps its place";
    EXPECT_EQ(analytics.events[1].jsonText, "{}");
    EXPECT_EQ(analytics.events[2].jsonText, R"({"name":"a \"b\""})");
    ASSERT_EQ(log.Lines().size(), 3u);
    // The colour tags belong to the logged text, so the comparison covers them as well as the
    // JSON.
    EXPECT_EQ(log.Lines()[0].text,
              R"(<color=green>[Analytics] >> round_ended : {"result":"fail","kills":"3"}</color>)");
    EXPECT_EQ(log.Lines()[0].level, Engine::LogLevel::Info);
    EXPECT_EQ(log.Lines()[1].text, "<color=green>[Analytics] >> empty : {}</color>");
}

TEST(AnalyticsRoundTime, RoundsTheDurationUpToTheNextTenSecondsAsANonNegativeNumber) {
    struct Row {
        float start, end;
        int expected;
    };
    // Worked rows: 10.5 is 1.05 tens, rounded up to 2, giving 20; 5 to 47 lasts 42, giving 50. The
    // reversed row 30 to 5 is -25, and rounding -2.5 up gives -2, so the result is 20 once the
    // sign is dropped. Dropping the sign before rounding would give 30 and fail this row.
    const Row rows[] = {{0, 0, 0}, {0, 1, 10}, {0, 10, 10}, {0, 10.5f, 20}, {5, 47, 50}, {30, 5, 20}};
    for (const Row& row : rows) {
        EXPECT_EQ(Analytics::RoundTime(row.start, row.end), row.expected) << row.start << " -> " << row.end;
    }
}

TEST_F(AnalyticsTest, TheActivatorConfiguresTheKeyWithoutUpdateAndActivatesButNeverLogsIt) {
    const std::string key = "6d3f2a9e-41b7-4c85-9e0a-b52c7f18d403";
    AnalyticsActivator::Activate(key);
    // An event is sent after activation so that the final check for the key's text also covers an
    // ordinary event line.
    Analytics::Key("match_started").Param("plays", "1").Send();

    EXPECT_EQ(analytics.configurations, 1);
    EXPECT_EQ(analytics.key, key);
    EXPECT_FALSE(analytics.firstActivationAsUpdate);
    EXPECT_EQ(analytics.activations, 1);
    EXPECT_TRUE(AnalyticsActivator::IsFirstLaunch());
    EXPECT_FALSE(LogMentions(key));
}

TEST_F(AnalyticsTest, AnEmptyKeyLeavesAnalyticsOffQuietlyAndAMalformedOneIsRefusedWithoutItsText) {
    AnalyticsActivator::Activate("");
    EXPECT_EQ(log.Count(Engine::LogLevel::Info, AnalyticsActivator::kNoKeyLog), 1);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0) << "a build without a key is not a fault";

    // One character short of the required 36, so only the length is wrong.
    const std::string badKey = "6d3f2a9e-41b7-4c85-9e0a-b52c7f18d40";
    AnalyticsActivator::Activate(badKey);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, "not a 36-character key"), 1);
    // The error has to describe the problem without quoting the rejected value.
    EXPECT_FALSE(LogMentions(badKey));
    // Both counters cover the empty and the malformed key together, since neither call may reach
    // the client.
    EXPECT_EQ(analytics.configurations, 0);
    EXPECT_EQ(analytics.activations, 0);
}

// Holds for builds with and without a key: the test does not demand one, only that a key which is
// present passes the client's own check.
TEST(AnalyticsBuildKey, TheBuildSettingIsEmptyOrAValidKey) {
    const std::string_view key = BuildApplicationKey();
    EXPECT_TRUE(key.empty() || Engine::AnalyticsClient::IsValidKey(key));
}

TEST_F(AnalyticsTest, TheInitializerKeepsItsObjectAtTheOriginAcrossLoadsWithoutMakingAScene) {
    Engine::SceneObject* object = AnalyticsInitializer::Init();

    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->Name(), "[Analytics]");
    // The persistent scene is not included in SceneCount, which is how the object can exist while
    // the count checked next is still 0.
    EXPECT_EQ(object->GetScene(), world->PersistentScene());
    EXPECT_EQ(world->SceneCount(), 0) << "the boot scene must still be able to load as index 0";
    EXPECT_NE(object->GetComponent<SocialAnalytics>(), nullptr);
    EXPECT_EQ(world->FindObject("[Analytics]"), object);
}

TEST_F(AnalyticsTest, TheAppIsActivatedOnceAtLaunchAndAgainOnlyWhenFocusReturnsAfterALoss) {
    AnalyticsInitializer::Init();
    world->CreateScene("Scenes/Boot", "Boot");

    world->RunFrame();  // before-first-frame: initialise
    EXPECT_EQ(social.initializeCalls, 1);
    EXPECT_EQ(social.activations, 0) << "the activation waits for the initialisation";
    world->RunFrame();  // the completion reports the launch activation
    // The extra frames would expose an activation that repeats every frame.
    world->RunFrames(5);
    EXPECT_EQ(social.activations, 1);

    world->SetFocus(true);  // focus it already has: no call
    world->RunFrames(2);
    EXPECT_EQ(social.activations, 1);

    world->SetFocus(false);
    world->RunFrames(2);
    EXPECT_EQ(social.activations, 1) << "losing focus reports nothing";
    world->SetFocus(true);
    // One frame is enough here because the client is already initialised; the retry after a failed
    // initialisation needs two.
    world->RunFrame();
    EXPECT_EQ(social.activations, 2);
    EXPECT_EQ(social.initializeCalls, 1) << "an initialised client is not initialised again";
}

TEST_F(AnalyticsTest, AFailedSocialInitialisationLogsOnceAndTheNextFocusGainTriesAgain) {
    // Must be set before the first frame, when the initialise call is made.
    social.initializeResult = false;
    AnalyticsInitializer::Init();
    world->CreateScene("Scenes/Boot", "Boot");
    world->RunFrames(3);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, SocialAnalytics::kInitFailedLog), 1);
    // Summing both counters means that even an attempt the fake counted as ignored fails the
    // check.
    EXPECT_EQ(social.activations + social.ignoredActivations, 0);

    social.initializeResult = true;
    // Focus has to be lost first, since setting a focus the world already has triggers nothing.
    world->SetFocus(false);
    world->RunFrame();
    world->SetFocus(true);
    // Two frames, one for the new initialise call and one for its completion to report the
    // activation.
    world->RunFrames(2);
    EXPECT_EQ(social.initializeCalls, 2);
    EXPECT_EQ(social.activations, 1);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, SocialAnalytics::kInitFailedLog), 1);
}

TEST_F(AnalyticsTest, TheStartUpFunctionsActivateWithTheBuildKeyAndCreateTheObjectBeforeAnyScene) {
    // Resetting on both sides of RunAll lets the functions run here whatever ran earlier, and
    // leaves no start-up state to later tests.
    Engine::Startup::ResetForTests();
    Engine::Startup::RunAll();
    Engine::Startup::ResetForTests();

    const std::string key(BuildApplicationKey());
    // Which branch runs depends on the key setting of the build under test; the object checks
    // after it apply to both.
    if (key.empty()) {
        EXPECT_EQ(analytics.configurations, 0);
        EXPECT_EQ(analytics.activations, 0);
        EXPECT_EQ(log.Count(Engine::LogLevel::Info, AnalyticsActivator::kNoKeyLog), 1);
    } else {
        EXPECT_EQ(analytics.key, key);
        EXPECT_EQ(analytics.activations, 1);
        EXPECT_FALSE(LogMentions(key));
    }
    Engine::SceneObject* object = world->FindObject(AnalyticsInitializer::kObjectName);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->GetScene(), world->PersistentScene());
    EXPECT_EQ(world->SceneCount(), 0);
}
