// Spawn points: every point of a side once per cycle in random order, sides independent, and a side
// without points logged instead of faulting.

#include "_Project/Scripts/Actors/SpawnManager.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "tests/game/Vexhold/Scripts/BodyFixture.h"

using Quenra::Vexhold::SpawnManager;

namespace {

// Repeats collapse in the set, so its size against the number of draws tells whether a point came
// twice. A null result would count as one more entry.
std::set<Engine::Transform*> Distinct(const std::vector<Engine::Transform*>& points) {
    return {points.begin(), points.end()};
}

}  // namespace

class SpawnManagerTest : public BodyTest {
protected:
    void SetUp() override {
        BodyTest::SetUp();
        // No slots are built, so no body takes a point out of a cycle before the test draws.
        BuildLevel(0, 5);
        spawns = level->GetComponent<SpawnManager>();
        ASSERT_EQ(SpawnManager::Instance(), spawns);
    }
    std::vector<Engine::Transform*> Draw(int team, int count) {
        std::vector<Engine::Transform*> drawn;
        for (int i = 0; i < count; ++i) drawn.push_back(spawns->GetSpawnPoint(team));
        return drawn;
    }
    SpawnManager* spawns = nullptr;
};

// Nothing is reset between the four rounds of five draws, so a point repeated within a cycle would
// shrink that round's set below five.
TEST_F(SpawnManagerTest, EveryPointOfASideIsHandedOutOnceBeforeAnyRepeats) {
    for (int cycle = 0; cycle < 4; ++cycle) {
        const std::vector<Engine::Transform*> drawn = Draw(0, 5);
        EXPECT_EQ(Distinct(drawn).size(), 5u) << "cycle " << cycle;
        for (Engine::Transform* point : drawn) {
            ASSERT_NE(point, nullptr);
            EXPECT_LT(point->Position().x, 100.0f) << "a point of team 0";
        }
    }
}

TEST_F(SpawnManagerTest, ACycleOrdersThePointsByFreshKeysThenDrawsUniformly) {
    // Keys 0.9 0.1 0.5 0.3 0.7 order the points 1 3 2 4 0; then draws 0.99 picks the last free point (0),
    // and 0.0 the first (1).
    Engine::Random::SetScript({0.9f, 0.1f, 0.5f, 0.3f, 0.7f, 0.99f, 0.0f});
    EXPECT_FLOAT_EQ(spawns->GetSpawnPoint(0)->Position().x, 0.0f);
    EXPECT_FLOAT_EQ(spawns->GetSpawnPoint(0)->Position().x, 3.0f);
    // Five keys and two draws use up all seven values: the order is made once per cycle, and the
    // second hand-out sorts nothing. With five free points, 0.99 gives place 4 (4.95 cut down).
    EXPECT_EQ(Engine::Random::ScriptRemaining(), 0);
}

TEST_F(SpawnManagerTest, SidesKeepTheirOwnCycles) {
    const std::vector<Engine::Transform*> first = Draw(0, 3);
    const std::vector<Engine::Transform*> enemies = Draw(1, 5);
    // Team 0 stopped after three of its five points, so these two must be exactly the ones it had
    // left.
    const std::vector<Engine::Transform*> rest = Draw(0, 2);
    EXPECT_EQ(Distinct(enemies).size(), 5u);
    for (Engine::Transform* point : enemies) EXPECT_GE(point->Position().x, 100.0f);
    std::vector<Engine::Transform*> side0 = first;
    side0.insert(side0.end(), rest.begin(), rest.end());
    EXPECT_EQ(Distinct(side0).size(), 5u) << "team 1's draws did not disturb team 0's cycle";
}

TEST_F(SpawnManagerTest, ATeamWithoutASideIsLoggedAndGetsNoPoint) {
    EXPECT_EQ(spawns->GetSpawnPoint(2), nullptr);
    // A number below zero is handled like one past the last side: the caller gets null and has to
    // check for it.
    EXPECT_EQ(spawns->GetSpawnPoint(-1), nullptr);
    EXPECT_TRUE(log.Contains("no spawn points for team 2"));
}
