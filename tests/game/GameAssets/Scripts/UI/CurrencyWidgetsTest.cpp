// The currency widgets: the indicator's counter (its first value, the count from the previous target on
// unscaled time, several changes in a row, other currencies) and the flying-coins effect.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GameAssets/Scripts/Economy/CurrencyTypeExtensions.h"
#include "GameAssets/Scripts/Economy/ECurrencyType.h"
#include "GameAssets/Scripts/EventBus.h"
#include "GameAssets/Scripts/UI/CurrencyAnimator.h"
#include "GameAssets/Scripts/UI/CurrencyIndicator.h"
#include "GameAssets/Scripts/UI/UIController.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/game/GameAssets/Scripts/Economy/ProgressRecordFixture.h"

using Morvent::Economy::CurrencyTypeExtensions;
using Morvent::Economy::ECurrencyType;
using Morvent::UI::CurrencyAnimator;
using Morvent::UI::CurrencyIndicator;

// Runs its own world on top of the progress record, because the balances are kept in the record
// while the widgets need frames to count and to fly.
class CurrencyWidgets : public ProgressRecordTest {
protected:
    void SetUp() override {
        ProgressRecordTest::SetUp();
        world = std::make_unique<Engine::World>();
        // The step is fixed at 1/60 s. The frame counts and the intermediate values in the tests
        // below are worked out from it.
        world->SetFrameTime(1.0f / 60.0f);
        world->CreateScene("Scenes/Boot", "Boot");
        Engine::SceneObject* root = Engine::CreateUiObject("UIController", nullptr);
        controller = root->AddComponent<Morvent::UI::UIController>();
    }
    void TearDown() override {
        // The reverse of SetUp(): the widgets are destroyed with the world while the record whose
        // balances they show is still there.
        world.reset();
        ProgressRecordTest::TearDown();
    }
    // An indicator of `currency` under the controller, with its label and a 64 x 48 icon at (900, 1000).
    CurrencyIndicator* MakeIndicator(ECurrencyType currency) {
        Engine::SceneObject* object = Engine::CreateUiObject("Indicator", controller->Owner());
        auto* indicator = object->AddComponent<CurrencyIndicator>();
        // The fields are public and are filled directly after AddComponent(), before any frame
        // runs, so the indicator meets its currency, label and icon complete in its first frame.
        indicator->currencyType = currency;
        indicator->currencyText = Engine::CreateUiObject("Text", object)->AddComponent<Engine::Text>();
        Engine::SceneObject* iconObject = Engine::CreateUiObject("Icon", object);
        // The sides differ on purpose of the check on flying coins, which must take over this
        // size; swapped or default sides would be noticed.
        Engine::EnsureRectTransform(iconObject)->SetSizeDelta({64, 48});
        iconObject->GetTransform()->SetPosition({900, 1000, 0});
        indicator->icon = iconObject->AddComponent<Engine::Image>();
        indicator->icon->SetSprite(coin);
        return indicator;
    }
    static std::string Shown(const CurrencyIndicator* indicator) {
        return indicator->currencyText->GetText();
    }
    void Frames(int n) { world->RunFrames(n); }

    std::unique_ptr<Engine::World> world;
    Morvent::UI::UIController* controller = nullptr;
    // The sprites are empty and are compared by address only, so two of them are enough to tell
    // the icons apart.
    std::shared_ptr<Engine::Sprite> coin = std::make_shared<Engine::Sprite>();
};

TEST_F(CurrencyWidgets, TheIndicatorShowsTheBalanceBeforeItsFirstFrameAndCountsFromThePreviousTarget) {
    CurrencyTypeExtensions::Add(ECurrencyType::Hard, 900);
    CurrencyIndicator* hard = MakeIndicator(ECurrencyType::Hard);
    Frames(1);
    EXPECT_EQ(Shown(hard), "900");
    EXPECT_EQ(hard->PreviousAmount(), 900);

    // With a time scale of 0, scaled time stands still. A count that used it would remain at 900.
    world->GetClock().timeScale = 0.0f;  // the count runs on unscaled time
    CurrencyTypeExtensions::Add(ECurrencyType::Hard, 600);
    // Read before any frame has run: PreviousAmount() already holds the new goal while the label
    // still has to catch up.
    EXPECT_EQ(hard->PreviousAmount(), 1500) << "the target moves at once";
    Frames(1);
    // The count takes 0.25 s, and 1/60 divided by 0.25 is 1/15. Of the 600 to go that is 40, so
    // 900 becomes 940.
    EXPECT_EQ(Shown(hard), "940") << "1/15 of the way after one frame of 1/60 s";
    // Together with the frame above this makes 15 frames, or exactly 0.25 s.
    Frames(14);
    EXPECT_EQ(Shown(hard), "1.5<size=85%>K</size>") << "done after 0.25 s";
}

TEST_F(CurrencyWidgets, ChangesInQuickSuccessionEndOnTheFinalBalance) {
    CurrencyIndicator* hard = MakeIndicator(ECurrencyType::Hard);
    Frames(1);
    CurrencyTypeExtensions::Add(ECurrencyType::Hard, 300);
    // Five frames are about 0.083 s, a third of the count, so the next change arrives while the
    // label is still moving. The two frames further down do the same for the third change.
    Frames(5);
    CurrencyTypeExtensions::Add(ECurrencyType::Hard, 120);
    Frames(2);
    // The balance is 300 plus 120, or 420, which covers the 400 and leaves 20. The label must end
    // there, whatever it showed on the way.
    EXPECT_TRUE(CurrencyTypeExtensions::Spend(ECurrencyType::Hard, 400));
    Frames(30);
    EXPECT_EQ(Shown(hard), "20");
    EXPECT_EQ(hard->PreviousAmount(), 20);
}

TEST_F(CurrencyWidgets, AnIndicatorIgnoresOtherCurrenciesAndStopsListeningWhenDestroyed) {
    CurrencyIndicator* soft = MakeIndicator(ECurrencyType::Soft);
    Frames(1);
    EXPECT_EQ(Shown(soft), "0");
    // Taken once the indicator is listening. The check below compares the difference, so listeners
    // from elsewhere do not disturb it.
    const size_t listeners = Morvent::EventBus::CurrencyAmountChanged.Count();
    CurrencyTypeExtensions::Add(ECurrencyType::Hard, 5000);
    // Twenty frames are a third of a second, longer than a count takes, so a wrongly started one
    // would have reached its end.
    Frames(20);
    EXPECT_EQ(Shown(soft), "0");
    Engine::Destroy(soft->Owner());
    Frames(1);
    EXPECT_EQ(Morvent::EventBus::CurrencyAmountChanged.Count(), listeners - 1);
}

TEST_F(CurrencyWidgets, FlyingCoinsTakeTheLastMatchingIndicatorsIconAndVanishAfterTheFlight) {
    MakeIndicator(ECurrencyType::Hard);
    // The target is the second of two hard-currency indicators and is followed by a soft one.
    // Taking the first match, or simply the last indicator, would both pick the wrong icon.
    CurrencyIndicator* target = MakeIndicator(ECurrencyType::Hard);
    auto otherCoin = std::make_shared<Engine::Sprite>();
    target->icon->SetSprite(otherCoin);
    MakeIndicator(ECurrencyType::Soft);
    auto* animator = Engine::SceneObject::Create("Animator")->AddComponent<CurrencyAnimator>();
    EXPECT_EQ(CurrencyAnimator::Instance(), animator);
    Frames(1);

    // Searches anew on every call, because the coins are destroyed at the end of their flight and
    // old pointers would dangle. The name separates them from the indicators' own icons, which are
    // images under the same controller.
    const auto images = [&] {
        std::vector<Engine::Image*> found;
        for (Engine::Image* image : controller->Owner()->GetComponentsInChildren<Engine::Image>()) {
            if (image->Owner()->Name() == "CurrencyImage") found.push_back(image);
        }
        return found;
    };
    animator->Animate(ECurrencyType::Hard, {300, 200}, false);
    Frames(1);
    ASSERT_EQ(images().size(), 7u) << "all seven at once";
    for (Engine::Image* image : images()) {
        EXPECT_EQ(image->GetSprite(), otherCoin);
        // A coin that took raycasts would swallow taps on the buttons it flies over.
        EXPECT_FALSE(image->RaycastTarget());
        auto* rect = static_cast<Engine::RectTransform*>(image->GetTransform());
        EXPECT_EQ(rect->Size().x, 64.0f);
        EXPECT_EQ(rect->Size().y, 48.0f);
    }
    // The coins leave 0.065 s apart, so the seventh sets off after 6 x 0.065 = 0.39 s. After a
    // single frame it is still at the starting point.
    EXPECT_NEAR(images().back()->GetTransform()->Position().x, 300.0f, 1e-3f)
        << "the last waits at the start";
    // The last coin lands after 0.39 + 0.95 = 1.34 s, and 90 frames are 1.5 s.
    Frames(90);  // 6 x 0.065 s + 0.95 s < 1.5 s
    EXPECT_TRUE(images().empty());

    animator->Animate(ECurrencyType::Soft, {0, 0}, false);
    Frames(1);
    EXPECT_EQ(images().size(), 7u);
    Frames(90);
    Engine::Destroy(target->Owner());
    Frames(1);
    // The value 7 matches none of the indicators made in this test, so there is no icon to copy
    // and no place to fly to. The call must return without creating an image.
    animator->Animate(static_cast<ECurrencyType>(7), {0, 0}, false);
    Frames(1);
    EXPECT_TRUE(images().empty()) << "no indicator of that currency: nothing";
}
