// The front end of the real game on the shipped assets, headless, tapped as a player taps: the first-run
// tutorial on PLAY, the card tutorial through the collection to the reveal, a talent bought in the tree,
// and the talent and weapon tutorials after returns from matches that raised the rank. Each change is read
// back from
// the stored progress record, and the balance the screens show drops by the price.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameAssets/Scripts/Cards/CardsManager.h"
#include "GameAssets/Scripts/Economy/CurrencyTypeExtensions.h"
#include "GameAssets/Scripts/GameController.h"
#include "GameAssets/Scripts/Global.h"
#include "GameAssets/Scripts/Matchmaking/Matchmaker.h"
#include "GameAssets/Scripts/Ranks/RanksManager.h"
#include "GameAssets/Scripts/Saves/SavesManager.h"
#include "GameAssets/Scripts/Startup/GameBoot.h"
#include "GameAssets/Scripts/Talents/TalentNodeContentUI.h"
#include "GameAssets/Scripts/Talents/TalentsManager.h"
#include "GameAssets/Scripts/Tutorials/TutorialsManager.h"
#include "GameAssets/Scripts/UI/CurrencyIndicator.h"
#include "GameAssets/Scripts/UI/Screens/CardsScreenUI.h"
#include "GameAssets/Scripts/UI/Screens/MainMenuScreenUI.h"
#include "GameAssets/Scripts/UI/Screens/NewCardScreenUI.h"
#include "GameAssets/Scripts/UI/Screens/NewRankScreenUI.h"
#include "GameAssets/Scripts/UI/Screens/NewWeaponScreenUI.h"
#include "GameAssets/Scripts/UI/Screens/TalentNodePopupUI.h"
#include "GameAssets/Scripts/UI/Screens/TalentsScreenUI.h"
#include "GameAssets/Scripts/UI/Screens/WeaponsScreenUI.h"
#include "GameAssets/Scripts/UI/UIController.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioNull.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/log/Log.h"
#include "engine/storage/Json.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/RectTransform.h"
#include "tests/scenarios/GameScenario.h"

using Morvent::Tutorials::ETutorialType;
using Morvent::UI::UIController;
using Morvent::UI::Screens::CardsScreenUI;
using Morvent::UI::Screens::MainMenuScreenUI;
using Morvent::UI::Screens::NewCardScreenUI;
using Morvent::UI::Screens::NewRankScreenUI;
using Morvent::UI::Screens::NewWeaponScreenUI;
using Morvent::UI::Screens::TalentNodePopupUI;
using Morvent::UI::Screens::TalentsScreenUI;
using Morvent::UI::Screens::WeaponsScreenUI;

// Boots the whole game from a chosen stored record, plays it through queued screen touches, and
// checks the outcome twice: in the texts and states on screen and in the JSON written to the
// preferences store. Each test starts with Boot, which fills the store and builds the world that
// the tapping, waiting and balance helpers run. Screens open and close over several frames, so the
// tests wait on a condition with RunUntil before they touch the next widget. TearDown then takes
// the game down before the base fixture's own clean-up.
class FrontEndScenario : public Morvent::Tests::GameScenario {
protected:
    // The seed reaches the game through the boot options that the base SetUp applies, so it is
    // fixed for every test here.
    FrontEndScenario() : GameScenario(11) {}

    void TearDown() override {
        // Shutdown needs a live world, so it comes before the reset. A test that ended before Boot
        // has no world to shut down.
        if (world) Morvent::Startup::Shutdown(*world);
        world.reset();
        Morvent::Tutorials::TutorialsManager::ReleaseInstance();
        GameScenario::TearDown();
    }

    // The record a previous run left ("" for a first run), then the game boots and shows its main menu.
    void Boot(const std::string& record) {
        // The record has to be in the store before the boot scene loads, and the saves manager is
        // unloaded after the write so that no record read earlier stands in for it.
        Engine::Preferences& store = Engine::Preferences::Default();
        store.DeleteAll();
        if (!record.empty()) store.SetString(Morvent::Saves::SavesManager::kPreferencesKey, record);
        store.Flush();
        Morvent::Saves::SavesManager::Unload();
        world = std::make_unique<Engine::World>();
        // With this fixed step the frame counts below are simulated time: 60 frames are one
        // second, whatever the machine's speed.
        world->SetFrameTime(1.0f / 60.0f);
        std::string error;
        // A failed ASSERT leaves Boot only; the test that called it carries on with its next line.
        ASSERT_TRUE(Morvent::Startup::LoadBootScene(Morvent::Startup::kBootScene, error)) << error;
        // The menu can exist before it is shown or while the loading screen is still up, so all
        // three are awaited, for at most 900 frames (15 simulated seconds).
        ASSERT_TRUE(RunUntil([&] { return Menu() && Menu()->IsShown() && !Loading(); }, 900));
    }

    static UIController* UI() { return UIController::Instance(); }
    // Looked up afresh on each call, so after a return from a match it finds the new menu, where a
    // pointer kept from before would not.
    static MainMenuScreenUI* Menu() { return UI() ? UI()->GetScreen<MainMenuScreenUI>() : nullptr; }
    static bool Loading() {
        return UI() && UI()->GetScreen<Morvent::UI::Screens::LoadingScreenUI>() != nullptr;
    }
    // Stricter than GetScreen: a screen that exists but is not shown yet, or is already hiding,
    // gives null. Tests wait on this before using a screen, and on GetScreen being null to know
    // that one has gone.
    template <class T>
    static T* Shown() {
        T* screen = UI() ? UI()->GetScreen<T>() : nullptr;
        return screen && screen->IsShown() && !screen->IsHiding() ? screen : nullptr;
    }

    // The condition is tested before each frame, so one that already holds costs no frame, and
    // once more after the last. The default limit of 240 frames is four simulated seconds.
    template <class Condition>
    bool RunUntil(Condition done, int limit = 240) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            world->RunFrames(1);
        }
        return done();
    }
    void Tap(const Engine::Component* widget) {
        ASSERT_NE(widget, nullptr);
        Engine::Vector3 corners[4];
        Engine::GetRectTransform(widget->Owner())->GetWorldCorners(corners);
        // Corners 0 and 2 are diagonally opposite, so their average is the centre: (100, 50) and
        // (300, 150) give (200, 100).
        const Engine::Vector2 at{(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
        // Press and release each get a frame of their own, so the game sees the finger down before
        // it sees it lifted. Both frames have run when Tap returns, which is why some tests check
        // a result straight after it.
        Engine::InputSystem::Get().QueueTouch(0, Engine::TouchPhase::Began, at);
        world->RunFrames(1);
        Engine::InputSystem::Get().QueueTouch(0, Engine::TouchPhase::Ended, at);
        world->RunFrames(1);
    }
    // Whether `screen` carries the tutorial's highlight and `button` is lifted above it.
    static bool Highlighted(const Engine::Component* screen, const Engine::Component* button) {
        if (!screen || !button) return false;
        bool background = false;
        for (int i = 0; i < screen->Owner()->ChildCount(); ++i) {
            const Engine::SceneObject* child = screen->Owner()->Child(i);
            // A marked child does not count as the background, even under the right name.
            background = background || (!child->IsMarked() && child->Name() == "TutorialBackground");
        }
        const auto* canvas = button->Owner()->GetComponent<Engine::Canvas>();
        // Both halves are needed: a background without the button's canvas overriding its sorting
        // is not a highlight, nor is the reverse.
        return background && canvas && canvas->OverrideSorting();
    }

    // A field of the stored record, as compact JSON ("" when absent).
    static std::string Stored(const std::string& path) {
        // Reads the preferences store and not the managers, so a change that was made in memory
        // but never saved fails the check.
        const Engine::JsonParseResult parsed = Engine::JsonParse(
            Engine::Preferences::Default().GetString(Morvent::Saves::SavesManager::kPreferencesKey));
        if (!parsed.ok) return "";
        const Engine::JsonValue* value = &parsed.value;
        std::size_t from = 0;
        // Takes one key per turn: for "currenciesData.currencyDatas" the dot is at 14, so the
        // first key is looked up, `from` becomes 15, and the rest is the last key. A key that is
        // missing makes `value` null and ends the walk.
        while (value && from <= path.size()) {
            const std::size_t dot = path.find('.', from);
            value = value->Find(path.substr(from, dot == std::string::npos ? std::string::npos : dot - from));
            if (dot == std::string::npos) break;
            from = dot + 1;
        }
        return value ? Engine::JsonWrite(*value) : "";
    }
    // The balance shown by the screen's currency indicator, once its count has ended.
    std::string ShownBalance(const Engine::Component* screen) {
        // These 30 frames advance the whole game by half a second, not just the counter, so
        // anything that must be checked at once has to come before this call.
        world->RunFrames(30);
        const auto* money = screen->Owner()->GetComponentInChildren<Morvent::UI::CurrencyIndicator>(false);
        // "none" can't be mistaken for a balance, so a screen without an indicator fails the
        // comparison.
        return money ? money->currencyText->GetText() : "none";
    }
    void ExpectNoErrors() {
        // The log capture is a member of the base fixture, so errors logged during the boot count
        // too.
        const std::string errors = ErrorLines();
        EXPECT_TRUE(errors.empty()) << errors;
    }

    // Null until Boot builds it, so Boot has to precede every helper that runs frames.
    std::unique_ptr<Engine::World> world;
};

TEST_F(FrontEndScenario, TheFirstRunHighlightsPlayOnTheFirstMenuAndTheTapStartsTheMatchAndSavesTheTutorial) {
    Boot("");
    ASSERT_TRUE(RunUntil([&] { return Highlighted(Menu(), Menu()->StartButton()); }));
    Tap(Menu()->StartButton());
    // The roster shows that the tap began a match; it is read right after the tap, while the menu
    // is still there for the next check.
    EXPECT_EQ(Morvent::Matchmaking::Matchmaker::GetMatchMembers().size(), 10u);
    EXPECT_FALSE(Highlighted(Menu(), Menu()->StartButton()));
    EXPECT_EQ(Morvent::Global::TutorialsManager().CurrentTutorial(), nullptr);
    EXPECT_EQ(Stored("tutorialsData.completedTutorials"), "[0]");
    ExpectNoErrors();
}

TEST_F(FrontEndScenario, TheCardTutorialLeadsToAnUnlockWhoseRevealPlaysItsSoundAndTheBalanceShownDrops) {
    // Tutorial 0 is already completed, which leaves the card tutorial as the next one, and 300
    // covers the unlock price of 100.
    Boot(R"({"isSoundsEnabled":true,"isMusicEnabled":true,"tutorialsData":{"completedTutorials":[0]},
             "currenciesData":{"currencyDatas":[{"Currency":1,"Amount":300}]}})");
    MainMenuScreenUI* menu = Menu();
    EXPECT_EQ(ShownBalance(menu), "300");
    ASSERT_TRUE(RunUntil([&] { return Highlighted(menu, menu->CardsButton()); }));
    Tap(menu->CardsButton());
    ASSERT_TRUE(RunUntil([&] { return Shown<CardsScreenUI>() != nullptr; }));
    CardsScreenUI* cards = Shown<CardsScreenUI>();
    EXPECT_EQ(ShownBalance(cards), "300");
    EXPECT_EQ(cards->unlockedCardsText->GetText(), "6/23");
    ASSERT_TRUE(Highlighted(cards, cards->UnlockButton()));
    EXPECT_EQ(cards->unlockPriceText->GetText(), "100");

    Engine::NullAudioBackend* backend = Engine::Audio::Null();
    ASSERT_NE(backend, nullptr);
    // Sounds played up to here, such as those of the menu, are skipped by starting the search
    // below at this count.
    const std::size_t soundsBefore = backend->Records(Engine::AudioRecordKind::Play).size();
    Tap(cards->UnlockButton());
    // GetScreen and not Shown, because straight after the tap the reveal need only exist.
    NewCardScreenUI* reveal = UI()->GetScreen<NewCardScreenUI>();
    ASSERT_NE(reveal, nullptr);
    ASSERT_NE(reveal->PreviewCard()->Card(), nullptr);
    const std::string title = reveal->PreviewCard()->Card()->Title();
    EXPECT_EQ(title, "Investments") << "the first card of the unlock order";
    world->RunFrames(40);  // the reveal's sound follows after its delay
    bool revealSound = false;
    const auto plays = backend->Records(Engine::AudioRecordKind::Play);
    for (std::size_t i = soundsBefore; i < plays.size(); ++i)
        revealSound = revealSound || plays[i].clip.find("Unlock") != std::string::npos;
    EXPECT_TRUE(revealSound) << backend->Describe();
    EXPECT_EQ(ShownBalance(cards), "200");
    EXPECT_EQ(cards->unlockedCardsText->GetText(), "7/23");
    EXPECT_EQ(Stored("currenciesData.currencyDatas"), R"([{"Currency":1,"Amount":200}])");
    // The record counts unlocks made by the player, while the screen's 7 also includes the six
    // cards it showed before the first unlock.
    EXPECT_EQ(Stored("cardsData.unlockedCardsAmount"), "1");
    EXPECT_EQ(Stored("tutorialsData.completedTutorials"), "[0,1]");

    Tap(reveal->continueButton.Get());
    // The reveal has to be gone before the next tap, which is meant for the back button of the
    // cards screen.
    ASSERT_TRUE(RunUntil([&] { return UI()->GetScreen<NewCardScreenUI>() == nullptr; }));
    Tap(cards->backButton.Get());
    ASSERT_TRUE(RunUntil([&] { return UI()->GetScreen<CardsScreenUI>() == nullptr; }));
    EXPECT_EQ(ShownBalance(menu), "200");
    ExpectNoErrors();
}

TEST_F(FrontEndScenario, BuyingATalentInTheTreeUpdatesTheTreeSavesItAndTheBalanceShownDropsByThePrice) {
    // With tutorials 0 to 3 completed none of them guides this purchase; 200 points make the rank
    // that opens the talents button.
    Boot(R"({"tutorialsData":{"completedTutorials":[0,1,2,3]},
             "currenciesData":{"currencyDatas":[{"Currency":1,"Amount":500}]},
             "ranksData":{"playerPoints":200}})");
    MainMenuScreenUI* menu = Menu();
    ASSERT_TRUE(menu->TalentsButton()->Interactable()) << "rank 2";
    world->RunFrames(30);
    Tap(menu->TalentsButton());
    ASSERT_TRUE(RunUntil([&] { return Shown<TalentsScreenUI>() != nullptr; }));
    TalentsScreenUI* tree = Shown<TalentsScreenUI>();
    EXPECT_EQ(ShownBalance(tree), "500");
    std::vector<Morvent::Talents::TalentNodeContentUI*> nodes =
        tree->Owner()->GetComponentsInChildren<Morvent::Talents::TalentNodeContentUI>(false);
    ASSERT_EQ(nodes.size(), 15u);
    Tap(tree->GetFirstNodeButton());
    ASSERT_TRUE(RunUntil([&] { return Shown<TalentNodePopupUI>() != nullptr; }));
    TalentNodePopupUI* popup = Shown<TalentNodePopupUI>();
    EXPECT_EQ(popup->priceText->GetText(), "150");
    Tap(popup->PurchaseButton());
    // The node states are read only after the popup has closed.
    ASSERT_TRUE(RunUntil([&] { return UI()->GetScreen<TalentNodePopupUI>() == nullptr; }));
    for (const Morvent::Talents::TalentNodeContentUI* node : nodes) {
        // Buying node 1 opens nodes 2 and 3, and the other twelve stay inactive. The three checks
        // together require exactly one state to be active on each node.
        const bool bought = node->ID() == 1, opened = node->ID() == 2 || node->ID() == 3;
        EXPECT_EQ(node->purchasedState->IsActive(), bought) << node->ID();
        EXPECT_EQ(node->readyState->IsActive(), opened) << node->ID();
        EXPECT_EQ(node->inactiveState->IsActive(), !bought && !opened) << node->ID();
    }
    EXPECT_EQ(ShownBalance(tree), "350");
    EXPECT_EQ(Stored("talentsData.purchasedTalents"), "[1]");
    EXPECT_EQ(Stored("currenciesData.currencyDatas"), R"([{"Currency":1,"Amount":350}])");
    ExpectNoErrors();
}

TEST_F(FrontEndScenario, AfterAMatchThatReachedRankTwoTheTalentTutorialRunsOnceTheRankScreenHasClosed) {
    Boot(R"({"tutorialsData":{"completedTutorials":[0,1]},
             "currenciesData":{"currencyDatas":[{"Currency":1,"Amount":60}]},
             "ranksData":{"playerPoints":100}})");
    // A match that earned 100 points: the menu went when the map launched, and the results' continue
    // button leads back to a new one.
    Morvent::Ranks::RanksManager& ranks = Morvent::Global::RanksManager();
    ranks.OnMatchStarted();
    UI()->HideScreen<MainMenuScreenUI>();
    // Once the old menu has gone, whatever Menu() finds later is the one loaded after the match.
    ASSERT_TRUE(RunUntil([&] { return Menu() == nullptr; }));
    ranks.AddPoints(100);
    Morvent::Global::GameController()->LoadMainMenu(true);
    ASSERT_TRUE(RunUntil([&] { return Shown<NewRankScreenUI>() != nullptr; }, 900));
    // Tutorial 2 is already stored while the rank screen is up, before the player has followed any
    // of its steps.
    EXPECT_EQ(Stored("tutorialsData.completedTutorials"), "[0,1,2]");
    Tap(Shown<NewRankScreenUI>()->backButton.Get());
    MainMenuScreenUI* menu = Menu();
    ASSERT_TRUE(RunUntil([&] { return Highlighted(menu, menu->TalentsButton()); }));
    Tap(menu->TalentsButton());
    ASSERT_TRUE(RunUntil([&] { return Shown<TalentsScreenUI>() != nullptr; }));
    TalentsScreenUI* tree = Shown<TalentsScreenUI>();
    ASSERT_TRUE(RunUntil([&] { return Highlighted(tree, tree->GetFirstNodeButton()); }));
    Tap(tree->GetFirstNodeButton());
    ASSERT_TRUE(RunUntil([&] { return Shown<TalentNodePopupUI>() != nullptr; }));
    TalentNodePopupUI* popup = Shown<TalentNodePopupUI>();
    // Checked without waiting: the highlight must be in place by the time the popup counts as
    // shown.
    ASSERT_TRUE(Highlighted(popup, popup->PurchaseButton()));
    Tap(popup->PurchaseButton());
    EXPECT_EQ(Morvent::Global::TutorialsManager().CurrentTutorial(), nullptr);
    EXPECT_EQ(Stored("talentsData.purchasedTalents"), "[1]");
    // The 60 in the record could not pay the price of 150, so this also proves that the reward was
    // paid before the purchase.
    EXPECT_EQ(ShownBalance(tree), "10") << "60 + the rank-2 reward of 100 - 150";
    ExpectNoErrors();
}

TEST_F(FrontEndScenario,
       AfterAMatchThatReachedRankThreeTheWeaponTutorialLeadsThroughTheShopToTheFirstPurchase) {
    // The match's 220 points bring 200 to 420, which reaches rank 3, and the reward brings the 250
    // to exactly the weapon's price, so the purchase is tried with nothing to spare.
    Boot(R"({"tutorialsData":{"completedTutorials":[0,1,2]},
             "currenciesData":{"currencyDatas":[{"Currency":1,"Amount":250}]},
             "ranksData":{"playerPoints":200}})");
    Morvent::Ranks::RanksManager& ranks = Morvent::Global::RanksManager();
    ranks.OnMatchStarted();
    UI()->HideScreen<MainMenuScreenUI>();
    ASSERT_TRUE(RunUntil([&] { return Menu() == nullptr; }));
    ranks.AddPoints(220);
    Morvent::Global::GameController()->LoadMainMenu(true);
    ASSERT_TRUE(RunUntil([&] { return Shown<NewRankScreenUI>() != nullptr; }, 900));
    // As with the talent tutorial, the entry is stored before the rank screen closes, though the
    // highlight has to wait for that.
    EXPECT_EQ(Stored("tutorialsData.completedTutorials"), "[0,1,2,3]");
    MainMenuScreenUI* menu = Menu();
    EXPECT_FALSE(Highlighted(menu, menu->WeaponsButton())) << "not while the rank screen is up";
    Tap(Shown<NewRankScreenUI>()->backButton.Get());
    ASSERT_TRUE(RunUntil([&] { return Highlighted(menu, menu->WeaponsButton()); }));
    Tap(menu->WeaponsButton());
    ASSERT_TRUE(RunUntil([&] { return Shown<WeaponsScreenUI>() != nullptr; }));
    WeaponsScreenUI* shop = Shown<WeaponsScreenUI>();
    EXPECT_EQ(ShownBalance(shop), "400") << "250 + the rank-3 reward of 150";
    ASSERT_TRUE(RunUntil([&] { return Highlighted(shop, shop->UnlockButton()); }));
    Tap(shop->UnlockButton());
    EXPECT_EQ(Morvent::Global::TutorialsManager().CurrentTutorial(), nullptr);
    EXPECT_FALSE(Highlighted(shop, shop->UnlockButton()));
    // Looked for before ShownBalance runs its 30 frames.
    EXPECT_NE(UI()->GetScreen<NewWeaponScreenUI>(), nullptr) << "the reveal of the weapon bought";
    EXPECT_EQ(ShownBalance(shop), "0") << "less the first weapon's 400";
    // A currency spent down to nothing keeps its entry, with an amount of 0.
    EXPECT_EQ(Stored("currenciesData.currencyDatas"), R"([{"Currency":1,"Amount":0}])");
    EXPECT_EQ(Stored("weaponsData.purchasedWeaponsAmount"), "1");
    ExpectNoErrors();
}
