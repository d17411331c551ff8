// The entry component: the fixed initialisation order, the target frame rate, the first loading screen
// and the single GameInitialized raised inside its shown notification, and a start-up that cannot show
// its loading screen.

#include "GameAssets/Scripts/Startup/EnterPoint.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameAssets/Scripts/EventBus.h"
#include "GameAssets/Scripts/Startup/GameBoot.h"
#include "engine/core/Time.h"
#include "engine/input/Haptics.h"
#include "tests/game/GameAssets/Scripts/SceneManagement/SceneFlowFixture.h"

using Morvent::Startup::EnterPoint;
using Morvent::UI::Screens::LoadingScreenUI;

TEST(EnterPointOrder, TheServicesPresentAreInitialisedInTheFixedStartUpOrder) {
    const std::vector<std::string> fullOrder = {
        "AnalyticsDataCollector", "SavesManager",         "TutorialsManager", "CardsManager",
        "RanksManager",           "DifficultyController", "TalentsManager",   "WeaponsManager"};
    // Cursor into `fullOrder` that only moves forward. Services absent from the start-up list are
    // skipped over, but one that comes too early, twice or under an unknown name runs the cursor
    // to the end. With SavesManager before AnalyticsDataCollector, the cursor stands at 2, finds
    // no match and stops at 8, which fails the assertion.
    std::size_t next = 0;
    std::vector<std::string> present;
    for (const EnterPoint::InitializationStep& step : EnterPoint::InitializationOrder()) {
        present.emplace_back(step.service);
        while (next < fullOrder.size() && fullOrder[next] != step.service) ++next;
        ASSERT_LT(next, fullOrder.size()) << step.service << " is out of order or unknown";
        // Moves past the match, so the same service cannot match a second time.
        ++next;
    }
    ASSERT_FALSE(present.empty());
    // Guards the two index reads below.
    ASSERT_GE(present.size(), 2u);
    EXPECT_EQ(present[0], "AnalyticsDataCollector") << "the analytics collector is the first step";
    EXPECT_EQ(present[1], "SavesManager") << "the progress record comes before every feature service";
}

class EnterPointTest : public SceneFlowTest {
protected:
    void SetUp() override {
        SceneFlowTest::SetUp();
        // Writes into the same `trace` as the screen events of the base fixture, which lets a test
        // check where GameInitialized falls between them.
        token = Morvent::EventBus::GameInitialized.AddListener([this] {
            ++raised;
            trace.push_back("GameInitialized");
        });
    }
    void TearDown() override {
        // The listener captures `this`, while the event outlives the fixture, so it has to be
        // removed before the fixture is destroyed.
        Morvent::EventBus::GameInitialized.RemoveListener(token);
        SceneFlowTest::TearDown();
    }

    int raised = 0;
    Engine::Event<>::Token token = 0;
};

TEST_F(EnterPointTest, CreationInitialisesInOrderAndTheFirstLoadingScreenRaisesGameInitializedOnce) {
    progress.StoreRecord(R"({"isSoundsEnabled": true, "isMusicEnabled": true, "isVibrationEnabled": true})");
    // Haptics and frame rate start at values that differ from the expected ones, so the checks
    // below can only pass if start-up changed them. The stored record switches vibration on.
    Engine::Haptics::SetEnabled(false);
    Engine::Time::SetTargetFrameRate(-1);
    Engine::SceneObject* object = Engine::SceneObject::Create("EnterPoint");
    object->AddComponent<EnterPoint>();

    EXPECT_EQ(Engine::Time::TargetFrameRate(), EnterPoint::kTargetFrameRate);
    EXPECT_TRUE(Engine::Haptics::IsEnabled()) << "the progress record set the haptics switch";
    // Each service writes its own line when it is initialised, so these are the services that really ran.
    std::vector<std::string> initialised;
    for (const Engine::LogLine& line : log->Lines()) {
        const std::string prefix = "Start-up: initialising ";
        if (line.text.rfind(prefix, 0) == 0 && line.text.back() == '.') {
            // Cuts off the prefix and the final full stop: "Start-up: initialising SavesManager."
            // becomes "SavesManager". The prefix test runs first, so `back()` is never called on
            // an empty line.
            initialised.push_back(line.text.substr(prefix.size(), line.text.size() - prefix.size() - 1));
        }
    }
    std::vector<std::string> expected;
    for (const auto& step : EnterPoint::InitializationOrder()) expected.emplace_back(step.service);
    EXPECT_EQ(initialised, expected);
    EXPECT_TRUE(LoadingScreens().empty())
        << "the loading screen is requested before the first frame, not at creation";

    // Taken while the object still exists. After start-up has destroyed it, the raw pointer must
    // not be used, but the reference can still be asked whether it is empty.
    Engine::Ref<Engine::SceneObject> entry(object);
    // One frame is enough to request the screen but not to finish showing it, so the event must
    // still be outstanding.
    Frames(1);
    ASSERT_EQ(LoadingScreens().size(), 1u);
    EXPECT_EQ(raised, 0);
    Frames(8);
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(entry.IsEmpty()) << "the entry component's object is destroyed after start-up";
    // Raised inside the loading screen's shown notification, before it raises ScreenShown.
    ASSERT_GE(trace.size(), 3u);
    // Only the first three entries are compared; later screen events may follow. The size
    // assertion above keeps `begin() + 3` within the vector.
    const std::vector<std::string> begin(trace.begin(), trace.begin() + 3);
    EXPECT_EQ(begin, (std::vector<std::string>{"ScreenShow LoadingScreenUI", "GameInitialized",
                                               "ScreenShown LoadingScreenUI"}));
}

TEST_F(EnterPointTest, WithoutALoadingScreenStartUpStopsWithTheMessageInsteadOfWaitingForever) {
    // An asset of another type where the loading screen's template belongs.
    PutAsset("Screens/LoadingScreenUI", Engine::Resources::Load<Engine::Asset>(ScreenFixture::kAnimatorPath));
    // The boot state lives outside the fixture. Clearing it here keeps an older message from
    // satisfying the check, and clearing it at the end keeps this failure from reaching the next
    // test.
    Morvent::Startup::ClearBootState();
    Engine::SceneObject::Create("EnterPoint")->AddComponent<EnterPoint>();
    // The same number of frames in which a normal start-up raises the event after its first frame;
    // here it must have asked to quit instead.
    Frames(8);
    EXPECT_EQ(raised, 0);
    EXPECT_TRUE(world->IsQuitRequested());
    EXPECT_NE(Morvent::Startup::FailureMessage().find("Start-up stopped: the loading screen"),
              std::string::npos)
        << Morvent::Startup::FailureMessage();
    Morvent::Startup::ClearBootState();
}
