// The card choice between rounds on its authored template, tapped as a finger does: the offer and the
// member rows, the bots' pick count, the countdown window for taps and bot picks, the player's taps with
// whole fragments, the bots' target rule, the results of both sides with the card flight, the close
// 3 s later with RoundStarted, and a screen removed by leaving the match that starts nothing.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GameAssets/Scripts/Cards/CardsParameters.h"
#include "GameAssets/Scripts/Global.h"
#include "GameAssets/Scripts/Saves/SavesManager.h"
#include "GameAssets/Scripts/UI/Screens/ChooseCardsScreenUI.h"
#include "GameAssets/Scripts/UI/Screens/PauseScreenUI.h"
#include "_Project/Scripts/Levels/LevelController.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/game/GameAssets/Scripts/UI/Screens/MatchHudFixture.h"

using Morvent::Cards::CardContentUI;
using Morvent::Matchmaking::EMatchMemberTeam;
using Morvent::UI::Screens::ChooseCardsScreenUI;
using Morvent::UI::Screens::PauseScreenUI;

namespace {

// Shuffle keys for the six cards unlocked in a new record (bank ids 11, 15, 16, 17, 18, 23 in bank order):
// the offer becomes 16 (1 shard), 17 (1), 18 (2), 23 (2).
const std::vector<float> kOfferKeys = {0.9f, 0.8f, 0.1f, 0.2f, 0.3f, 0.4f};
// The keys pair with the unlocked ids by position, and the four lowest in rising order make the
// offer: 0.1 for 16, 0.2 for 17, 0.3 for 18 and 0.4 for 23. The two highest leave out 11 and 15.
// Tests address cards by their index in this list.
const std::vector<int> kOfferIds = {16, 17, 18, 23};

}  // namespace

// The usual course of a test is SetFragments, Open, UntilShown, then taps or a new random script.
// Fragments are set before the screen opens, and Open has to go first with its script, or the
// offer would not be the known one.
class ChooseCardsTest : public MatchHudTest {
protected:
    // Every member of team 1 but the player holds `bots` fragments in total (on the first bot), the
    // player `own`.
    void SetFragments(float own, float bots) {
        // Members of other teams keep what they have. Since one bot alone holds fragments, a test
        // knows which bot pays; the roster's second entry has to be a team 1 bot for that.
        for (const auto& member : Roster()) {
            if (member->Team != EMatchMemberTeam::Team1) continue;
            member->Fragments = member->IsPlayer ? own : 0.0f;
        }
        Roster()[1]->Fragments = bots;
    }
    ChooseCardsScreenUI* Open() {
        // Set right before the screen is created, so that its shuffle takes these keys and no
        // earlier draw uses them up.
        Engine::Random::SetScript(kOfferKeys);
        auto* screen = ui->ShowScreen<ChooseCardsScreenUI>();
        EXPECT_NE(screen, nullptr);
        return screen;
    }
    // Runs until the screen has shown (taps are taken from then on).
    void UntilShown(ChooseCardsScreenUI* screen) {
        ASSERT_TRUE(RunUntil([&] { return screen->IsShown(); }, 10));
    }
    // The number of fragments placed on the card. It goes up at the tap, before the star lights,
    // so it can differ from LitStars while a fragment is flying.
    static int Stars(ChooseCardsScreenUI* screen, std::size_t card) { return screen->Cards()[card].second; }
    static CardContentUI* Card(ChooseCardsScreenUI* screen, std::size_t card) {
        return screen->Cards()[card].first.Get();
    }
    // How many of the widget's star slots show the lit picture.
    static int LitStars(const CardContentUI* widget) {
        // Loaded at each call: a picture kept from an earlier test would be another object than the one
        // the screen shows once a test has changed the assets folder.
        const auto lit = Engine::Resources::Load<Engine::Sprite>("Sprites/UI/StarLit");
        int n = 0;
        for (const auto& star : widget->Stars()) {
            const auto* image = star->Owner()->GetComponent<Engine::Image>();
            // Sprites are compared by identity, not by name, so both sides have to come from the
            // same cached asset.
            n += image->GetSprite() == lit ? 1 : 0;
        }
        return n;
    }
    // Reads only the button's own state; a tap can still be refused while this is true, as it is
    // while the screen is showing.
    static bool TakesTaps(const CardContentUI* widget) {
        return widget->Owner()->GetComponent<Morvent::UI::ButtonUI>()->Interactable();
    }
};

TEST_F(ChooseCardsTest, ItOffersUnlockedCardsFillsTheTeamRowsAndClosesThePauseScreen) {
    // Both callbacks of the pause screen add to the same counter, so a zero at the end shows that
    // neither ran.
    int pauseCallbacks = 0;
    ui->ShowScreen<PauseScreenUI>(
        std::make_shared<PauseScreenUI::Parameters>([&] { ++pauseCallbacks; }, [&] { ++pauseCallbacks; }));
    FinishAnimations();
    // A name that looks like colour markup. If the row read it as markup, the visible text would
    // be just "Red".
    Roster()[2]->Name = "<color=#FF0000>Red</color>";
    // A fractional amount, so that the text check below covers the formatting of a part of a
    // fragment too.
    Roster()[1]->Fragments = 2.5f;

    ChooseCardsScreenUI* screen = Open();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->Cards().size(), kOfferIds.size());
    for (std::size_t k = 0; k < kOfferIds.size(); ++k) {
        const CardContentUI* widget = Card(screen, k);
        EXPECT_EQ(widget->Card()->id, kOfferIds[k]) << k;
        EXPECT_TRUE(Cards().IsCardUnlocked(widget->Card()->id)) << k;
        // The cards must be direct children of the group that lays them out.
        EXPECT_EQ(widget->Owner()->Parent(), screen->CardsGroup()->Owner()) << k;
        EXPECT_EQ(Stars(screen, k), 0);
        EXPECT_EQ(LitStars(widget), 0);
    }
    ASSERT_EQ(screen->Members().size(), 5u);
    for (std::size_t row = 0; row < 5; ++row) {
        const auto* content = screen->Members()[row].Get();
        // Pointers are compared, so each row has to be bound to the roster's own member; a copy
        // would miss later changes to its fragments.
        EXPECT_EQ(content->Member(), Roster()[row].get()) << row << ": team 1 in roster order";
        EXPECT_EQ(content->FragmentsText()->GetText(), Roster()[row]->FragmentsToString()) << row;
    }
    const Engine::Text* markup = screen->Members()[2]->NameText();
    EXPECT_EQ(markup->VisibleText(), "<color=#FF0000>Red</color>") << "a name is shown as typed";
    EXPECT_FALSE(screen->TutorialGroup()->IsActive()) << "the hint belongs to the first match only";
    EXPECT_FALSE(screen->ResultState()->IsActive());

    FinishAnimations();
    EXPECT_EQ(ui->GetScreen<PauseScreenUI>(), nullptr) << "the card choice closes the pause screen";
    EXPECT_EQ(pauseCallbacks, 0) << "without its exit callback";
}

// One start situation and whether it counts as the first try, which needs both the first match and
// the first round.
struct FirstTryCase {
    const char* name;
    int plays;  // saved play count (counted at the match start)
    int round;
    bool firstTry;
};

class FirstTryTest : public ChooseCardsTest, public ::testing::WithParamInterface<FirstTryCase> {
protected:
    void SetUp() override {
        ChooseCardsTest::SetUp();
        // The plays are added through the game's own counter and before the screen opens, since
        // the offer is chosen on opening.
        for (int k = 0; k < GetParam().plays; ++k) Morvent::Global::SavesManager().AddPlays();
        const std::string level =
            R"({"name": "Level", "components": [{"type": "LevelController", "round": )" +
            std::to_string(GetParam().round) + "}]}";
        PutTemplate("Tests/Level", level.c_str());
        // Creating the level object makes its controller the global one that the screen can ask
        // for the round; the checks below confirm that it is there with the round of the case.
        ASSERT_NE(Engine::Instantiate(Engine::Resources::Load<Engine::ObjectTemplate>("Tests/Level").get()),
                  nullptr);
        ASSERT_NE(Morvent::Global::LevelController(), nullptr);
        ASSERT_EQ(Morvent::Global::LevelController()->Round(), GetParam().round);
    }
};

TEST_P(FirstTryTest, TheFirstRoundOfTheFirstMatchOffersTheFixedCardsWithTheHintUntilTheFirstTap) {
    SetFragments(2.0f, 0.0f);
    ChooseCardsScreenUI* screen = Open();
    ASSERT_NE(screen, nullptr);
    std::vector<int> offered;
    for (const auto& [widget, stars] : screen->Cards()) offered.push_back(widget->Card()->id);
    std::vector<int> fixed;
    for (const auto* card : Morvent::Global::CardsParameters()->FirstTryCards()) fixed.push_back(card->id);
    // Compares two truth values, so one line covers both ways: the fixed cards must be offered in
    // the first try and must not be in the other cases.
    EXPECT_EQ(offered == fixed, GetParam().firstTry);
    if (!GetParam().firstTry) {
        EXPECT_EQ(offered, kOfferIds) << "a random offer of unlocked cards";
    }
    EXPECT_EQ(screen->TutorialGroup()->IsActive(), GetParam().firstTry);

    // The hint stays up to this point, and a tap sent before the screen has shown would be ignored
    // and end nothing.
    UntilShown(screen);
    Tap(Card(screen, 0)->Owner());
    ASSERT_EQ(Stars(screen, 0), 1);
    EXPECT_FALSE(screen->TutorialGroup()->IsActive()) << "the first tap ends the hint";
}

// The second and third cases each change one condition of the first, the round or the play count,
// so a check that looked at only one of them would fail.
INSTANTIATE_TEST_SUITE_P(ChooseCards, FirstTryTest,
                         ::testing::Values(FirstTryCase{"FirstMatchFirstRound", 1, 1, true},
                                           FirstTryCase{"FirstMatchSecondRound", 1, 2, false},
                                           FirstTryCase{"SecondMatchFirstRound", 2, 1, false}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(ChooseCardsTest, TheBotsPickCountFollowsTheirWholeFragments) {
    struct Row {
        int fragments;
        int fewest;
        int most;
    };
    // From 3 fragments on, the rows fit a range from a third of them, but at least 2, up to one
    // less than all. For 9 that is 3 to 8; for 4 a third is 1, so 2 to 3. Below 3 each fragment is
    // one pick.
    const Row rows[] = {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {3, 2, 2},
                        {4, 2, 3}, {6, 2, 5}, {9, 3, 8}, {30, 10, 29}};
    for (const Row& row : rows) {
        // A draw of 0 gives the low end of the range and one just under 1 the high end, so two
        // calls per row fix both limits.
        Engine::Random::SetScript({0.0f});
        EXPECT_EQ(ChooseCardsScreenUI::BotPickCount(row.fragments), row.fewest) << row.fragments;
        Engine::Random::SetScript({0.9999f});
        EXPECT_EQ(ChooseCardsScreenUI::BotPickCount(row.fragments), row.most) << row.fragments;
        // Cleared in each round, so that no scripted value reaches a later row or test.
        Engine::Random::ClearScript();
    }
}

TEST_F(ChooseCardsTest, ThePlayerPlacesWholeFragmentsFromTheShowUntilTheTimeIsUp) {
    // The half fragment is there to show that only whole ones can be placed: 2.5 falls to 1.5 and
    // then to 0.5, where the taps end.
    SetFragments(2.5f, 0.0f);
    ChooseCardsScreenUI* screen = Open();
    ASSERT_NE(screen, nullptr);
    Frames(1);
    Tap(Card(screen, 0)->Owner());
    EXPECT_EQ(Stars(screen, 0), 0) << "no tap lands while the screen is showing";
    UntilShown(screen);

    Tap(Card(screen, 0)->Owner());  // 1 shard: complete
    EXPECT_EQ(Stars(screen, 0), 1);
    EXPECT_FLOAT_EQ(Roster()[0]->Fragments, 1.5f);
    // The button goes off at the tap itself, although the fragment is still in flight.
    EXPECT_FALSE(TakesTaps(Card(screen, 0))) << "a completed card takes no more taps";
    EXPECT_EQ(LitStars(Card(screen, 0)), 0) << "the star lights when the fragment lands";
    EXPECT_EQ(screen->Members()[0]->FragmentsText()->GetText(), Roster()[0]->FragmentsToString());
    // A second tap on the complete card must change neither the stars nor the fragments; otherwise
    // a double tap would waste one.
    Tap(Card(screen, 0)->Owner());
    EXPECT_EQ(Stars(screen, 0), 1);
    EXPECT_FLOAT_EQ(Roster()[0]->Fragments, 1.5f);

    Tap(Card(screen, 2)->Owner());  // 2 shards: one placed, 0.5 left
    EXPECT_EQ(Stars(screen, 2), 1);
    EXPECT_FLOAT_EQ(Roster()[0]->Fragments, 0.5f);
    // Card 0 is complete and the others are not, but with 0.5 left none of them can be paid for,
    // so all four stop taking taps.
    for (std::size_t k = 0; k < 4; ++k)
        EXPECT_FALSE(TakesTaps(Card(screen, k))) << k << ": no whole fragment left";
    Frames(4);  // 0.5 s of flight
    EXPECT_EQ(LitStars(Card(screen, 0)), 1);
    EXPECT_EQ(LitStars(Card(screen, 2)), 1);

    // The timer's object is switched off when the time is up, which serves here as the signal.
    ASSERT_TRUE(RunUntil([&] { return !screen->Timer()->Owner()->IsActive(); }, 100));
    EXPECT_FLOAT_EQ(screen->Timer()->Value(), 0.0f);
    EXPECT_EQ(Count("Team1CardsActivated"), 0) << "the cards are used 0.5 s after the time is up";
    // Three frames make 0.375 s, still short of the half second; two more make 0.625 s, by which
    // time the cards must have been used.
    Frames(3);
    EXPECT_EQ(Count("Team1CardsActivated"), 0);
    Frames(2);
    ASSERT_EQ(Count("Team1CardsActivated"), 1);
    // Card 2 needs two fragments and got one, so it is not bought, while card 0 with its single
    // shard is.
    ASSERT_EQ(Cards().Team1Cards().size(), 1u) << "only the completed card is bought";
    EXPECT_EQ(Cards().Team1Cards()[0]->id, kOfferIds[0]);
    EXPECT_FLOAT_EQ(Roster()[0]->Fragments, 0.5f) << "fragments on an incomplete card are not returned";
}

TEST_F(ChooseCardsTest, TheCountdownRunsItsLengthAfterTheLeadInAndTheBarEmpties) {
    SetFragments(1.0f, 0.0f);
    ChooseCardsScreenUI* screen = Open();
    UntilShown(screen);
    const float duration = screen->ChooseDuration();
    // A guard on the authored value: at 4 s or less the window would have no length and the tests
    // of the bots would fail for a reason hard to see.
    ASSERT_GT(duration, 4.0f) << "the bots' pick window [1.0, duration - 3.0] must not be empty";
    // Starts above the first reading, so the comparison in the loop can begin with the first
    // frame.
    float before = 2.0f;
    int frames = 0;
    // The frame limit of 200, or 25 s, ends the loop if the timer never goes away; the upper bound
    // below then fails.
    while (screen->Timer()->Owner()->IsActive() && frames < 200) {
        const float value = screen->Timer()->Value();
        EXPECT_LE(value, before) << frames;
        before = value;
        Frames(1);
        ++frames;
    }
    // 0.3 s lead-in, then the bar runs while the elapsed time is at most the duration.
    const float seconds = static_cast<float>(frames) * 0.125f;
    EXPECT_GE(seconds, 0.3f + duration);
    // Three frames of slack, since the lead-in, the countdown and the switching off each end on a
    // whole frame.
    EXPECT_LE(seconds, 0.3f + duration + 0.375f);
    for (std::size_t k = 0; k < 4; ++k) EXPECT_FALSE(TakesTaps(Card(screen, k))) << k << ": the time is up";
    // The player still holds a whole fragment here, so only the end of the time can be what
    // refuses this tap.
    Tap(Card(screen, 0)->Owner());
    EXPECT_EQ(Stars(screen, 0), 0);
    EXPECT_FLOAT_EQ(Roster()[0]->Fragments, 1.0f);
}

struct BotTargetCase {
    const char* name;
    float chance;        // the pick's chance draw
    std::size_t target;  // offered card 0 (16, 1 shard) is the first incomplete; 2 (18) the first largest
};

// Adds only the parameter. Both cases use the same offer and the same single bot, so the chance
// draw alone decides the target.
class BotTargetTest : public ChooseCardsTest, public ::testing::WithParamInterface<BotTargetCase> {};

TEST_P(BotTargetTest, ABotPutsItsFragmentOnTheFirstIncompleteCardOrWithChance035OnTheLargest) {
    // The player has nothing, so a star that appears can only come from the bot.
    SetFragments(0.0f, 1.0f);
    ChooseCardsScreenUI* screen = Open();
    UntilShown(screen);
    // One pick (one whole bot fragment), at the first moment of the window (1.0 s into the countdown), by
    // the only bot that can pay, then the chance draw.
    Engine::Random::SetScript({0.0f, 0.0f, 0.0f, GetParam().chance});
    int frames = 0;
    // Only cards 0 and 2 can be chosen in these cases; the frame limit keeps a bot that never
    // picks from hanging the test.
    while (Stars(screen, 0) + Stars(screen, 2) == 0 && frames < 40) {
        Frames(1);
        ++frames;
    }
    // 0.3 s lead-in and 1.0 s, in frames of 0.125 s.
    EXPECT_GE(frames, 11);
    EXPECT_LE(frames, 13);
    // Checks all four cards, so a fragment that went to a wrong card, or to two, is found as well.
    for (std::size_t k = 0; k < 4; ++k) EXPECT_EQ(Stars(screen, k), k == GetParam().target ? 1 : 0) << k;
    EXPECT_FLOAT_EQ(Roster()[1]->Fragments, 0.0f);
    EXPECT_EQ(screen->Members()[1]->FragmentsText()->GetText(), Roster()[1]->FragmentsToString());
    // All four values have been used, which shows that the bot drew exactly as the script assumes
    // and that no value shifted its meaning.
    EXPECT_EQ(Engine::Random::ScriptRemaining(), 0);
}

INSTANTIATE_TEST_SUITE_P(ChooseCards, BotTargetTest,
                         ::testing::Values(BotTargetCase{"FirstIncomplete", 0.36f, 0},
                                           BotTargetCase{"Largest", 0.34f, 2}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(ChooseCardsTest, ACardCompletedByABotStopsTakingThePlayersTapsAtOnce) {
    SetFragments(2.0f, 1.0f);
    ChooseCardsScreenUI* screen = Open();
    UntilShown(screen);
    // 0.9 is above the 0.35 limit, so the bot takes the first incomplete card, and its one
    // fragment completes it, since card 16 costs a single shard.
    Engine::Random::SetScript({0.0f, 0.0f, 0.0f, 0.9f});
    RunUntil([&] { return Stars(screen, 0) == 1; }, 20);
    ASSERT_EQ(Stars(screen, 0), 1) << "the bot completes the first card";
    EXPECT_FALSE(TakesTaps(Card(screen, 0)));
    Tap(Card(screen, 0)->Owner());
    // The refused tap must not cost the player anything.
    EXPECT_FLOAT_EQ(Roster()[0]->Fragments, 2.0f);
    EXPECT_TRUE(TakesTaps(Card(screen, 1))) << "the player still holds fragments for the others";
}

// A phone screen smaller than the reference: the canvas scales everything by its scale factor.
class SmallScreenChooseCardsTest : public ChooseCardsTest {
protected:
    // The size is set before the base set-up builds the canvas, so it is laid out for this screen
    // from the start. 1280 by 720 is two thirds of 1920 by 1080 in both directions, so a mix-up of
    // screen and canvas units puts the flying card visibly off.
    void SetUp() override {
        Engine::Screen::SetSize(1280, 720);
        ChooseCardsTest::SetUp();
    }
    // Put back only after the objects of the test are gone, so that later tests find the usual
    // size.
    void TearDown() override {
        ChooseCardsTest::TearDown();
        Engine::Screen::SetSize(1920, 1080);
    }
};

TEST_F(SmallScreenChooseCardsTest,
       TheResultsShowBothSidesAndTheScreenClosesThreeSecondsLaterWithRoundStarted) {
    SetFragments(1.0f, 0.0f);
    ChooseCardsScreenUI* screen = Open();
    UntilShown(screen);
    Tap(Card(screen, 1)->Owner());
    // Kept by pointer, because the card soon leaves its group to fly, and its place among the
    // siblings no longer finds it.
    CardContentUI* bought = Card(screen, 1);
    ASSERT_TRUE(RunUntil([&] { return Count("AllCardsActivated") > 0; }, 120));
    EXPECT_EQ(Count("Team1CardsActivated"), 1) << "team 1's cards are used before the results open";
    EXPECT_FALSE(screen->ChooseState()->IsActive());
    EXPECT_TRUE(screen->ResultState()->IsActive());
    // With the layout switched off, taking the bought card out of the group does not make the
    // remaining ones move up.
    EXPECT_FALSE(screen->CardsGroup()->IsEnabled()) << "the offered cards keep their places";

    const int places = Morvent::Global::CardsParameters()->MaxCards();
    // One entry per child, in order, with null for a child that has no card widget, which is how
    // an empty place is told from a filled one.
    auto widgets = [](Engine::RectTransform* group) {
        std::vector<CardContentUI*> found;
        for (int i = 0; i < group->Owner()->ChildCount(); ++i) {
            found.push_back(group->Owner()->Child(i)->GetComponent<CardContentUI>());
        }
        return found;
    };
    const std::vector<CardContentUI*> team1 = widgets(screen->Team1CardsGroup());
    ASSERT_EQ(static_cast<int>(team1.size()), places);
    ASSERT_NE(team1[0], nullptr) << "the landing place of the bought card";
    // The widget in the first place is transparent: it only marks position and size for the flying
    // card, and would show the card twice if it were visible.
    EXPECT_FLOAT_EQ(team1[0]->Owner()->GetComponent<Engine::CanvasGroup>()->Alpha(), 0.0f);
    for (int p = 1; p < places; ++p)
        EXPECT_EQ(team1[static_cast<std::size_t>(p)], nullptr) << p << ": empty place";
    const auto& enemy = Cards().Team2Cards();
    const std::vector<CardContentUI*> team2 = widgets(screen->Team2CardsGroup());
    ASSERT_EQ(static_cast<int>(team2.size()), places);
    for (std::size_t p = 0; p < team2.size(); ++p) {
        // The number of enemy cards depends on the match, so places past its end must be empty
        // instead of a fixed count being expected.
        if (p >= enemy.size()) {
            EXPECT_EQ(team2[p], nullptr) << p << ": empty place";
            continue;
        }
        ASSERT_NE(team2[p], nullptr) << p;
        EXPECT_EQ(team2[p]->Card(), enemy[p]) << p;
        // The enemy's cards arrive already complete, with as many lit stars as they have shards,
        // and serve for display only.
        EXPECT_EQ(LitStars(team2[p]), enemy[p]->Shards()) << p;
        EXPECT_FALSE(TakesTaps(team2[p])) << p;
    }

    EXPECT_EQ(bought->Owner()->Parent(), screen->Owner()) << "the bought card flies above both views";
    // Ten frames are 1.25 s, past the 0.95 s that wait and flight take together.
    Frames(10);  // 0.15 s wait and 0.8 s flight
    // The card and its place have different parents, so their positions are compared in world
    // space; local ones would not be comparable.
    const Engine::Vector3 landed = bought->GetTransform()->Position();
    const Engine::Vector3 place = team1[0]->GetTransform()->Position();
    EXPECT_NEAR(landed.x, place.x, 0.5f);
    EXPECT_NEAR(landed.y, place.y, 0.5f);
    // The overall scale counts here, including that of the parents and the canvas; equal local
    // scales would not prove equal sizes on this smaller screen.
    EXPECT_NEAR(bought->GetTransform()->LossyScale().x, team1[0]->GetTransform()->LossyScale().x, 0.01f)
        << "the card lands at the size of its place";
    EXPECT_NEAR(bought->GetTransform()->LossyScale().y, team1[0]->GetTransform()->LossyScale().y, 0.01f);

    // Together with the ten frames of the flight this makes 23, or 2.875 s; the next frame brings
    // exactly 3.0 s.
    Frames(13);  // 2.875 s since the results opened
    EXPECT_FALSE(screen->IsHiding());
    Frames(1);
    EXPECT_TRUE(screen->IsHiding()) << "3.0 s after the results the screen hides";
    EXPECT_EQ(Count("RoundStarted"), 0) << "the round starts once the screen has hidden";
    // The hide animation has to end before the event is sent, and it must be sent once, not again
    // when the screen is removed.
    FinishAnimations();
    EXPECT_EQ(Count("RoundStarted"), 1);
    EXPECT_EQ(ui->GetScreen<ChooseCardsScreenUI>(), nullptr);
}

// The moment of removal is given as a condition on the screen instead of a frame count, so the
// cases do not depend on the authored durations. A plain function pointer is enough because the
// lambdas capture nothing.
struct RemovalCase {
    const char* name;
    bool (*reached)(ChooseCardsScreenUI*);  // when the screen is removed
};

class RemovalTest : public ChooseCardsTest, public ::testing::WithParamInterface<RemovalCase> {};

TEST_P(RemovalTest, AScreenRemovedByLeavingTheMatchStartsNoRound) {
    // Player and bots both have something to place, so picks can still be waiting when the screen
    // is removed.
    SetFragments(1.0f, 2.0f);
    ChooseCardsScreenUI* screen = Open();
    UntilShown(screen);
    // Has to succeed: if the moment were never reached, the checks below would pass on a screen
    // that was not removed when intended.
    ASSERT_TRUE(RunUntil([&] { return GetParam().reached(screen); }, 150));
    // The object is destroyed directly, without the hide path, so the screen gets no chance to
    // finish in the normal way.
    Engine::Destroy(screen->Owner());
    // 80 frames are 10 s, well beyond the 3 s between results and hiding, so that a step left
    // running would show itself.
    Frames(80);
    EXPECT_EQ(ui->GetScreen<ChooseCardsScreenUI>(), nullptr);
    EXPECT_EQ(Count("RoundStarted"), 0);
    // A step that went on after the removal might start no round and yet log an error, so the log
    // is checked too.
    EXPECT_EQ(log->Count(Engine::LogLevel::Error), 0);
}

// The three moments fall in different stages: with the bar under half, with the results open, and
// in the hide animation, when RoundStarted is closest.
INSTANTIATE_TEST_SUITE_P(
    ChooseCards, RemovalTest,
    ::testing::Values(
        RemovalCase{"DuringTheCountdown", [](ChooseCardsScreenUI* s) { return s->Timer()->Value() < 0.5f; }},
        RemovalCase{"DuringTheResults", [](ChooseCardsScreenUI* s) { return s->ResultState()->IsActive(); }},
        RemovalCase{"WhileHiding", [](ChooseCardsScreenUI* s) { return s->IsHiding(); }}),
    [](const auto& test) { return std::string(test.param.name); });
