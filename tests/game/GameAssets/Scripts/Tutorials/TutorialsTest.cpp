// The tutorials on the authored menus, tapped as a player taps: the four types in priority order, one at a
// time, recorded when they start, chained on completion; the highlight (background, lifted button, arrow)
// and its removal; focus steps that cannot be pressed; a flow whose screen goes away; and the card, talent
// and weapon tutorials played through to their purchases.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameAssets/Scripts/Cards/CardsManager.h"
#include "GameAssets/Scripts/EventBus.h"
#include "GameAssets/Scripts/Matchmaking/Matchmaker.h"
#include "GameAssets/Scripts/Saves/SavesManager.h"
#include "GameAssets/Scripts/Talents/TalentsManager.h"
#include "GameAssets/Scripts/Tutorials/TutorialImplementations.h"
#include "GameAssets/Scripts/Tutorials/TutorialSteps.h"
#include "GameAssets/Scripts/Tutorials/TutorialUIElement.h"
#include "GameAssets/Scripts/Tutorials/TutorialsManager.h"
#include "GameAssets/Scripts/UI/Screens/CardsScreenUI.h"
#include "GameAssets/Scripts/UI/Screens/NewCardScreenUI.h"
#include "GameAssets/Scripts/UI/Screens/NewRankScreenUI.h"
#include "GameAssets/Scripts/UI/Screens/SettingsPopupUI.h"
#include "GameAssets/Scripts/UI/Screens/TalentNodePopupUI.h"
#include "GameAssets/Scripts/UI/Screens/TalentsScreenUI.h"
#include "GameAssets/Scripts/UI/TutorialArrow.h"
#include "engine/ui/Canvas.h"
#include "tests/game/GameAssets/Scripts/UI/Screens/MenuFixture.h"
#include "tests/game/GameAssets/Scripts/UI/Screens/WeaponsScreenFixture.h"

using Morvent::Tutorials::ETutorialType;
using Morvent::Tutorials::TutorialsManager;
using Morvent::Tutorials::TutorialUIElement;
using Morvent::UI::ButtonUI;
using Morvent::UI::ScreenUI;
using Morvent::UI::Screens::CardsScreenUI;
using Morvent::UI::Screens::MainMenuScreenUI;
using Morvent::UI::Screens::NewCardScreenUI;
using Morvent::UI::Screens::NewRankScreenUI;
using Morvent::UI::Screens::SettingsPopupUI;
using Morvent::UI::Screens::TalentNodePopupUI;
using Morvent::UI::Screens::TalentsScreenUI;

namespace {

// The highlight on `screen`, or nullptr.
Engine::SceneObject* Background(const ScreenUI* screen) {
    // Null is accepted so that a caller may ask about a screen that does not exist; Owner() is
    // reached only through a real pointer.
    if (!screen) return nullptr;
    Engine::SceneObject* object = screen->Owner();
    // The search runs from the last child to the first, so if two objects carry the background's
    // name, the one drawn on top is returned.
    for (int i = object->ChildCount() - 1; i >= 0; --i) {
        Engine::SceneObject* child = object->Child(i);
        // A child with IsMarked() set does not count, even under the right name. This lets a test
        // look directly after a removal, without running a frame first.
        if (!child->IsMarked() && child->Name() == TutorialUIElement::kBackgroundName) return child;
    }
    return nullptr;
}
// Whether `button` is highlighted: the screen's last child is the background, the button draws in its
// own canvas above it and the arrow points at the button's centre.
void ExpectHighlighted(const ScreenUI* screen, const ButtonUI* button) {
    // A failed ASSERT returns from this helper alone; the calling test goes on. The null checks
    // therefore protect the dereferences below them, not the steps that follow in the test.
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(button, nullptr);
    Engine::SceneObject* background = Background(screen);
    ASSERT_NE(background, nullptr) << "no highlight on " << screen->Owner()->Name();
    // Sibling indices start at 0, so on a screen with five children the background has to be at
    // index 4. Anything added to the screen after it would break this check.
    EXPECT_EQ(background->SiblingIndex(), screen->Owner()->ChildCount() - 1) << "drawn over the screen";
    Engine::Canvas* lifted = button->Owner()->GetComponent<Engine::Canvas>();
    ASSERT_NE(lifted, nullptr) << button->Owner()->Name();
    EXPECT_TRUE(lifted->OverrideSorting());
    EXPECT_EQ(lifted->SortingOrder(), TutorialUIElement::kButtonSortingOrder);
    EXPECT_EQ(lifted->AdditionalShaderChannels(), TutorialUIElement::kAllShaderChannels);
    EXPECT_NE(button->Owner()->GetComponent<Engine::GraphicRaycaster>(), nullptr);
    auto* arrow = background->GetComponentInChildren<Morvent::UI::TutorialArrow>(false);
    ASSERT_NE(arrow, nullptr);
    const Engine::Vector3 at = arrow->Owner()->GetTransform()->Position();
    Engine::Vector3 corners[4];
    // Corners 0 and 2 lie diagonally opposite, so their average is the centre: x values of 100 and
    // 300 give 200. The arrow may be off by half a unit on either axis.
    Engine::GetRectTransform(button->Owner())->GetWorldCorners(corners);
    EXPECT_NEAR(at.x, (corners[0].x + corners[2].x) * 0.5f, 0.5f);
    EXPECT_NEAR(at.y, (corners[0].y + corners[2].y) * 0.5f, 0.5f);
    EXPECT_TRUE(arrow->fromUpArrow->IsActive());
    EXPECT_FALSE(arrow->fromDownArrow->IsActive());
}
// Checks both halves of a highlight: the background on the screen and the two components added to
// the button. A button authored with a Canvas or GraphicRaycaster of its own would fail here even
// without a highlight. The button is dereferenced unchecked, so it must still exist.
void ExpectNotHighlighted(const ScreenUI* screen, const ButtonUI* button) {
    EXPECT_EQ(Background(screen), nullptr);
    EXPECT_EQ(button->Owner()->GetComponent<Engine::Canvas>(), nullptr);
    EXPECT_EQ(button->Owner()->GetComponent<Engine::GraphicRaycaster>(), nullptr);
}

}  // namespace

// The manager and the progress record are singletons reached through static helpers. What a test
// starts with is therefore set by Start(), SetBalance() and SetStanding(), called before the menu
// is shown.
class TutorialsTest : public MenuTest {
protected:
    // The record has these tutorials completed; then the service starts as at start-up.
    void Start(const std::vector<ETutorialType>& completed = {}) {
        // The list has to be written before Initialize(), because the watchers created there
        // depend on it: a type already in the list gets none. The default empty list stands for a
        // fresh record.
        Record().TutorialsData().completedTutorials = completed;
        Manager().Initialize();
    }
    static TutorialsManager& Manager() { return TutorialsManager::Instance(); }
    static Morvent::Saves::SavesManager& Record() { return Morvent::Saves::SavesManager::Instance(); }
    // Returns a copy of the list in memory. StoredCompleted() reads what was saved instead, so a
    // test that checks the stored text also proves that the change was written out.
    static std::vector<ETutorialType> Completed() { return Record().TutorialsData().completedTutorials; }
    // The completed list as the stored progress record holds it.
    std::string StoredCompleted() const {
        // Yields an empty string if the stored text does not parse or has no tutorialsData.
        // Otherwise the result is the list of enum values as compact JSON, so StartMatch followed
        // by UnlockCard reads "[0,1]".
        const Engine::JsonParseResult parsed = Engine::JsonParse(progress.Stored());
        if (!parsed.ok) return "";
        const Engine::JsonValue* data = parsed.value.Find("tutorialsData");
        return data ? Engine::JsonWrite(*data->Find("completedTutorials")) : "";
    }
    // CurrentTutorial() is null while nothing runs, so the pointer is tested before the type is
    // read.
    static bool Running(ETutorialType type) {
        return Manager().CurrentTutorial() && Manager().CurrentTutorial()->TutorialType() == type;
    }
};

TEST_F(TutorialsTest, AFreshRecordHighlightsPlayOnTheFirstMenuWhoseTapStartsTheMatchAndEndsTheTutorial) {
    Start();
    for (ETutorialType type : {ETutorialType::StartMatch, ETutorialType::UnlockCard,
                               ETutorialType::PurchaseTalent, ETutorialType::PurchaseWeapon}) {
        EXPECT_NE(Manager().GetStartConditions(type), nullptr) << static_cast<int>(type);
    }
    MainMenuScreenUI* menu = ShowMenu(false);
    // The tutorial is already running when ShowMenu() returns, before the opening animation has
    // finished. Only its highlight comes later.
    ASSERT_TRUE(Running(ETutorialType::StartMatch));
    // An entry in the list means that the tutorial was started, not that it was finished; the
    // Start button has not been tapped yet.
    EXPECT_EQ(StoredCompleted(), "[0]") << "recorded when it starts";
    // Starting a tutorial uses up its watcher, so a later show of the menu has nothing left to
    // start it again.
    EXPECT_EQ(Manager().GetStartConditions(ETutorialType::StartMatch), nullptr);
    EXPECT_EQ(Background(menu), nullptr) << "the highlight waits for the menu to be shown";
    FinishAnimations();
    ExpectHighlighted(menu, menu->StartButton());

    // The background takes every other tap.
    Tap(FindButton(menu, "SettingsButton"));
    EXPECT_EQ(ui->GetScreen<SettingsPopupUI>(), nullptr);
    EXPECT_TRUE(Running(ETutorialType::StartMatch));

    // The start action runs before the highlight goes.
    bool highlightedWhenTheMatchWasCreated = false;
    // The flag changes only when a screen other than the menu is shown. It would stay false if the
    // tap opened nothing, so the later EXPECT_TRUE proves both that a screen opened and that the
    // highlight was still there at that moment.
    const auto token = Morvent::EventBus::ScreenShow.AddListener([&](ScreenUI* screen) {
        if (screen != menu) highlightedWhenTheMatchWasCreated = Background(menu) != nullptr;
    });
    Tap(menu->StartButton());
    // The listener holds references to locals of this test, so it has to be removed before they go
    // out of scope; a later ScreenShow would otherwise write through dangling references.
    Morvent::EventBus::ScreenShow.RemoveListener(token);
    // Ten members show that the tap reached the button's real action and not just the tutorial's
    // own handler.
    EXPECT_EQ(Morvent::Matchmaking::Matchmaker::GetMatchMembers().size(), 10u);
    EXPECT_TRUE(highlightedWhenTheMatchWasCreated);
    EXPECT_EQ(Manager().CurrentTutorial(), nullptr);
    ExpectNotHighlighted(menu, menu->StartButton());
    EXPECT_EQ(Completed(), std::vector<ETutorialType>{ETutorialType::StartMatch});
}

TEST_F(TutorialsTest, ADueCardTutorialWaitsForTheStartTutorialAndThenHighlightsTheCardsButtonAtOnce) {
    // This balance covers a card, so on a fresh record two tutorials are due on the same menu and
    // their order is put to the test.
    SetBalance(1000);
    Start();
    MainMenuScreenUI* menu = ShowMenu(false);
    EXPECT_TRUE(Running(ETutorialType::StartMatch)) << "the lowest type wins";
    // A tutorial that loses to a lower type keeps its watcher, which is what allows it to start
    // once the running one completes.
    EXPECT_NE(Manager().GetStartConditions(ETutorialType::UnlockCard), nullptr) << "it waits";
    FinishAnimations();
    // The touch is queued by hand, with one frame for each phase, so that the checks below see the
    // state directly after the frame of the release.
    Engine::InputSystem::Get().QueueTouch(0, Engine::TouchPhase::Began, CentreOf(menu->StartButton()));
    Frames(1);
    Engine::InputSystem::Get().QueueTouch(0, Engine::TouchPhase::Ended, CentreOf(menu->StartButton()));
    Frames(1);
    // Completed with the tap: the card tutorial started in the same frame, passed its wait (the menu is
    // still fully shown) and highlights the cards button.
    EXPECT_TRUE(Running(ETutorialType::UnlockCard));
    ExpectHighlighted(menu, menu->CardsButton());
    // The lift has moved from one button to the other. If the Start button kept its canvas, it
    // would still be drawn above the new background and could be tapped through it.
    EXPECT_EQ(menu->StartButton()->Owner()->GetComponent<Engine::Canvas>(), nullptr) << "no longer lifted";
    EXPECT_EQ(StoredCompleted(), "[0,1]");
}

TEST_F(TutorialsTest, AWatcherWhoseConditionNoLongerHoldsAtTheStartStaysForALaterShow) {
    Start({ETutorialType::StartMatch});
    // Guards the premise of the test: with a card affordable, the raise below would rightly start
    // the tutorial and the refusal would go untested.
    ASSERT_FALSE(Morvent::Global::CardsManager().CanUnlockCard());
    // A raise from a moment when a card was affordable: asked again, the condition fails.
    Manager().GetStartConditions(ETutorialType::UnlockCard)->ConditionsMet.Invoke(ETutorialType::UnlockCard);
    // The manager does not rely on the raise alone. A refused start leaves everything as it was:
    // no current tutorial, the watcher still in place and the completed list unchanged.
    EXPECT_EQ(Manager().CurrentTutorial(), nullptr);
    EXPECT_NE(Manager().GetStartConditions(ETutorialType::UnlockCard), nullptr);
    EXPECT_EQ(Completed(), std::vector<ETutorialType>{ETutorialType::StartMatch});

    ShowMenu(false);
    FinishAnimations();
    EXPECT_EQ(Manager().CurrentTutorial(), nullptr) << "nothing is due on this menu";
    // The menu is hidden and shown again after the balance changes, because the start is expected
    // from a new show and not from the money arriving.
    ui->HideScreen<MainMenuScreenUI>();
    FinishAnimations();
    // One card costs 100, as the purchase from 150 down to 50 in the card tutorial's test shows,
    // so this is just enough to meet the condition.
    SetBalance(100);
    ShowMenu(false);
    EXPECT_TRUE(Running(ETutorialType::UnlockCard));
}

TEST_F(TutorialsTest, ARecordWhereEveryTutorialRanCreatesNoWatcher) {
    // Balance and standing lie far above what the other tests need to make a tutorial due, so the
    // completed list is the only thing that can hold the tutorials back.
    SetBalance(5000);
    SetStanding(0, 5000);
    Start({ETutorialType::StartMatch, ETutorialType::UnlockCard, ETutorialType::PurchaseTalent,
           ETutorialType::PurchaseWeapon});
    for (ETutorialType type : {ETutorialType::StartMatch, ETutorialType::UnlockCard,
                               ETutorialType::PurchaseTalent, ETutorialType::PurchaseWeapon}) {
        EXPECT_EQ(Manager().GetStartConditions(type), nullptr) << static_cast<int>(type);
    }
    MainMenuScreenUI* menu = ShowMenu(false);
    FinishAnimations();
    EXPECT_EQ(Manager().CurrentTutorial(), nullptr);
    EXPECT_EQ(Background(menu), nullptr);
}

// The steps are built and executed directly, without a tutorial around them, so the callback and
// the highlight can be observed for one step at a time.
TEST_F(TutorialsTest, AFocusOnAButtonThatCannotBePressedPassesAtOnceWithoutAHighlight) {
    MainMenuScreenUI* menu = ShowMenu(false);  // rank 1: the talents button takes no taps
    FinishAnimations();
    // Sets up the "hidden" row. It has to happen before the loop, because each step looks for its
    // button when it is executed.
    menu->WeaponsButton()->Owner()->SetActive(false);
    using Focus = Morvent::Tutorials::FocusOnButtonTutorialStep<MainMenuScreenUI>;
    using CardsFocus = Morvent::Tutorials::FocusOnButtonTutorialStep<CardsScreenUI>;
    // One row for each reason why a button cannot be pressed. The steps are held through their
    // common interface, since the last row uses a different screen type from the others.
    struct Case {
        const char* what;
        std::shared_ptr<Morvent::Tutorials::ITutorialStep> step;
    } cases[] = {
        {"not interactable", std::make_shared<Focus>([](MainMenuScreenUI& m) { return m.TalentsButton(); })},
        {"hidden", std::make_shared<Focus>([](MainMenuScreenUI& m) { return m.WeaponsButton(); })},
        {"no button", std::make_shared<Focus>([](MainMenuScreenUI&) -> ButtonUI* { return nullptr; })},
        {"no screen", std::make_shared<CardsFocus>([](CardsScreenUI& c) { return c.UnlockButton(); })},
    };
    for (const Case& c : cases) {
        // A counter rather than a flag, so that a step that reports its end twice fails as well.
        // It must read 1 directly after Execute(), with no frame in between; a step that waited
        // for a button nobody can press would block its tutorial.
        int finished = 0;
        c.step->Execute([&] { ++finished; });
        EXPECT_EQ(finished, 1) << c.what;
        EXPECT_EQ(Background(menu), nullptr) << c.what;
        // Dispose() also follows a step that has already finished, so it has to cope with having
        // nothing left to remove.
        c.step->Dispose();
    }
    // The same step on a button that can be pressed waits for it.
    auto start = std::make_shared<Focus>([](MainMenuScreenUI& m) { return m.StartButton(); });
    int finished = 0;
    start->Execute([&] { ++finished; });
    EXPECT_EQ(finished, 0);
    ExpectHighlighted(menu, menu->StartButton());
    // Nobody has tapped, so the step is still waiting. Disposing of it must take down the
    // background and the lifted canvas by itself, since no completion will.
    start->Dispose();
    ExpectNotHighlighted(menu, menu->StartButton());
    // One more frame makes sure that no late update puts the highlight back after the disposal.
    Frames(1);
    EXPECT_EQ(Background(menu), nullptr);
}

TEST_F(TutorialsTest, ATutorialWhoseHighlightedScreenGoesAwayEndsSoTheNextOneStillRuns) {
    Start();
    MainMenuScreenUI* menu = ShowMenu(false);
    FinishAnimations();
    ASSERT_NE(Background(menu), nullptr);
    // The screen closes without a tap on the highlighted button, so the step's own way of
    // finishing can never occur. Since one tutorial runs at a time, a start tutorial left current
    // would hold up the others for good.
    ui->HideScreen<MainMenuScreenUI>();
    FinishAnimations();
    EXPECT_EQ(ui->GetScreen<MainMenuScreenUI>(), nullptr);
    EXPECT_EQ(Manager().CurrentTutorial(), nullptr) << "the start tutorial ended with its screen";
    EXPECT_EQ(Completed(), std::vector<ETutorialType>{ETutorialType::StartMatch});

    SetBalance(100);
    // The pointer is fetched again because the first menu is gone; ShowMenu() returns the new
    // screen and the old address must not be used.
    menu = ShowMenu(false);
    EXPECT_TRUE(Running(ETutorialType::UnlockCard));
    FinishAnimations();
    ExpectHighlighted(menu, menu->CardsButton());
}

TEST_F(TutorialsTest, TheCardTutorialLeadsThroughTheCollectionToTheUnlockAndTheReveal) {
    // Enough for exactly one card at 100, with the remaining 50 checked after the purchase.
    SetBalance(150);
    Start({ETutorialType::StartMatch});
    MainMenuScreenUI* menu = ShowMenu(false);
    FinishAnimations();
    ExpectHighlighted(menu, menu->CardsButton());
    // The tap both opens the collection and ends this step, so the menu must have lost its
    // highlight before the new screen has finished its animation.
    Tap(menu->CardsButton());
    ExpectNotHighlighted(menu, menu->CardsButton());
    CardsScreenUI* cards = ui->GetScreen<CardsScreenUI>();
    ASSERT_NE(cards, nullptr);
    FinishAnimations();
    ExpectHighlighted(cards, cards->UnlockButton());
    // Ties the test to the order of the tutorial's steps: adding or removing a step before the
    // focus on the unlock button changes this index.
    EXPECT_EQ(Manager().CurrentTutorial()->CurrentStepIndex(), 4);

    Tap(cards->UnlockButton());
    // A single tap buys the card and completes the tutorial; the reveal that opens afterwards is
    // not a step to wait for.
    EXPECT_EQ(Manager().CurrentTutorial(), nullptr);
    ExpectNotHighlighted(cards, cards->UnlockButton());
    EXPECT_EQ(Balance(), 50);
    NewCardScreenUI* reveal = ui->GetScreen<NewCardScreenUI>();
    ASSERT_NE(reveal, nullptr);
    // The card shown must be the one the collection selected, so the reveal is compared with that
    // selection and not with a fixed card.
    EXPECT_EQ(reveal->PreviewCard()->Card(), cards->LastSelectedCard()->Card());
    EXPECT_EQ(StoredCompleted(), "[0,1]");
}

TEST_F(TutorialsTest, AtRankTwoTheTalentTutorialWaitsForTheRankScreenAndLeadsToTheFirstPurchase) {
    Start({ETutorialType::StartMatch, ETutorialType::UnlockCard});
    SetStanding(0, 200);  // rank 1 to rank 2: the menu opens the new-rank screen, which pays 100
    // The balance is 100 short of the price of 150, exactly the rank reward. Without the payment
    // the purchase button would take no taps, and the tutorial would end with nothing bought.
    SetBalance(50);
    MainMenuScreenUI* menu = ShowMenu(true);
    ASSERT_TRUE(Running(ETutorialType::PurchaseTalent));
    EXPECT_EQ(StoredCompleted(), "[0,1,2]");
    // The rank screen opens some frames after the menu, so the test runs until it exists. The
    // ASSERT stops the test here, before a null screen is dereferenced.
    ASSERT_TRUE(RunUntil([&] { return ui->GetScreen<NewRankScreenUI>() != nullptr; }));
    FinishAnimations();
    EXPECT_EQ(Background(menu), nullptr) << "no highlight while the rank screen is up";
    NewRankScreenUI* rank = ui->GetScreen<NewRankScreenUI>();
    // Closing the rank screen is what the tutorial waits for: the same menu had no highlight
    // before this tap and must have one after the closing animation.
    Tap(rank->backButton.Get());
    FinishAnimations();
    ASSERT_EQ(ui->GetScreen<NewRankScreenUI>(), nullptr);
    ExpectHighlighted(menu, menu->TalentsButton());

    Tap(menu->TalentsButton());
    TalentsScreenUI* tree = ui->GetScreen<TalentsScreenUI>();
    ASSERT_NE(tree, nullptr);
    FinishAnimations();
    ExpectHighlighted(tree, tree->GetFirstNodeButton());
    Tap(tree->GetFirstNodeButton());
    TalentNodePopupUI* popup = ui->GetScreen<TalentNodePopupUI>();
    ASSERT_NE(popup, nullptr);
    FinishAnimations();
    ExpectHighlighted(popup, popup->PurchaseButton());
    Tap(popup->PurchaseButton());
    EXPECT_EQ(Manager().CurrentTutorial(), nullptr);
    // Node 1 is expected to be the one behind GetFirstNodeButton(), so the purchase is checked in
    // the talents service and not only on the screen.
    EXPECT_TRUE(Morvent::Global::TalentsManager().GetNodeState(1) ==
                Morvent::Talents::ETalentState::Purchased);
    EXPECT_EQ(Balance(), 0) << "50 + the rank reward of 100 - the price of 150";
    // Completion adds nothing to the stored list, as the entry 2 was written when the tutorial
    // started.
    EXPECT_EQ(StoredCompleted(), "[0,1,2]");
}

TEST_F(TutorialsTest, WhenTwoPurchaseTutorialsAreDueTheTalentOneRunsAndTheWeaponOneFollowsItsCompletion) {
    Start({ETutorialType::StartMatch, ETutorialType::UnlockCard});
    SetStanding(100, 420);  // rank 1 to rank 3: both are due on this menu
    MainMenuScreenUI* menu = ShowMenu(true);
    // The talent tutorial has the value 2 and the weapon tutorial 3, so the lower one goes first
    // even though both conditions were met by the same show.
    EXPECT_TRUE(Running(ETutorialType::PurchaseTalent));
    EXPECT_NE(Manager().GetStartConditions(ETutorialType::PurchaseWeapon), nullptr);
    ASSERT_TRUE(RunUntil([&] { return ui->GetScreen<NewRankScreenUI>() != nullptr; }));
    FinishAnimations();
    Tap(ui->GetScreen<NewRankScreenUI>()->backButton.Get());
    FinishAnimations();
    Tap(menu->TalentsButton());
    FinishAnimations();
    // Nothing affordable: the node's popup opens, its purchase button takes no taps and so passes.
    SetBalance(0);
    // With a balance of 0 the last focus step finds a button that cannot be pressed and finishes
    // at once. The talent tutorial thus completes without a purchase, and that completion starts
    // the waiting weapon tutorial.
    Tap(ui->GetScreen<TalentsScreenUI>()->GetFirstNodeButton());
    FinishAnimations();
    EXPECT_TRUE(Running(ETutorialType::PurchaseWeapon)) << "started at once on the completion";
    EXPECT_EQ(Manager().GetStartConditions(ETutorialType::PurchaseWeapon), nullptr);
    EXPECT_EQ(StoredCompleted(), "[0,1,2,3]");
    EXPECT_EQ(Background(menu), nullptr) << "it waits for the next rank screen";
}

// The weapon shop needs the set-up of another fixture, so Start(), Running() and StoredCompleted()
// are not available here and the test goes to the singletons directly.
class WeaponTutorialTest : public WeaponsScreenTest {};

TEST_F(WeaponTutorialTest, AtRankThreeTheWeaponTutorialLeadsFromTheWeaponsButtonToTheFirstPurchase) {
    // As in Start(), the list is filled before Initialize(). With the first three types completed,
    // only the weapon tutorial can become due.
    Morvent::Saves::SavesManager::Instance().TutorialsData().completedTutorials = {
        ETutorialType::StartMatch, ETutorialType::UnlockCard, ETutorialType::PurchaseTalent};
    TutorialsManager::Instance().Initialize();
    SetStanding(200, 420);  // rank 2 to rank 3, whose reward of 150 is paid by the rank screen
    // Together with the reward of 150 this makes 400, the exact price. The purchase therefore also
    // proves that the rank screen paid before the shop was opened.
    SetBalance(250);
    MainMenuScreenUI* menu = ShowMenu(true);
    ASSERT_NE(TutorialsManager::Instance().CurrentTutorial(), nullptr);
    EXPECT_EQ(TutorialsManager::Instance().CurrentTutorial()->TutorialType(), ETutorialType::PurchaseWeapon);
    ASSERT_TRUE(RunUntil([&] { return ui->GetScreen<NewRankScreenUI>() != nullptr; }));
    FinishAnimations();
    EXPECT_EQ(Background(menu), nullptr);
    Tap(ui->GetScreen<NewRankScreenUI>()->backButton.Get());
    FinishAnimations();
    ExpectHighlighted(menu, menu->WeaponsButton());

    Tap(menu->WeaponsButton());
    ExpectNotHighlighted(menu, menu->WeaponsButton());
    Morvent::UI::Screens::WeaponsScreenUI* shop = ui->GetScreen<Morvent::UI::Screens::WeaponsScreenUI>();
    ASSERT_NE(shop, nullptr);
    // The shop is waited for by its own IsShown() state, since the highlight is expected only once
    // the screen is fully shown.
    ASSERT_TRUE(RunUntil([shop] { return shop->IsShown(); }));
    ExpectHighlighted(shop, shop->UnlockButton());
    Tap(shop->UnlockButton());
    EXPECT_EQ(TutorialsManager::Instance().CurrentTutorial(), nullptr);
    ExpectNotHighlighted(shop, shop->UnlockButton());
    EXPECT_NE(ui->GetScreen<Morvent::UI::Screens::NewWeaponScreenUI>(), nullptr) << "the first weapon bought";
    EXPECT_EQ(Balance(), 0) << "250 + the rank-3 reward of 150 - the first weapon's 400";
    const Engine::JsonParseResult stored = Engine::JsonParse(progress.Stored());
    ASSERT_TRUE(stored.ok);
    EXPECT_EQ(Engine::JsonWrite(*stored.value.Find("tutorialsData")->Find("completedTutorials")),
              "[0,1,2,3]");
}
