// Adaptive difficulty: levels up from the player's kills and down from the player's deaths with the fixed
// log lines, the bounds at both ends, the saved record's exact JSON, the profile each level picks, and
// the fallbacks for a saved level outside the configured levels and for missing configuration.

#include "GameAssets/Scripts/Difficulty/DifficultyController.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AIParameters.h"
#include "AIProfile.h"
#include "GameAssets/Scripts/Common/Objects.h"
#include "GameAssets/Scripts/Difficulty/DifficultyData.h"
#include "GameAssets/Scripts/Difficulty/DifficultyParameters.h"
#include "GameAssets/Scripts/EventBus.h"
#include "GameAssets/Scripts/Global.h"
#include "GameAssets/Scripts/Matchmaking/MatchMemberInfo.h"
#include "Vexhold/Scripts/Actor/Actor.h"
#include "_Project/Scripts/Actors/ActorManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/resources/Resources.h"
#include "engine/storage/Fields.h"
#include "tests/game/GameAssets/Scripts/Economy/ProgressRecordFixture.h"

using Morvent::AIParameters;
using Morvent::EventBus;
using Morvent::Difficulty::DifficultyController;
using Morvent::Difficulty::DifficultyData;
using Morvent::Difficulty::DifficultyParameters;
using Quenra::Vexhold::Actor;
using Quenra::Vexhold::ActorManager;

namespace {

// Three levels whose profiles are told apart by their detect range (10, 20, 30).
const char* const kThreeLevels = R"({
    "profiles": [{"detectRange": 10}, {"detectRange": 20}, {"detectRange": 30}],
    "ultraProfile": {"detectRange": 99}})";

// Builds the line as the controller logs it, letter for letter, since LogCount searches for this
// text. The message counts levels from 1 while the record counts from 0: going from saved level 0
// to 1 reads "from 1 to 2".
std::string Increased(int from, int to) {
    return "[DifficultyController] Diffculty increased from " + std::to_string(from) + " to " +
           std::to_string(to);
}
// Same counting as above: a drop from saved level 2 to 1 reads "from 3 to 2".
std::string Decreased(int from, int to) {
    return "[DifficultyController] Diffculty decreased from " + std::to_string(from) + " to " +
           std::to_string(to);
}

}  // namespace

// Gives a case a record, a world, three levels and one body each for the player and a bot. The
// controller is not started here, because a case first chooses the saved state or the
// configuration that start-up should meet.
class DifficultyTest : public ProgressRecordTest {
protected:
    void SetUp() override {
        ProgressRecordTest::SetUp();
        // The world and its scene come before the bodies, which are created in it.
        world = std::make_unique<Engine::World>();
        world->CreateScene("Scenes/Boot", "Boot");
        UseAI(kThreeLevels);
        // Three kills make a point and two points a level, so a level takes six kills. The
        // expected states in most cases below follow from these two numbers.
        UseDifficulty(3, 2);
        player = MakeBody(true);
        bot = MakeBody(false);
    }
    void TearDown() override {
        DifficultyController::ReleaseInstance();
        // The assets are replaced by null and the held instances released, so the next case cannot
        // read configurations put here.
        Engine::Resources::Put(AIParameters::ResourcePath(), nullptr);
        Engine::Resources::Put(DifficultyParameters::ResourcePath(), nullptr);
        AIParameters::ReleaseInstance();
        DifficultyParameters::ReleaseInstance();
        // Empty unless UseEmptyAssetFolder ran, so the root is put back just when that call moved
        // it.
        if (!previousRoot.empty()) Engine::Resources::SetRoot(previousRoot);
        // The orderly end runs the disable and destroy calls, so no body stays registered or subscribed.
        world->Quit();
        // The list is static and outlives the world; a body left in it would be a dangling pointer
        // for the next case.
        EXPECT_TRUE(Morvent::Objects<Actor>::GetList().empty());
        world.reset();
        ProgressRecordTest::TearDown();
    }

    // Puts configurations read from JSON in place of the authored ones (a null text removes the asset).
    void UseAI(const char* json) {
        // Stays null for a null text, and putting null under the path takes the asset away.
        std::shared_ptr<AIParameters> parameters;
        if (json != nullptr) {
            parameters = std::make_shared<AIParameters>();
            // A fatal failure leaves this helper alone and not the calling case; the old
            // configuration then stays in place.
            ASSERT_TRUE(Engine::FromJsonText(json, *parameters).ok);
        }
        Engine::Resources::Put(AIParameters::ResourcePath(), parameters);
        // The instance read earlier is still held, so it is released for the next read to take the
        // new asset.
        AIParameters::ReleaseInstance();
    }
    // Takes the kills per point and the points per level. Zero is passed through unchecked, so a
    // case can see how the controller handles it.
    void UseDifficulty(int kills, int points) {
        auto parameters = std::make_shared<DifficultyParameters>();
        const std::string json = "{\"killsInDifficultyPoint\": " + std::to_string(kills) +
                                 ", \"pointsInDifficulty\": " + std::to_string(points) + "}";
        ASSERT_TRUE(Engine::FromJsonText(json, *parameters).ok);
        Engine::Resources::Put(DifficultyParameters::ResourcePath(), parameters);
        DifficultyParameters::ReleaseInstance();
    }
    void RemoveDifficulty() {
        // This clears the entry put by a case, but a file under the resource root can still be
        // loaded for the path. A case that wants no asset at all calls UseEmptyAssetFolder first.
        Engine::Resources::Put(DifficultyParameters::ResourcePath(), nullptr);
        DifficultyParameters::ReleaseInstance();
    }
    // Resource paths resolve in the record's empty folder from now on: only assets put by the test exist.
    void UseEmptyAssetFolder() {
        // Remembered before the change, for TearDown to restore.
        previousRoot = Engine::Resources::Root();
        Engine::Resources::SetRoot(folder.string());
    }
    // A fresh service, initialised as start-up does.
    DifficultyController& Start() {
        // The old service goes before the new one starts to listen, so a case can call this
        // repeatedly and a result is still counted once.
        DifficultyController::ReleaseInstance();
        DifficultyController::Instance().Initialize();
        return DifficultyController::Instance();
    }
    // Starts from a saved state, as a record written by an earlier run would hold it.
    void Saved(int kills, int points, int level) {
        // Writes straight into the live record, with no range check and no message. Before Start
        // it sets what start-up finds; after Start the running controller sees the new values on
        // its next read.
        DifficultyData& data = Record().DifficultyData();
        data.killsCounter = kills;
        data.difficultyPoints = points;
        data.difficulty = level;
    }
    // A body in a roster slot whose member is or is not the player.
    Actor* MakeBody(bool isPlayer) {
        Engine::SceneObject* slotObject = Engine::SceneObject::Create(isPlayer ? "PlayerSlot" : "BotSlot");
        auto* slot = slotObject->AddComponent<ActorManager>();
        auto member = std::make_shared<Morvent::Matchmaking::MatchMemberInfo>();
        member->IsPlayer = isPlayer;
        slot->AssignMember(member, 0);
        // The body is a child of the slot and is also set as the slot's actor. Kills relies on the
        // way back, from the body to its slot.
        Engine::SceneObject* body = Engine::SceneObject::Create("Body", slotObject);
        Actor* actor = body->AddComponent<Actor>();
        slot->SetActor(actor);
        return actor;
    }
    // Kills are credited one at a time through the killer's slot, so one call can cross several
    // steps: six kills from 0/0/0 make two points and end at 0/0/1.
    void Kills(int n, Actor* killer) {
        for (int i = 0; i < n; ++i) killer->GetActorManager()->AddKill();
    }
    // Raises the event and leaves the body alone, so the same player can be used again afterwards.
    void Death(Actor* dead) { EventBus::ActorDeath.Invoke(dead); }

    // Kills, points and level in that order, with the level as saved, from 0: "0/1/2" is no kills,
    // one point and the top of three levels.
    std::string State() {
        const DifficultyData& data = Record().DifficultyData();
        return std::to_string(data.KillsCounter()) + "/" + std::to_string(data.DifficultyPoints()) + "/" +
               std::to_string(data.Difficulty());
    }
    // Counts info lines that contain the text. The bare word from the level messages therefore
    // matches a rise as well as a drop, and a count of 0 rules out both.
    int LogCount(const std::string& text) const { return log.Count(Engine::LogLevel::Info, text); }

    std::unique_ptr<Engine::World> world;
    std::string previousRoot;
    Actor* player = nullptr;
    Actor* bot = nullptr;
};

TEST_F(DifficultyTest, PlayerKillsEarnPointsAndAFullSetOfPointsRaisesTheLevelWithItsMessage) {
    Start();
    Kills(2, player);
    EXPECT_EQ(State(), "2/0/0");
    Kills(1, player);
    EXPECT_EQ(State(), "0/1/0") << "the third kill makes a point and resets the kill counter";
    Kills(2, player);
    // Five kills in, a point has been earned but the level has not moved, so no message may have
    // been logged yet.
    EXPECT_EQ(LogCount("Diffculty"), 0);
    Kills(1, player);
    EXPECT_EQ(State(), "0/0/1") << "the second point makes level 1 and resets the points";
    EXPECT_EQ(LogCount(Increased(1, 2)), 1);
    // Six more kills are two points, one further level, which is the last of the three.
    Kills(6, player);
    EXPECT_EQ(State(), "0/0/2");
    EXPECT_EQ(LogCount(Increased(2, 3)), 1);
}

TEST_F(DifficultyTest, AtTheTopLevelAFullSetOfKillsTakesTheNewPointBackAndKeepsTheLevel) {
    // One point short of a full set at the top level, so the next point is the one that has no
    // level to go to.
    Saved(0, 1, 2);
    Start();
    // The third kill makes the points 2, a full set. There is no level 3, so one point is taken
    // back, which leaves 1.
    Kills(3, player);
    EXPECT_EQ(State(), "0/1/2") << "points back to P - 1, kills 0, the level stays";
    EXPECT_EQ(LogCount("Diffculty"), 0);
}

TEST_F(DifficultyTest, PlayerDeathsTakePointsBackAndDropTheLevelAtZeroPoints) {
    // The message holds the end of the expected log line, with levels counted from 1; null means
    // that no level line may appear.
    struct Case {
        const char* name;
        int kills, points, level;
        const char* after;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"points above 0: one back and the kill counter resets", 2, 1, 1, "0/0/1", nullptr},
        {"no points at level 2: level 1 with P - 1 points, kills kept", 1, 0, 2, "1/1/1", "3 to 2"},
        {"no points at level 1: the first level", 2, 0, 1, "2/1/0", "2 to 1"},
        {"no points at level 0: nothing changes, not even the kills", 2, 0, 0, "2/0/0", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The capture runs through the whole case, so lines from the row before would be counted
        // again.
        log.Clear();
        Saved(c.kills, c.points, c.level);
        // A new service for each row, started after the row's state is in the record.
        Start();
        Death(player);
        // A death with points left costs one point and the kills: 2/1/1 becomes 0/0/1. With no
        // points the level drops and the kills stay: 1/0/2 becomes 1/1/1, where the middle 1 is P
        // - 1.
        EXPECT_EQ(State(), c.after);
        if (c.message != nullptr) {
            EXPECT_EQ(LogCount(std::string("[DifficultyController] Diffculty decreased from ") + c.message),
                      1);
        } else {
            EXPECT_EQ(LogCount("Diffculty"), 0);
        }
    }
}

TEST_F(DifficultyTest, OnePointAfterADropClimbsBackToTheLevelLeft) {
    Saved(0, 0, 1);
    Start();
    Death(player);
    EXPECT_EQ(State(), "0/1/0");
    // The drop left one point, so three kills bring the second and the level is back. Climbing
    // from no points would take six.
    Kills(3, player);
    EXPECT_EQ(State(), "0/0/1");
    EXPECT_EQ(LogCount(Decreased(2, 1)), 1);
    EXPECT_EQ(LogCount(Increased(1, 2)), 1);
}

TEST_F(DifficultyTest, KillsAndDeathsOfBotsAndOfBodiesWithoutASlotChangeNothing) {
    Saved(1, 1, 1);
    Start();
    Engine::SceneObject* loose = Engine::SceneObject::Create("Loose");
    // This actor has no slot above it and none was told about it, so there is no member to say
    // whether it is the player.
    Actor* unbound = loose->AddComponent<Actor>();
    // Marked after the set-up and start-up, so a write made by either is not taken for one caused
    // by the results below.
    MarkStored();
    Kills(9, bot);
    Death(bot);
    EventBus::KillAdded.Invoke(unbound);
    EventBus::ActorDeath.Invoke(unbound);
    // The events may carry no body at all; the controller must ignore them and not read through
    // the null pointer.
    EventBus::KillAdded.Invoke(nullptr);
    EventBus::ActorDeath.Invoke(nullptr);
    EXPECT_EQ(State(), "1/1/1");
    // An ignored result must not even cause a save of unchanged data.
    EXPECT_FALSE(WrittenSinceMark());
}

TEST_F(DifficultyTest, EveryChangeIsSavedAtOnceAsTheRecordsDifficultyDataInItsKeyOrder) {
    Start();
    MarkStored();
    Kills(1, player);
    EXPECT_EQ(StoredField("difficultyData"), R"({"killsCounter":1,"difficultyPoints":0,"difficulty":0})");
    // With the one before this makes six kills: two points, so level 1 with both counters back at
    // 0.
    Kills(5, player);
    EXPECT_EQ(StoredField("difficultyData"), R"({"killsCounter":0,"difficultyPoints":0,"difficulty":1})");
    // Four kills make a point and leave one over, 1/1/1. The death then takes the point back and
    // resets the kills, which gives the 0/0/1 expected below.
    Kills(4, player);
    Death(player);
    EXPECT_EQ(StoredField("difficultyData"), R"({"killsCounter":0,"difficultyPoints":0,"difficulty":1})");
    Kills(2, player);

    OpenStore();  // a new run reads what was saved
    EXPECT_EQ(State(), "2/0/1");
    // The text runs from the field before to the field after, so it fixes the place of the
    // difficulty data in the record as well as its own key order.
    EXPECT_NE(Stored().find(R"("winsAmount":0,"difficultyData":{"killsCounter":2,"difficultyPoints":0,)"
                            R"("difficulty":1},"talentsData")"),
              std::string::npos)
        << Stored();
}

TEST_F(DifficultyTest, EachLevelPicksItsOwnProfile) {
    DifficultyController& controller = Start();
    for (int level = 0; level < 3; ++level) {
        // The level changes while the controller is running, so the profile must be picked from
        // the record on each read and not remembered from start-up.
        Saved(0, 0, level);
        ASSERT_NE(controller.CurrentProfile(), nullptr);
        EXPECT_EQ(controller.Difficulty(), level);
        // The detect range names the profile: level 0 gives 10 and level 2 gives 30.
        EXPECT_FLOAT_EQ(controller.CurrentProfile()->DetectRange(), 10.0f * static_cast<float>(level + 1));
    }
    // No error means that none of the three levels went through a fallback.
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0);
}

TEST_F(DifficultyTest, ASavedLevelBeyondTheProfilesIsLoggedAndSetToTheTopLevelAtStartUp) {
    Saved(2, 1, 7);
    DifficultyController& controller = Start();
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, "saved difficulty level 7"), 1);
    EXPECT_EQ(State(), "2/1/2") << "the top level; counters kept";
    // The repaired level is stored, not just used in memory, so the next run starts from a level
    // that exists.
    EXPECT_EQ(StoredField("difficultyData"), R"({"killsCounter":2,"difficultyPoints":1,"difficulty":2})");
    EXPECT_FLOAT_EQ(controller.CurrentProfile()->DetectRange(), 30.0f);
    Death(player);
    // The death takes the one point and resets the kills, as at any level with points left.
    EXPECT_EQ(State(), "0/0/2") << "results count on from the repaired level";

    // The repair works at the lower end too: a negative level becomes the first one.
    Saved(0, 0, -3);
    Start();
    EXPECT_EQ(State(), "0/0/0");
}

TEST_F(DifficultyTest, AProfileListThatShrankAfterStartUpGivesTheNearestProfileLoggedOnce) {
    DifficultyController& controller = Start();
    Saved(0, 0, 2);
    // Start-up found three profiles and had nothing to repair. Now two are left, so level 2 has no
    // entry and the last one, with range 20, stands in.
    UseAI(R"({"profiles": [{"detectRange": 10}, {"detectRange": 20}]})");
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(controller.CurrentProfile(), nullptr);
        EXPECT_FLOAT_EQ(controller.CurrentProfile()->DetectRange(), 20.0f);
    }
    // The loop reads the profile six times, twice in each round, and still one line is logged.
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, "difficulty level 2"), 1);

    // With nothing to fall back to the result is null. That has a message of its own, again logged
    // once for two reads.
    UseAI(R"({"profiles": []})");
    EXPECT_EQ(controller.CurrentProfile(), nullptr);
    EXPECT_EQ(controller.CurrentProfile(), nullptr);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, "no profiles"), 1);
}

TEST_F(DifficultyTest, MissingConfigurationIsLoggedAndNeverCrashes) {
    // Must come first: with the usual root, the authored file could be loaded once the entry is
    // removed below.
    UseEmptyAssetFolder();
    // The levels are put back in, so the missing difficulty asset is the one gap that this start
    // meets.
    UseAI(kThreeLevels);
    RemoveDifficulty();
    Saved(1, 1, 1);
    Start();
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, "Parameters/DifficultyParameters"), 1);
    // With 3 and 2 configured, ten kills would move the counters and the level, so an unchanged
    // state shows that results are ignored.
    Kills(10, player);
    Death(player);
    EXPECT_EQ(State(), "1/1/1") << "without the asset results change nothing";

    UseDifficulty(0, 0);
    // The missing-asset line from the first part is dropped before the next errors are counted.
    log.Clear();
    Saved(0, 0, 0);
    Start();
    // Both numbers are too low, yet one line covers them.
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, "at least 1"), 1);
    Kills(1, player);
    EXPECT_EQ(State(), "0/0/1") << "K and P of 0 count as 1: one kill, one point, one level";

    // The difficulty numbers are still 0 and 0, each counted as 1, while the list of levels is now
    // gone.
    UseAI(nullptr);
    Saved(0, 0, 0);
    DifficultyController& controller = Start();
    EXPECT_EQ(controller.CurrentProfile(), nullptr);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, "Parameters/AIParameters is missing"), 1);
    Kills(1, player);
    // The kill makes a point and that is a full set, but there is no level to move to. The points
    // go back to P - 1, which is 0 here.
    EXPECT_EQ(State(), "0/0/0") << "no levels configured: the point is taken back at once";
}

TEST_F(DifficultyTest, InitializingTwiceListensOnce) {
    DifficultyController& controller = Start();
    // A second subscription would count the one kill twice and give 2/0/0.
    controller.Initialize();
    Kills(1, player);
    EXPECT_EQ(State(), "1/0/0");
}

TEST_F(DifficultyTest, TheConfigurationShowsTheSavedCountersWithTheLevelCountedFromOne) {
    Saved(2, 1, 1);
    // Start is not called here: the values come from the record and need no running controller.
    const DifficultyParameters* parameters = Morvent::Global::DifficultyParameters();
    ASSERT_NE(parameters, nullptr);
    EXPECT_EQ(parameters->Kills(), 2);
    EXPECT_EQ(parameters->Points(), 1);
    // The saved level 1 shows as 2, the same counting from 1 as in the log messages.
    EXPECT_EQ(parameters->Difficulty(), 2);
    world->Quit();
    world.reset();  // no world running: nothing to show
    EXPECT_EQ(parameters->Kills(), 0);
    EXPECT_EQ(parameters->Points(), 0);
    // Without a world the level shows 0 and not 1, so the first level and no game at all can be
    // told apart.
    EXPECT_EQ(parameters->Difficulty(), 0);
    // TearDown calls Quit on the world, so there must be one again.
    world = std::make_unique<Engine::World>();
}

TEST(DifficultyContent, TheAuthoredStepsNeedSeveralKillsPerLevel) {
    // This case has no fixture, so an instance left by earlier code is released here and the read
    // below loads from the resource path.
    DifficultyParameters::ReleaseInstance();
    const DifficultyParameters* parameters = Morvent::Global::DifficultyParameters();
    ASSERT_NE(parameters, nullptr) << "assets/Parameters/DifficultyParameters.json must exist and load";
    EXPECT_GE(parameters->KillsInDifficultyPoint(), 1);
    EXPECT_GE(parameters->PointsInDifficulty(), 1);
    // Kills for a full set of points, without a death in between. Steps of 3 and 2, as in the
    // fixture, would give 6 and pass.
    const int killsPerLevel = parameters->KillsInDifficultyPoint() * parameters->PointsInDifficulty();
    EXPECT_GE(killsPerLevel, 5) << "a level is earned over a match or two, not a single round";
    EXPECT_LE(killsPerLevel, 20);
    DifficultyParameters::ReleaseInstance();
}
