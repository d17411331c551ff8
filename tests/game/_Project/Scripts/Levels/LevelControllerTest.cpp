// The round controller on a small map of ten real slots and bodies: binding and the team panels, rounds
// decided at exactly the fifth death of a side with experience for all ten members and the score panel,
// the round result's appear-wait-hide sequence with RoundEnded and RoundCleared, the respawn of every slot
// and the next round, the match end at the configured score, and leaving the match during the result.

#include "_Project/Scripts/Levels/LevelController.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "GameAssets/Scripts/EventBus.h"
#include "GameAssets/Scripts/Global.h"
#include "GameAssets/Scripts/Matchmaking/Matchmaker.h"
#include "GameAssets/Scripts/Matchmaking/MatchmakingParameters.h"
#include "GameAssets/Scripts/Ranks/RanksManager.h"
#include "GameAssets/Scripts/Ranks/RanksParameters.h"
#include "GameAssets/Scripts/RoutinesHolder.h"
#include "GameAssets/Scripts/UI/Screens/ChooseCardsScreenUI.h"
#include "GameAssets/Scripts/UI/Screens/MatchPrepareScreenUI.h"
#include "GameAssets/Scripts/UI/Screens/RoundResultScreenUI.h"
#include "GameAssets/Scripts/UI/UIController.h"
#include "Vexhold/Scripts/Actor/Actor.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/SceneObject.h"
#include "engine/resources/Instantiate.h"
#include "engine/resources/Resources.h"
#include "engine/scenes/SceneAsset.h"
#include "engine/scenes/SceneManager.h"
#include "tests/game/GameAssets/Scripts/UI/ScreenFixture.h"
#include "tests/game/Vexhold/Scripts/BodyFixture.h"
#include "tests/support/WorldFixture.h"

using Morvent::EventBus;
using Morvent::Levels::LevelController;
using Morvent::Matchmaking::EMatchMemberTeam;
using Morvent::Matchmaking::Matchmaker;
using Morvent::UI::Screens::ChooseCardsScreenUI;
using Morvent::UI::Screens::RoundResultScreenUI;
using Quenra::Vexhold::Actor;

// SetUp prepares what a round needs around the map: screens, ranks and a roster. The map itself is
// left to BuildMap, so a test can attach its recorders before the slots and the controller are
// created.
class LevelControllerTest : public BodyTest {
protected:
    void SetUp() override {
        BodyTest::SetUp();
        std::string error;
        screenAnimator = Engine::AnimatorController::FromText(ScreenFixture::kAnimatorText, &error);
        ASSERT_TRUE(error.empty()) << error;
        // The animator is put under its path before any screen is made, so that screens naming
        // this path can find it.
        Engine::Resources::Put(ScreenFixture::kAnimatorPath, screenAnimator);
        ui = Engine::Instantiate(Template(ScreenFixture::kControllerNode))
                 ->GetComponent<Morvent::UI::UIController>();
        ASSERT_NE(ui, nullptr);
        Engine::SceneObject::Create("RoutinesHolder")->AddComponent<Morvent::RoutinesHolder>();
        // Template is called here to register each screen under its path; the returned handle is
        // not needed.
        for (const char* screen : {"RoundResultScreenUI", "MatchPrepareScreenUI", "MatchResultsScreenUI"})
            Template(ScreenFixture::ScreenNode(screen), std::string("Screens/") + screen);
        // The ranks are a process-wide instance. Releasing it before Initialize gives each test
        // fresh ranks, whatever ran earlier.
        Morvent::Ranks::RanksManager::ReleaseInstance();
        Morvent::Ranks::RanksManager::Instance().Initialize();
        // The roster of a new match, without the prepare screen's reveal.
        Matchmaker::CreateMatch();
        // The prepare screen is hidden and given 20 frames, a third of a second, to finish, so
        // that it does not overlap the screens under test.
        ui->HideScreen<Morvent::UI::Screens::MatchPrepareScreenUI>();
        Frames(20);
        ASSERT_EQ(Matchmaker::GetMatchMembers().size(), 10u);
    }
    void TearDown() override {
        BodyTest::TearDown();
        // Resources and the ranks instance outlive a single test, so both are cleared by hand once
        // the base fixture has finished.
        Engine::Resources::Put(ScreenFixture::kAnimatorPath, nullptr);
        Morvent::Ranks::RanksManager::ReleaseInstance();
    }

    // The map: the round controller over ten slots in roster order, and five spawn points per side.
    void BuildMap() {
        std::string points;
        std::string sides[2];
        // Ids run on across both sides: 100 to 104 for team 0 and 105 to 109 for team 1. The sides
        // below refer to the points by these numbers, so no id may repeat within the map.
        int id = 100;
        for (int team = 0; team < 2; ++team) {
            for (int i = 0; i < 5; ++i) {
                const int pointId = id++;
                // Team 0 gets x = 0, 3, 6, 9, 12 and team 1 gets 100 to 112, so x alone tells the
                // side. Each point ends in a comma, and the last comma is cut off when the map's
                // text is joined.
                points += R"({"id": )" + std::to_string(pointId) +
                          R"(, "name": "Point", "transform": {"localPosition": {"x": )" +
                          std::to_string(team * 100 + 3 * i) + R"(, "y": 0, "z": 0}}},)";
                sides[team] += std::string(sides[team].empty() ? "" : ",") + std::to_string(pointId);
            }
        }
        std::string slotNodes;
        for (int i = 0; i < 10; ++i) {
            // The order of the slots matters: slot i is bound to roster member i, the first five
            // are team 0, and only slot 0 carries the player's body.
            slotNodes += std::string(slotNodes.empty() ? "" : ",") + R"({"name": "Slot)" + std::to_string(i) +
                         R"(", "components": [{"type": "ActorManager", "respawnable": true,
                           "spawnOnCreate": true, "randomizeName": true, "teamID": )" +
                         std::to_string(i < 5 ? 0 : 1) + R"(, "actorTemplate": ")" +
                         (i == 0 ? kPlayerBody : kBotBody) + "\"}]}";
        }
        // The slots are children of the controller's object, because they are looked up below that
        // object afterwards.
        const std::string node = R"({"name": "Map", "children": [
            {"name": "Spawns", "components": [{"type": "SpawnManager", "sides": [{"points": [)" +
                                 sides[0] + R"(]}, {"points": [)" + sides[1] + R"(]}]}],
             "children": [)" + points.substr(0, points.size() - 1) +
                                 R"(]},
            {"name": "Level", "components": [{"type": "LevelController"}], "children": [)" +
                                 slotNodes + "]}]}";
        map = Engine::Instantiate(Template(node));
        ASSERT_NE(map, nullptr);
        level = Morvent::Global::LevelController();
        ASSERT_NE(level, nullptr);
        // The helpers Slot, Body and Health index this list, so its order has to be the roster
        // order used in the text above.
        slots = level->Owner()->GetComponentsInChildren<Quenra::Vexhold::ActorManager>();
        ASSERT_EQ(slots.size(), 10u);
    }

    // Kills slot `victim`'s body with a hit from the first living body of the other side; returns that
    // body's slot.
    int Kill(int victim) {
        // The killer comes from the other side: victim 7 with slot 0 already dead is hit by slot
        // 1, and 1 is returned. If that whole side is dead, its first slot is used all the same.
        const int first = victim < 5 ? 5 : 0;
        int killer = first;
        for (int i = first; i < first + 5; ++i) {
            if (!Body(i)->IsDead()) {
                killer = i;
                break;
            }
        }
        // The damage is far above a body's 100 health, so a single hit always kills.
        Health(victim)->Damage(10000.0f, Body(killer));
        return killer;
    }
    // Bodies already dead are skipped, so a side that has lost some of its members can be finished
    // off without hitting anyone twice.
    void KillSide(int team) {
        for (int i = team * 5; i < team * 5 + 5; ++i) {
            if (!Body(i)->IsDead()) Kill(i);
        }
    }
    // Frames until `seconds` of game time have passed (1/60 s per frame).
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }
    // A snapshot in roster order: two of them can be subtracted member by member to see what one
    // event paid out.
    std::vector<int> Exps() const {
        std::vector<int> out;
        for (const auto& member : Matchmaker::GetMatchMembers()) out.push_back(member->Exp);
        return out;
    }
    const Morvent::Ranks::RanksParameters& Ranks() const { return *Morvent::Global::RanksParameters(); }

    std::shared_ptr<Engine::AnimatorController> screenAnimator;
    Morvent::UI::UIController* ui = nullptr;
    Engine::SceneObject* map = nullptr;
    LevelController* level = nullptr;
};

TEST_F(LevelControllerTest, BindsTheRosterToTheSlotsAnnouncesTheTenPanelsAndOpensRoundOne) {
    // The recorders are attached before the map exists. That way the zero count after BuildMap
    // proves that the panels were not announced early, when nobody would have heard them.
    EventRecorder<EMatchMemberTeam, int, Morvent::Picture, bool> panels(EventBus::InitTeamPanel);
    EventRecorder<int, int> score(EventBus::UpdateScorePanel);
    BuildMap();
    const Matchmaker::Members& roster = Matchmaker::GetMatchMembers();
    for (int i = 0; i < 10; ++i) {
        // This is checked before any frame has run, so a member must be bound while the map is
        // being created; a later binding would come too late for code that asks for it in the
        // first frame.
        EXPECT_EQ(Slot(i)->Member(), roster[static_cast<std::size_t>(i)].get()) << "bound at creation";
        EXPECT_EQ(Slot(i)->Index(), i % 5);
    }
    EXPECT_EQ(panels.Count(), 0) << "the panels wait for the first frame, when the gameplay screen listens";
    Frames(1);

    ASSERT_EQ(panels.Count(), 10);
    for (int i = 0; i < 10; ++i) {
        const Morvent::Matchmaking::MatchMemberInfo& member = *roster[static_cast<std::size_t>(i)];
        const auto& [team, index, avatar, isPlayer] = panels.calls[static_cast<std::size_t>(i)];
        EXPECT_EQ(team, member.Team);
        EXPECT_EQ(index, i % 5);
        // The panel receives the picture itself, looked up through the member's avatar index, and
        // not the index.
        EXPECT_EQ(avatar, Ranks().Avatars()[static_cast<std::size_t>(member.AvatarIndex)].Get()) << i;
        EXPECT_NE(avatar, nullptr);
        EXPECT_EQ(isPlayer, i == 0);
    }
    ASSERT_EQ(score.Count(), 1);
    // The opening score is announced once, as 0 : 0, in the same first frame as the panels.
    EXPECT_EQ(score.calls[0], std::make_tuple(0, 0));
    EXPECT_EQ(level->Round(), 1);
    EXPECT_FALSE(level->IsCompleted());
    for (int i = 0; i < 10; ++i) {
        ASSERT_NE(Body(i), nullptr);
        EXPECT_EQ(Body(i)->ActorName(), roster[static_cast<std::size_t>(i)]->Name);
    }
    EXPECT_TRUE(Body(0)->IsLocallyMine());
}

// One row is one round. The second to last entry must leave both sides with at most four deaths,
// or the round would be decided before the test expects it.
struct DecisionCase {
    const char* name;
    std::vector<int> deaths;  // slots in the order they die; the last one decides
    bool team1Wins;
};

class LevelControllerDecisions : public LevelControllerTest,
                                 public ::testing::WithParamInterface<DecisionCase> {};

TEST_P(LevelControllerDecisions, ARoundIsDecidedAtExactlyTheFifthDeathOfASideAndLaterDeathsChangeNothing) {
    const DecisionCase& c = GetParam();
    BuildMap();
    Frames(1);
    // Attached after the first frame, so the opening 0 : 0 is not recorded and the single expected
    // call is the one of the decision.
    EventRecorder<int, int> score(EventBus::UpdateScorePanel);
    EventRecorder<bool> ended(EventBus::RoundEnded);
    // Stops one short of the end, since the last death is made separately between the two
    // experience snapshots. The k + 1 form also avoids wrapping below zero on an empty list.
    for (std::size_t k = 0; k + 1 < c.deaths.size(); ++k) Kill(c.deaths[k]);
    EXPECT_FALSE(level->IsCompleted()) << "four deaths of a side decide nothing";
    // Taken after the earlier deaths, so the experience for those kills is already included and
    // only the deciding kill shows up in the difference.
    const std::vector<int> before = Exps();
    const int killer = Kill(c.deaths.back());

    ASSERT_TRUE(level->IsCompleted());
    EXPECT_EQ(level->PlayerTeamScore(), c.team1Wins ? 1 : 0);
    EXPECT_EQ(level->EnemyTeamScore(), c.team1Wins ? 0 : 1);
    ASSERT_EQ(score.Count(), 1);
    EXPECT_EQ(score.calls[0], std::make_tuple(c.team1Wins ? 1 : 0, c.team1Wins ? 0 : 1));
    const std::vector<int> after = Exps();
    for (int i = 0; i < 10; ++i) {
        // Both sides of the comparison flip together: for slot 7 in a round team 1 lost, false ==
        // false makes it a winner.
        const bool winner = (i < 5) == c.team1Wins;
        // The deciding kill still earns its experience on top of the round's, so the killer's
        // difference is the sum of both.
        const int kill = i == killer ? Ranks().ExpForKill() : 0;
        EXPECT_EQ(after[static_cast<std::size_t>(i)] - before[static_cast<std::size_t>(i)],
                  (winner ? Ranks().ExpForWin() : Ranks().ExpForLose()) + kill)
            << "member " << i;
    }
    EXPECT_EQ(ended.Count(), 0) << "RoundEnded waits for the result screen to appear";
    // Thirty frames, enough for the result screen to appear and well short of the 3 s at which it
    // starts to hide.
    Seconds(0.5f);
    ASSERT_EQ(ended.Count(), 1);
    EXPECT_EQ(std::get<0>(ended.calls[0]), c.team1Wins);
    auto* screen = ui->GetScreen<RoundResultScreenUI>();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->IsShown());

    // The other side dies during the result: counted, but nothing changes.
    KillSide(c.team1Wins ? 0 : 1);
    // This side now has five deaths as well. The score must not move, so a round that is already
    // completed cannot be decided a second time.
    EXPECT_EQ(level->PlayerTeamScore(), c.team1Wins ? 1 : 0);
    EXPECT_EQ(level->EnemyTeamScore(), c.team1Wins ? 0 : 1);
    EXPECT_EQ(score.Count(), 1);
    EXPECT_EQ(ended.Count(), 1);
}

// In the third row slot 9 is the fifth of its side to fall while team 0 has lost only 0, 1 and 2,
// so team 1 wins. In the fourth row the opponents stop at four deaths, and slot 0 is the fifth on
// the player's side, killed by slot 9, the last one standing.
INSTANTIATE_TEST_SUITE_P(
    Rounds, LevelControllerDecisions,
    ::testing::Values(DecisionCase{"TheOpponentsFall", {5, 6, 7, 8, 9}, true},
                      DecisionCase{"ThePlayersSideFalls", {0, 1, 2, 3, 4}, false},
                      DecisionCase{"AWinAlthoughThePlayerDiedFirst", {0, 5, 6, 1, 7, 8, 2, 9}, true},
                      DecisionCase{"ALossWithFourOpponentsDown", {5, 6, 7, 8, 1, 2, 3, 4, 0}, false}),
    [](const ::testing::TestParamInfo<DecisionCase>& row) { return std::string(row.param.name); });

TEST_F(LevelControllerTest, TheResultHidesThreeSecondsAfterTheRequestThenEverySlotRespawnsForTheNextRound) {
    BuildMap();
    Frames(1);
    ASSERT_NE(ui->GetScreen<ChooseCardsScreenUI>(), nullptr) << "the card choice opens the first round";
    // The first round's card screen is removed, so that the one found after the respawn must have
    // been opened for round two.
    Engine::Destroy(ui->GetScreen<ChooseCardsScreenUI>()->Owner());
    EventRecorder<> cleared(EventBus::RoundCleared);
    EventRecorder<bool> ended(EventBus::RoundEnded);
    std::vector<Engine::Ref<Actor>> old;
    // Refs are kept rather than pointers, because these bodies are destroyed during the test and
    // only a ref can tell that safely.
    for (int i = 0; i < 10; ++i) old.emplace_back(Body(i));
    for (int i = 5; i < 10; ++i) Kill(i);

    // 2.9 s is 174 frames, just before the hide at 3.0 s; a wait that was too short would show
    // here.
    Seconds(2.9f);
    EXPECT_EQ(ended.Count(), 1);
    ASSERT_NE(ui->GetScreen<RoundResultScreenUI>(), nullptr);
    EXPECT_FALSE(ui->GetScreen<RoundResultScreenUI>()->IsHiding()) << "shown until 3.0 s";
    EXPECT_EQ(cleared.Count(), 0);
    // Nine more frames bring the time to 3.05 s. The hide has begun, but the round must not
    // advance until it is over.
    Seconds(0.15f);
    ASSERT_NE(ui->GetScreen<RoundResultScreenUI>(), nullptr);
    EXPECT_TRUE(ui->GetScreen<RoundResultScreenUI>()->IsHiding()) << "the hide starts at 3.0 s";
    EXPECT_EQ(cleared.Count(), 0) << "RoundCleared waits for the hide to end";
    EXPECT_EQ(level->Round(), 1);
    // Now at 3.45 s the hide has finished, and everything that follows it has to be done: the
    // event, the respawn and the next round.
    Seconds(0.4f);

    EXPECT_EQ(cleared.Count(), 1);
    EXPECT_EQ(ui->GetScreen<RoundResultScreenUI>(), nullptr);
    EXPECT_EQ(level->Round(), 2);
    EXPECT_NE(ui->GetScreen<ChooseCardsScreenUI>(), nullptr) << "and the next one";
    EXPECT_FALSE(level->IsCompleted());
    // The kills start again at zero for the new round, while the score, checked at the end, is
    // kept.
    EXPECT_EQ(level->PlayerTeamKills(), 0);
    EXPECT_EQ(level->EnemyTeamKills(), 0);
    for (int i = 0; i < 10; ++i) {
        EXPECT_TRUE(old[static_cast<std::size_t>(i)].IsEmpty()) << "slot " << i << " replaced its body";
        ASSERT_NE(Body(i), nullptr);
        EXPECT_FALSE(Body(i)->IsDead());
        // 50 lies between the two groups of points, whose x values end at 12 and begin at 100.
        EXPECT_EQ(Body(i)->GetTransform()->Position().x < 50.0f, i < 5) << "at a point of its side";
    }
    EXPECT_EQ(level->PlayerTeamScore(), 1);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0);
}

TEST_F(LevelControllerTest, AThreeToTwoMatchHasFiveRoundsFourRespawnsAndEndsForTheWinner) {
    ASSERT_EQ(Morvent::Global::MatchmakingParameters()->ScoreToEndMatch(), 3)
        << "the authored first-to-three";
    BuildMap();
    Frames(1);
    // Both recorders start after the first frame, so the ten panel updates of the first spawn are
    // not among those counted below.
    EventRecorder<bool> matchEnded(EventBus::MatchEnded);
    EventRecorder<EMatchMemberTeam, int, float> spawned(EventBus::UpdateTeamPanel);
    // Team 1 wins rounds one, three and five, which makes the score 1:0, 1:1, 2:1, 2:2 and 3:2.
    // Only the last round reaches three, so the match cannot end sooner.
    const std::vector<int> losers = {1, 0, 1, 0, 1};  // the side that falls in each round
    for (std::size_t r = 0; r < losers.size(); ++r) {
        SCOPED_TRACE("round " + std::to_string(r + 1));
        EXPECT_EQ(level->Round(), static_cast<int>(r) + 1);
        KillSide(losers[r]);
        // 3.6 s covers the appearance, the wait and the hide of the result, so the next pass
        // starts in the new round.
        Seconds(3.6f);
    }
    ASSERT_EQ(matchEnded.Count(), 1);
    EXPECT_TRUE(std::get<0>(matchEnded.calls[0])) << "team 1 won 3 : 2";
    EXPECT_EQ(level->PlayerTeamScore(), 3);
    EXPECT_EQ(level->EnemyTeamScore(), 2);
    int spawns = 0;
    // Only updates with the value 1.0 are counted as spawns, so panel updates with other values do
    // not disturb the sum. Four respawns of ten slots give 40.
    for (const auto& call : spawned.calls) spawns += std::get<2>(call) == 1.0f ? 1 : 0;
    EXPECT_EQ(spawns, 40) << "every slot respawned after each of the first four rounds, not after the last";
    // The number stays at 5, since the end of the match takes the place of a sixth round.
    EXPECT_EQ(level->Round(), 5);
    // In the fifth round only team 1 fell. Team 0's bodies are alive from their last respawn and
    // team 1's remain dead, because nothing replaced them.
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(Body(i)->IsDead());
    for (int i = 5; i < 10; ++i) EXPECT_TRUE(Body(i)->IsDead()) << "the last round's bodies stay";
}

// The rows differ in when the match is left and in whether the result screen is destroyed with it,
// since a pending step might wait on time or on that screen.
struct LeaveCase {
    const char* name;
    float leaveAfter;     // seconds after the deciding death
    bool destroyScreens;  // the gameplay screen removes the result screen at once
};

class LevelControllerLeaving : public LevelControllerTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LevelControllerLeaving, LeavingTheMatchDuringTheResultEndsEveryPendingStep) {
    const LeaveCase& c = GetParam();
    BuildMap();
    Frames(1);
    EventRecorder<> cleared(EventBus::RoundCleared);
    EventRecorder<bool> matchEnded(EventBus::MatchEnded);
    for (int i = 5; i < 10; ++i) Kill(i);
    Seconds(c.leaveAfter);
    // The event is raised directly, as leaving would raise it; the map itself stays loaded, so the
    // controller has to stop its own steps.
    EventBus::MatchLeaved.Invoke();
    if (c.destroyScreens) Engine::Destroy(ui->GetScreen<RoundResultScreenUI>()->Owner());
    // Slot 3 is on the winning side and still alive, so only a respawn could replace its body. The
    // ref would then be empty.
    const Engine::Ref<Actor> body(Body(3));
    // Four more seconds lead past the end of the whole sequence from every moment in the rows, so
    // a step that was not stopped would have run by now.
    Seconds(4.0f);
    EXPECT_EQ(cleared.Count(), 0);
    EXPECT_EQ(matchEnded.Count(), 0);
    EXPECT_EQ(level->Round(), 1) << "no next round";
    EXPECT_FALSE(body.IsEmpty()) << "no respawn";
}

// 1.0 s falls in the wait before the hide. 3.1 s falls after the hide has begun at 3.0 s but
// before RoundCleared, so both kinds of pending step are met.
INSTANTIATE_TEST_SUITE_P(Moments, LevelControllerLeaving,
                         ::testing::Values(LeaveCase{"DuringTheWaitWithTheScreenRemoved", 1.0f, true},
                                           LeaveCase{"DuringTheWaitWithTheScreenLeft", 1.0f, false},
                                           LeaveCase{"WhileTheScreenHides", 3.1f, false}),
                         [](const ::testing::TestParamInfo<LeaveCase>& row) {
                             return std::string(row.param.name);
                         });

TEST_F(LevelControllerTest, AResultStillPendingWhenTheMapUnloadsDoesNothing) {
    BuildMap();
    Frames(1);
    EventRecorder<> cleared(EventBus::RoundCleared);
    EventRecorder<bool> matchEnded(EventBus::MatchEnded);
    for (int i = 0; i < 5; ++i) Kill(i);
    Seconds(1.0f);
    // Only the map goes. The screens and the RoutinesHolder are separate objects and live on, so a
    // pending step could still run and touch the destroyed controller.
    Engine::Destroy(map);
    Seconds(4.0f);
    EXPECT_EQ(cleared.Count(), 0);
    EXPECT_EQ(matchEnded.Count(), 0);
    // The published pointer is withdrawn when the controller is destroyed, so later callers get
    // null and not a dead object.
    EXPECT_EQ(Morvent::Global::LevelController(), nullptr);
}

// Built on the plain world fixture: no roster, slots or screens exist here, so the controller must
// also come up without them.
class LevelControllerSceneTest : public WorldTest {};

TEST_F(LevelControllerSceneTest, AMapSceneNamesItByTypeAndItIsPublishedWhileTheMapIsLoaded) {
    Engine::JsonParseResult parsed =
        Engine::JsonParse(R"([{"name": "Level", "components": [{"type": "LevelController"}]}])");
    ASSERT_TRUE(parsed.ok) << parsed.error;
    std::string error;
    auto scene = Engine::SceneAsset::FromNodes(parsed.value, "Tests/LevelMap", error);
    ASSERT_TRUE(scene) << error;
    Engine::Resources::Put("Tests/LevelMap", scene);

    // The load is asynchronous, so the controller is looked up only after a frame has run.
    Engine::SceneManager::LoadAdditiveAsync("Tests/LevelMap");
    Frames(1);
    LevelController* level = Morvent::Global::LevelController();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->Owner()->GetScene()->Path(), "Tests/LevelMap");

    // Index 1 is the additive scene, loaded next to the one the world already had. Its unloading
    // needs a frame as well.
    Engine::SceneManager::UnloadAsync(world->GetScene(1));
    Frames(1);
    EXPECT_EQ(Morvent::Global::LevelController(), nullptr) << "withdrawn with its map";
    // The registered scene would otherwise remain available to later tests under the same path.
    Engine::Resources::Put("Tests/LevelMap", nullptr);
}
