// The analytics wrapper: parameters as one JSON object of strings in insertion order, the client report
// and the exact log line; the load-time hooks: the key setting, activation, the "[Analytics]" object
// before the boot scene, and the social activations at launch and after every focus loss and gain.

#include "Modules/Analytics/Scripts/Analytics.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Modules/Analytics/Scripts/AnalyticsActivator.h"
#include "Modules/Analytics/Scripts/AnalyticsInitializer.h"
#include "Modules/Analytics/Scripts/AnalyticsSettings.h"
#include "Modules/Analytics/Scripts/SocialAnalytics.h"
#include "engine/core/Startup.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/services/ServiceClients.h"
#include "engine/services/ServiceFakes.h"

using Tessil::Analytics::Analytics;
using Tessil::Analytics::Helpers::AnalyticsActivator;
using Tessil::Analytics::Helpers::AnalyticsInitializer;
using Tessil::Analytics::Helpers::AnalyticsSettings;

namespace {

class AnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::ServiceClients::UseAnalytics(&analytics);
        Engine::ServiceClients::UseSocial(&social);
        world = std::make_unique<Engine::World>();
        world->SetFrameTime(1.0f / 60.0f);
    }
    void TearDown() override {
        world.reset();
        Engine::ServiceClients::UseAnalytics(nullptr);
        Engine::ServiceClients::UseSocial(nullptr);
        Engine::Resources::Put(AnalyticsSettings::kResourcePath, nullptr);
    }
    void UseKey(const std::string& key) {
        auto settings = std::make_shared<AnalyticsSettings>();
        settings->applicationKey = key;
        Engine::Resources::Put(AnalyticsSettings::kResourcePath, settings);
    }
    bool LogMentions(const std::string& text) const {
        for (const Engine::LogLine& line : log.Lines()) {
            if (line.text.find(text) != std::string::npos) return true;
        }
        return false;
    }

    Engine::LogCapture log;
    Engine::RecordingAnalyticsClient analytics;
    Engine::RecordingSocialClient social;
    std::unique_ptr<Engine::World> world;
};

}  // namespace

TEST_F(AnalyticsTest, SendReportsTheParametersAsOneJsonObjectInInsertionOrderAndLogsTheExactLine) {
    Analytics::Key("round_ended").Param("result", "win").Param("kills", "3").Param("result", "fail").Send();
    Analytics::Key("empty").Send();
    Analytics::Key("quoted").Param("name", "a \"b\"").Send();

    ASSERT_EQ(analytics.events.size(), 3u);
    EXPECT_EQ(analytics.events[0].name, "round_ended");
    EXPECT_EQ(analytics.events[0].jsonText, R"({"result":"fail","kills":"3"})")
        << "a second value replaces the first and keeps its place";
    EXPECT_EQ(analytics.events[1].jsonText, "{}");
    EXPECT_EQ(analytics.events[2].jsonText, R"({"name":"a \"b\""})");
    ASSERT_EQ(log.Lines().size(), 3u);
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
    const Row rows[] = {{0, 0, 0}, {0, 1, 10}, {0, 10, 10}, {0, 10.5f, 20}, {5, 47, 50}, {30, 5, 20}};
    for (const Row& row : rows) {
        EXPECT_EQ(Analytics::RoundTime(row.start, row.end), row.expected) << row.start << " -> " << row.end;
    }
}

TEST_F(AnalyticsTest, TheActivatorConfiguresTheKeyWithoutUpdateAndActivatesButNeverLogsIt) {
    const std::string key = "6d3f2a9e-41b7-4c85-9e0a-b52c7f18d403";
    UseKey(key);
    AnalyticsActivator::Activate();
    Analytics::Key("match_started").Param("plays", "1").Send();

    EXPECT_EQ(analytics.configurations, 1);
    EXPECT_EQ(analytics.key, key);
    EXPECT_FALSE(analytics.firstActivationAsUpdate);
    EXPECT_EQ(analytics.activations, 1);
    EXPECT_TRUE(AnalyticsActivator::IsFirstLaunch());
    EXPECT_FALSE(LogMentions(key));
}

TEST_F(AnalyticsTest, AMalformedOrMissingKeyIsReportedWithoutItsTextAndNothingIsActivated) {
    const std::string badKey = "6d3f2a9e-41b7-4c85-9e0a-b52c7f18d40";
    UseKey(badKey);
    AnalyticsActivator::Activate();
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, "not a 36-character key"), 1);
    EXPECT_FALSE(LogMentions(badKey));

    Engine::Resources::Put(AnalyticsSettings::kResourcePath, nullptr);
    const std::string root = Engine::Resources::Root();
    Engine::Resources::SetRoot("/nonexistent-morvent-assets");
    AnalyticsActivator::Activate();
    Engine::Resources::SetRoot(root);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, "no settings at Settings/AnalyticsSettings"), 1);
    EXPECT_EQ(analytics.configurations, 0);
    EXPECT_EQ(analytics.activations, 0);
}

TEST(AnalyticsSettingsAsset, TheAuthoredKeyIsAValidKey) {
    const std::shared_ptr<AnalyticsSettings> settings =
        Engine::Resources::Load<AnalyticsSettings>(AnalyticsSettings::kResourcePath);
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(Engine::AnalyticsClient::IsValidKey(settings->ApplicationKey()));
}

TEST_F(AnalyticsTest, TheInitializerKeepsItsObjectAtTheOriginAcrossLoadsWithoutMakingAScene) {
    Engine::SceneObject* object = AnalyticsInitializer::Init();

    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->Name(), "[Analytics]");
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
    world->RunFrames(5);
    EXPECT_EQ(social.activations, 1);

    world->SetFocus(true);  // focus it already has: no call
    world->RunFrames(2);
    EXPECT_EQ(social.activations, 1);

    world->SetFocus(false);
    world->RunFrames(2);
    EXPECT_EQ(social.activations, 1) << "losing focus reports nothing";
    world->SetFocus(true);
    world->RunFrame();
    EXPECT_EQ(social.activations, 2);
    EXPECT_EQ(social.initializeCalls, 1) << "an initialised client is not initialised again";
}

TEST_F(AnalyticsTest, AFailedSocialInitialisationLogsOnceAndTheNextFocusGainTriesAgain) {
    social.initializeResult = false;
    AnalyticsInitializer::Init();
    world->CreateScene("Scenes/Boot", "Boot");
    world->RunFrames(3);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, SocialAnalytics::kInitFailedLog), 1);
    EXPECT_EQ(social.activations + social.ignoredActivations, 0);

    social.initializeResult = true;
    world->SetFocus(false);
    world->RunFrame();
    world->SetFocus(true);
    world->RunFrames(2);
    EXPECT_EQ(social.initializeCalls, 2);
    EXPECT_EQ(social.activations, 1);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, SocialAnalytics::kInitFailedLog), 1);
}

TEST_F(AnalyticsTest, TheStartUpFunctionsActivateWithTheAuthoredKeyAndCreateTheObjectBeforeAnyScene) {
    const std::shared_ptr<AnalyticsSettings> authored =
        Engine::Resources::Load<AnalyticsSettings>(AnalyticsSettings::kResourcePath);
    ASSERT_NE(authored, nullptr);
    Engine::Startup::ResetForTests();
    Engine::Startup::RunAll();
    Engine::Startup::ResetForTests();

    EXPECT_EQ(analytics.key, authored->ApplicationKey());
    EXPECT_EQ(analytics.activations, 1);
    Engine::SceneObject* object = world->FindObject(AnalyticsInitializer::kObjectName);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->GetScene(), world->PersistentScene());
    EXPECT_EQ(world->SceneCount(), 0);
    EXPECT_FALSE(LogMentions(authored->ApplicationKey()));
}
