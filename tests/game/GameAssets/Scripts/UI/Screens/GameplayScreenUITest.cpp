// The gameplay screen on its authored template: the team panels from the round controller's events, the
// scores and the round label, the player's fragments and money, both sides' small cards, the shackles,
// ice and speed marks, and leaving the match through the pause screen, tapped as a finger does.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GameAssets/Scripts/Cards/CardsBank.h"
#include "GameAssets/Scripts/Common/IntegerFormatter.h"
#include "GameAssets/Scripts/Economy/CurrencyTypeExtensions.h"
#include "GameAssets/Scripts/GeneralParameters.h"
#include "GameAssets/Scripts/Global.h"
#include "GameAssets/Scripts/Saves/SavesManager.h"
#include "GameAssets/Scripts/UI/Screens/ChooseCardsScreenUI.h"
#include "GameAssets/Scripts/UI/Screens/GameplayScreenUI.h"
#include "GameAssets/Scripts/UI/Screens/MainMenuScreenUI.h"
#include "GameAssets/Scripts/UI/Screens/MatchResultsScreenUI.h"
#include "GameAssets/Scripts/UI/Screens/PauseScreenUI.h"
#include "GameAssets/Scripts/UI/Screens/RoundResultScreenUI.h"
#include "GameAssets/Scripts/UI/Screens/SettingsPopupUI.h"
#include "Vexhold/Scripts/Actor/Actor.h"
#include "Vexhold/Scripts/Health/HealthSystem.h"
#include "engine/core/TypeRegistry.h"
#include "tests/game/GameAssets/Scripts/UI/Screens/MatchHudFixture.h"

using Morvent::EventBus;
using Morvent::Cards::CardConfig;
using Morvent::Cards::ECardType;
using Morvent::Matchmaking::EMatchMemberTeam;
using Morvent::UI::Screens::ChooseCardsScreenUI;
using Morvent::UI::Screens::GameplayScreenUI;
using Morvent::UI::Screens::MainMenuScreenUI;
using Morvent::UI::Screens::MatchResultsScreenUI;
using Morvent::UI::Screens::PauseScreenUI;
using Morvent::UI::Screens::RoundResultScreenUI;
using Morvent::UI::Screens::SettingsPopupUI;

// Drives the gameplay screen mostly through the global EventBus: a test raises an event or changes
// a roster member, then reads back what the screen shows. SetUp opens the screen and lets its
// animations finish, so each test starts from a settled screen that takes taps. Roster()[0] is the
// player and the first five roster entries are the player's side, which is why panel ids and
// roster indices are compared directly. Timed steps count frames of 0.125 s, so four frames cover
// the half-second fade of the marks.
class GameplayScreenTest : public MatchHudTest {
protected:
    // The base fixture goes first because it supplies the ui that shows the screen. The ASSERT
    // ends only SetUp itself when the screen can't be shown.
    void SetUp() override {
        MatchHudTest::SetUp();
        screen = ui->ShowScreen<GameplayScreenUI>();
        ASSERT_NE(screen, nullptr);
        FinishAnimations();
    }
    // The round controller's panel announcement: InitTeamPanel for every roster member.
    void AnnouncePanels() {
        // The id is the member's place within a side, so the roster has to be grouped by team in
        // fives. Entry 7, for example, gets id 7 % 5 = 2 on its own team's bar.
        for (std::size_t i = 0; i < Roster().size(); ++i) {
            const auto& member = *Roster()[i];
            EventBus::InitTeamPanel.Invoke(
                member.Team, static_cast<int>(i % 5),
                Morvent::Global::RanksManager().GetAvatarSprite(member.AvatarIndex), member.IsPlayer);
        }
    }
    // Gives the first card of the type in bank order, or null when the bank holds none.
    static const CardConfig* CardOfType(ECardType type) {
        for (const CardConfig& card : Morvent::Global::CardsBank()->Items()) {
            if (card.Type() == type) return &card;
        }
        return nullptr;
    }
    static float Alpha(const Engine::CanvasGroup* group) { return group->Alpha(); }

    // Set afresh by SetUp for each test and not owned here. Once the match has been left and the
    // menu is up, the screen is gone and this pointer must not be read.
    GameplayScreenUI* screen = nullptr;
};

TEST_F(GameplayScreenTest, ThePanelsShowEachSideWithThePlayersOwnAndGreyTheDead) {
    AnnouncePanels();
    const Morvent::GeneralParameters* general = Morvent::Global::GeneralParameters();
    ASSERT_EQ(screen->PlayerTeamPanels().size(), 5u);
    ASSERT_EQ(screen->EnemyTeamPanels().size(), 5u);
    // Both bars are walked with one id. Only id 0 on the player's side gets the player's colour,
    // sprite, marker and 1.1 scale; the enemy panel with the same id must stay plain.
    for (std::size_t id = 0; id < 5; ++id) {
        const auto* own = screen->PlayerTeamPanels()[id].Get();
        const auto* enemy = screen->EnemyTeamPanels()[id].Get();
        const bool player = id == 0;
        EXPECT_EQ(own->HealthBarImage()->GetColor(),
                  player ? general->PlayerColor() : general->FirstTeamColor())
            << id;
        EXPECT_EQ(own->TeamPanelImage()->GetSprite(), player ? own->PlayerSprite() : own->PlayerTeamSprite())
            << id;
        EXPECT_EQ(own->PlayerMarker()->IsActive(), player) << id;
        EXPECT_FLOAT_EQ(own->GetTransform()->LocalScale().x, player ? 1.1f : 1.0f) << id;
        EXPECT_EQ(own->CharacterIconImage()->GetSprite(),
                  Morvent::Global::RanksManager().GetAvatarSprite(Roster()[id]->AvatarIndex))
            << id;
        EXPECT_EQ(enemy->HealthBarImage()->GetColor(), general->SecondTeamColor()) << id;
        EXPECT_EQ(enemy->TeamPanelImage()->GetSprite(), enemy->EnemyTeamSprite()) << id;
        EXPECT_FALSE(enemy->PlayerMarker()->IsActive()) << id;
        EXPECT_FLOAT_EQ(enemy->GetTransform()->LocalScale().x, 1.0f) << id;
    }

    const auto* bot = screen->EnemyTeamPanels()[3].Get();
    // The last argument is the health share that becomes the bar's fill. At 0.4 the icon keeps its
    // full colour; only 0 turns it grey.
    EventBus::UpdateTeamPanel.Invoke(EMatchMemberTeam::Team2, 3, 0.4f);
    EXPECT_FLOAT_EQ(bot->HealthBarImage()->FillAmount(), 0.4f);
    EXPECT_EQ(bot->CharacterIconImage()->GetColor(), Engine::Color::White());
    EventBus::UpdateTeamPanel.Invoke(EMatchMemberTeam::Team2, 3, 0.0f);
    EXPECT_FLOAT_EQ(bot->HealthBarImage()->FillAmount(), 0.0f);
    EXPECT_EQ(bot->CharacterIconImage()->GetColor(), (Engine::Color{0.5f, 0.5f, 0.5f, 1.0f})) << "dead: grey";
    EventBus::UpdateTeamPanel.Invoke(EMatchMemberTeam::Team2, 3, 1.0f);
    EXPECT_EQ(bot->CharacterIconImage()->GetColor(), Engine::Color::White()) << "the respawn restores it";
    // Id 3 exists on both sides, so a handler that matched by id alone would have changed this
    // panel too.
    EXPECT_FLOAT_EQ(screen->PlayerTeamPanels()[3]->HealthBarImage()->FillAmount(), 1.0f)
        << "the other side's";

    // The fill of 0 makes a wrongly accepted event visible, since it would turn the white icon
    // grey.
    EventBus::UpdateTeamPanel.Invoke(static_cast<EMatchMemberTeam>(7), 3, 0.0f);
    EXPECT_EQ(bot->CharacterIconImage()->GetColor(), Engine::Color::White())
        << "another team value is ignored";
    // Checking for no errors first ties the single error counted next to the id outside the bar,
    // and shows that the unknown team value is dropped silently.
    EXPECT_EQ(log->Count(Engine::LogLevel::Error), 0);
    // Ids run from 0 to 4, so 5 is the first one past the end of the bar.
    EventBus::UpdateTeamPanel.Invoke(EMatchMemberTeam::Team1, 5, 0.0f);
    EXPECT_EQ(log->Count(Engine::LogLevel::Error), 1) << "a panel outside the bar is named, not read";
}

TEST_F(GameplayScreenTest, ScoresRoundsFragmentsAndMoneyFollowTheirEvents) {
    EXPECT_EQ(screen->RoundText()->GetText(), "READY") << "before the first round, the template's text";
    EventBus::UpdateScorePanel.Invoke(0, 0);
    EXPECT_EQ(screen->PlayerTeamScoreText()->GetText(), "0");
    // Two different values show which argument belongs to which side: the player's team first,
    // then the enemy's.
    EventBus::UpdateScorePanel.Invoke(2, 11);
    EXPECT_EQ(screen->PlayerTeamScoreText()->GetText(), "2");
    EXPECT_EQ(screen->EnemyTeamScoreText()->GetText(), "11");
    // The event carries no round number, so the label has to advance by one with each start: the
    // first gives ROUND 1, the second ROUND 2.
    EventBus::RoundStarted.Invoke();
    EXPECT_EQ(screen->RoundText()->GetText(), "ROUND 1");
    EventBus::RoundStarted.Invoke();
    EXPECT_EQ(screen->RoundText()->GetText(), "ROUND 2");

    auto& player = *Roster()[0];
    EXPECT_EQ(screen->FragmentsText()->GetText(), player.FragmentsToString());
    // No event is raised by hand here: changing the member must itself reach the label. The same
    // goes for the money below.
    player.AddFragments(1.25f);
    EXPECT_EQ(screen->FragmentsText()->GetText(), player.FragmentsToString());
    player.AddMoney(1250);
    EXPECT_EQ(screen->MoneyText()->GetText(), Morvent::IntegerFormatter::FormatToShort(player.Money));
    // Comparing with the formatter alone would accept whatever it returns; the literal pins 1250
    // to the text 1.25K.
    EXPECT_EQ(screen->MoneyText()->VisibleText(), "1.25K");
}

TEST_F(GameplayScreenTest, TheSmallCardsShowBothSidesUntilTheNextResultsReplaceThem) {
    const CardConfig* speed = CardOfType(ECardType::Speed);
    const CardConfig* damage = CardOfType(ECardType::Damage);
    const CardConfig* regeneration = CardOfType(ECardType::Regeneration);
    // The cards are handed to the card service before AllCardsActivated, because that event is
    // what makes the screen build its small cards from them.
    Cards().UseCards(EMatchMemberTeam::Team1, {speed, damage});
    Cards().UseCards(EMatchMemberTeam::Team2, {regeneration});
    EventBus::AllCardsActivated.Invoke();
    // Reads the cards in child order, so the comparisons below check the order as well as the
    // content. Marked children are skipped, and each remaining child must carry a CardContentUI.
    auto shown = [](Engine::RectTransform* panel) {
        std::vector<const CardConfig*> cards;
        for (int i = 0; i < panel->Owner()->ChildCount(); ++i) {
            Engine::SceneObject* child = panel->Owner()->Child(i);
            if (!child->IsMarked())
                cards.push_back(child->GetComponent<Morvent::Cards::CardContentUI>()->Card());
        }
        return cards;
    };
    EXPECT_EQ(shown(screen->Team1CardsPanel()), (std::vector<const CardConfig*>{speed, damage}));
    EXPECT_EQ(shown(screen->Team2CardsPanel()), (std::vector<const CardConfig*>{regeneration}));

    // Ending the cards raises no AllCardsActivated, so the panels have no reason to rebuild. The
    // extra frame gives a wrong removal time to show.
    Cards().DeactivateCards();
    Frames(1);
    EXPECT_EQ(shown(screen->Team1CardsPanel()).size(), 2u) << "the cleared round's cards stay shown";
    // The second round gives one side a different card and the other side none, so both replacing
    // and emptying a panel are covered.
    Cards().UseCards(EMatchMemberTeam::Team1, {regeneration});
    Cards().UseCards(EMatchMemberTeam::Team2, {});
    EventBus::AllCardsActivated.Invoke();
    Frames(1);
    EXPECT_EQ(shown(screen->Team1CardsPanel()), (std::vector<const CardConfig*>{regeneration}));
    EXPECT_TRUE(shown(screen->Team2CardsPanel()).empty());
    // The first round spawned 2 + 1 = 3 cards. A count of 1 shows that the list is rebuilt and
    // does not keep the old entries.
    EXPECT_EQ(screen->SpawnedCards().size(), 1u);
}

TEST_F(GameplayScreenTest, TheShacklesMarkShowsWhileTheOpponentsHoldShackles) {
    const CardConfig* shackles = CardOfType(ECardType::Shackles);
    ASSERT_NE(shackles, nullptr);
    EXPECT_FALSE(screen->ShacklesState()->IsActive());
    // The player's own side gets the card first. When Team2 receives it as well, the mark can only
    // have come on because of the opponents. AllCardsActivated is not raised in this test, so the
    // mark must follow the card service directly.
    Cards().UseCards(EMatchMemberTeam::Team1, {shackles});
    EXPECT_FALSE(screen->ShacklesState()->IsActive()) << "the player's side holding it shows nothing";
    Cards().UseCards(EMatchMemberTeam::Team2, {shackles});
    EXPECT_TRUE(screen->ShacklesState()->IsActive());
    EventBus::RoundCleared.Invoke();  // the card service ends the round's cards
    EXPECT_FALSE(screen->ShacklesState()->IsActive());
}

TEST_F(GameplayScreenTest, TheIceAndSpeedMarksFadeOverHalfASecondWhenCalledByName) {
    // A member function pointer names the mark, so the same sequence runs for ice and for speed.
    struct Row {
        const char* operation;
        Engine::CanvasGroup* (GameplayScreenUI::*mark)() const;
    };
    for (const Row row : {Row{"SetIceStateActive", &GameplayScreenUI::IceState},
                          Row{"SetSpeedStateActive", &GameplayScreenUI::SpeedState}}) {
        Engine::CanvasGroup* mark = (screen->*row.mark)();
        // Each row needs its mark clear at the start.
        EXPECT_FLOAT_EQ(Alpha(mark), 0.0f) << row.operation;
        // CallOperation looks the method up by its string and reports whether it was found, so
        // renaming the method without its registration fails here.
        ASSERT_TRUE(screen->CallOperation(row.operation, true)) << row.operation << " is registered by name";
        // Two frames are 0.25 s, half of the fade. The wide bounds of 0.2 and 0.9 check that the
        // mark is on its way without fixing the curve.
        Frames(2);
        EXPECT_GT(Alpha(mark), 0.2f) << row.operation;
        EXPECT_LT(Alpha(mark), 0.9f) << row.operation << ": still fading";
        Frames(2);
        EXPECT_FLOAT_EQ(Alpha(mark), 1.0f) << row.operation;
        // The fade out runs for one frame before the fade in is asked for. Were both left running,
        // the older one would keep pulling the alpha down and the mark might not settle at 1.
        screen->CallOperation(row.operation, false);
        Frames(1);
        ASSERT_TRUE(screen->CallOperation(row.operation, true)) << "a new fade replaces the running one";
        Frames(4);
        EXPECT_FLOAT_EQ(Alpha(mark), 1.0f) << row.operation;
        screen->CallOperation(row.operation, false);
        Frames(1);
        // No frame passes between the event and the check, so the alpha has to be set to 0 at once
        // and not faded there. The four frames afterwards cover a whole fade length, in which
        // nothing may bring the mark back.
        EventBus::AllCardsActivated.Invoke();
        EXPECT_FLOAT_EQ(Alpha(mark), 0.0f) << row.operation << ": the next round's cards clear the mark";
        Frames(4);
        EXPECT_FLOAT_EQ(Alpha(mark), 0.0f) << row.operation << ": and stop its fade";
    }
    EXPECT_EQ(Engine::TypeRegistry::SimpleNameOf(*screen), "GameplayScreenUI")
        << "the first-person controller finds the screen by this name";
}

TEST_F(GameplayScreenTest, ThePlayersControllerFindsTheScreenAndShowsTheIceMarkWhileSlowed) {
    // The templates are stored under paths that Resources::Load reads below. The body carries the
    // health, actor and controller components that the hit passes through; the slot puts the bot
    // under an ActorManager with its own teamID.
    PutTemplate("Tests/PlayerBody",
                R"({"name": "Player", "components": [{"type": "HealthSystem", "health": 100},
        {"type": "Actor"}, {"type": "FirstPersonController"}]})");
    PutTemplate("Tests/EnemySlot", R"({"name": "Slot", "components": [{"type": "ActorManager", "teamID": 1}],
        "children": [{"name": "Bot", "components": [{"type": "Actor"}]}]})");
    Engine::SceneObject* body =
        Engine::Instantiate(Engine::Resources::Load<Engine::ObjectTemplate>("Tests/PlayerBody").get());
    Engine::SceneObject* slot =
        Engine::Instantiate(Engine::Resources::Load<Engine::ObjectTemplate>("Tests/EnemySlot").get());
    ASSERT_TRUE(body && slot);
    const CardConfig* ice = CardOfType(ECardType::IceBullets);
    // The opponents must hold ice bullets before the hit, since the slowdown depends on the
    // attacker's side having that card.
    Cards().UseCards(EMatchMemberTeam::Team2, {ice});
    Frames(1);

    auto* health = body->GetComponent<Quenra::Vexhold::HealthSystem>();
    // The damage event is raised directly with the bot as its source, so no shot is simulated and
    // no health is taken off.
    health->OnDamageReceived.Invoke(slot->Child(0)->GetComponent<Quenra::Vexhold::Actor>());
    Frames(4);
    EXPECT_FLOAT_EQ(Alpha(screen->IceState()), 1.0f) << "slowed by an opponent's ice bullets";
    // Turns the card's duration into frames and adds four for the fade out. A duration of 2 s
    // would give 2 / 0.125 + 4 = 20 frames.
    Frames(static_cast<int>(ice->Duration() / 0.125f) + 4);
    EXPECT_FLOAT_EQ(Alpha(screen->IceState()), 0.0f) << "the mark goes when the slowdown ends";
}

TEST_F(GameplayScreenTest, QuittingFromThePauseScreenLeavesTheMatchWithoutRewards) {
    // Plays and the Hard balance are read before anything is tapped, so the checks at the end
    // compare against this run's own start and not fixed numbers.
    const int plays = Morvent::Global::SavesManager().Plays();
    const int hard =
        Morvent::Economy::CurrencyTypeExtensions::GetAmount(Morvent::Economy::ECurrencyType::Hard);
    Roster()[0]->Money = 900;
    // The round result lies over the gameplay screen without taking its touches.
    ui->ShowScreen<RoundResultScreenUI>(std::make_shared<RoundResultScreenUI::Parameters>(true));
    FinishAnimations();

    Tap(screen->PauseButton()->Owner());
    auto* pause = ui->GetScreen<PauseScreenUI>();
    ASSERT_NE(pause, nullptr) << "the pause button opens the pause screen";
    FinishAnimations();
    Tap(pause->QuitButton()->Owner());
    EXPECT_TRUE(pause->IsHiding());
    // The next round's card choice opens while the pause screen hides.
    ui->ShowScreen<ChooseCardsScreenUI>();
    EXPECT_EQ(Count("MatchLeaved"), 0) << "the match is left once the pause screen has hidden";
    // MatchLeaved follows only after the pause screen's hide animation, so frames have to pass.
    // The limit makes the test fail instead of waiting forever.
    ASSERT_TRUE(RunUntil([&] { return Count("MatchLeaved") > 0; }, 10));
    EXPECT_EQ(ui->GetScreen<ChooseCardsScreenUI>(), nullptr) << "removed at once";
    EXPECT_EQ(ui->GetScreen<RoundResultScreenUI>(), nullptr);
    // Unlike the two screens removed at once, the gameplay screen leaves with its own hide
    // animation and still exists at this point.
    EXPECT_TRUE(screen->IsHiding());

    MainMenuScreenUI* menu = nullptr;
    // The condition also stores the menu, so the pointer is set as soon as the wait succeeds.
    ASSERT_TRUE(RunUntil([&] { return (menu = ui->GetScreen<MainMenuScreenUI>()) != nullptr; }, 40));
    EXPECT_FALSE(menu->FromGame()) << "without the after-match look";
    EXPECT_EQ(ui->GetScreen<GameplayScreenUI>(), nullptr);
    // Counted again after the whole way out, so a second announcement during the gameplay screen's
    // hiding would be caught.
    EXPECT_EQ(Count("MatchLeaved"), 1);
    EXPECT_EQ(Count("RoundStarted"), 0);
    EXPECT_EQ(Morvent::Economy::CurrencyTypeExtensions::GetAmount(Morvent::Economy::ECurrencyType::Hard),
              hard)
        << "no reward is paid";
    EXPECT_EQ(Morvent::Global::SavesManager().Plays(), plays);
}

TEST_F(GameplayScreenTest, ResumeClosesThePauseScreenAndSettingsOpensThePopupOverIt) {
    Tap(screen->PauseButton()->Owner());
    auto* pause = ui->GetScreen<PauseScreenUI>();
    ASSERT_NE(pause, nullptr);
    FinishAnimations();
    Tap(pause->SettingsButton()->Owner());
    auto* settings = ui->GetScreen<SettingsPopupUI>();
    ASSERT_NE(settings, nullptr) << "the settings button opens the settings popup";
    FinishAnimations();
    EXPECT_FALSE(pause->IsHiding()) << "the pause screen stays open beneath";
    Engine::SceneObject* screens = ui->ScreensRoot()->Owner();
    // Later siblings are drawn over earlier ones, so the popup must be the last child of the
    // screens root.
    EXPECT_EQ(screens->Child(screens->ChildCount() - 1), settings->Owner()) << "drawn over the pause screen";
    settings->Hide({});
    FinishAnimations();

    // The popup lay over the pause screen, so it has to be fully hidden before this tap is meant
    // to reach the resume button.
    Tap(pause->ResumeButton()->Owner());
    FinishAnimations();
    EXPECT_EQ(ui->GetScreen<PauseScreenUI>(), nullptr);
    EXPECT_FALSE(screen->IsHiding()) << "resume does nothing else: the match was never stopped";
    EXPECT_EQ(Count("MatchLeaved"), 0);
}

TEST_F(GameplayScreenTest, LeavingDuringTheCardChoiceCloseDelayStartsNoRound) {
    // Everyone enters the choice with zero fragments and no button is tapped, so the choice must
    // reach AllCardsActivated by itself.
    for (const auto& member : Roster()) member->Fragments = 0.0f;
    auto* choice = ui->ShowScreen<ChooseCardsScreenUI>();
    ASSERT_NE(choice, nullptr);
    ASSERT_TRUE(RunUntil([&] { return Count("AllCardsActivated") > 0; }, 150));
    // Quits in the gap between the cards' activation and the delayed close of the choice screen,
    // the moment at which a round would otherwise start.
    screen->Quit();
    // Sixty frames are 7.5 s, time for the pending close to fall due.
    Frames(60);
    EXPECT_EQ(Count("RoundStarted"), 0) << "the delayed close finds the screen gone";
    EXPECT_EQ(log->Count(Engine::LogLevel::Error), 0);
}
