// The match start's map rotation: configured order while the play count is below the number of maps,
// then a random map other than the last one; the counters it saves; the fallbacks for a saved index
// outside the maps and for too few maps.

#include "GameAssets/Scripts/Matchmaking/Matchmaker.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "GameAssets/Scripts/EventBus.h"
#include "GameAssets/Scripts/Maps/MapsParameters.h"
#include "GameAssets/Scripts/Saves/SavesManager.h"
#include "tests/game/GameAssets/Scripts/Matchmaking/MatchFixture.h"

using Morvent::EventBus;

TEST_F(MatchTest, ANewRecordPlaysTheMapsInOrderThenNeverTheSameMapTwiceInARow) {
    std::vector<int> playsAtStart;
    // Reads the count inside the event, which shows that it is raised before MatchStarted: the
    // first match already reports 1.
    auto started = EventBus::MatchStarted.AddListener([&] { playsAtStart.push_back(Record().Plays()); });
    std::vector<int> launched;
    for (int match = 0; match < 3; ++match) {
        Matchmaker::CreateMatch();
        Matchmaker::StartMatch();
        launched.push_back(Record().LastMapIndex());
    }
    EXPECT_EQ(launched, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(playsAtStart, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(StoredField("plays"), "3");
    EXPECT_EQ(StoredField("lastMapIndex"), "2");

    Engine::Random::Seed(2024);
    std::set<int> seen;
    // The random phase starts from index 2, the last map of the ordered phase, so the step between
    // the two phases is checked for a repeat as well.
    int previous = Record().LastMapIndex();
    for (int match = 0; match < 300; ++match) {
        Matchmaker::StartMatch();
        const int current = Record().LastMapIndex();
        ASSERT_NE(current, previous) << "match " << match;
        ASSERT_GE(current, 0);
        ASSERT_LT(current, 3);
        seen.insert(current);
        previous = current;
    }
    EXPECT_EQ(seen.size(), 3u);
    // 3 ordered launches and 300 random ones.
    EXPECT_EQ(Record().Plays(), 303);
    EventBus::MatchStarted.RemoveListener(started);
}

TEST_F(MatchTest, ASavedMapIndexOutsideTheMapsIsClampedAndSaid) {
    // Five plays are more than the three maps, so the launch is past the configured order and the
    // saved index decides which map to avoid.
    for (int i = 0; i < 5; ++i) Record().AddPlays();
    Record().SetLastMapIndex(7);
    Engine::Random::Seed(5);
    for (int match = 0; match < 20; ++match) {
        // Set again in each round because StartMatch overwrites it with the map it chose.
        Record().SetLastMapIndex(7);
        Matchmaker::StartMatch();
        EXPECT_NE(Record().LastMapIndex(), 2);  // 7 reads as the last map, 2
    }
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "lastMapIndex 7"), 20);

    Record().SetLastMapIndex(-3);
    Matchmaker::StartMatch();
    // -3 reads as the first map, 0, so map 1 or 2 follows.
    EXPECT_NE(Record().LastMapIndex(), 0);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "lastMapIndex -3"), 1);
}

// With a single map there is no other to switch to, so the rule against repeats gives way and
// index 0 is played each time.
TEST_F(MatchTest, OneMapIsPlayedEveryTimeAndNoMapStartsNothing) {
    Use<Morvent::Maps::MapsParameters>(R"({"maps": [{"title": "ONLY", "scene": "Scenes/Maps/Depot"}]})");
    for (int match = 0; match < 4; ++match) {
        Matchmaker::StartMatch();
        EXPECT_EQ(Record().LastMapIndex(), 0);
    }
    EXPECT_EQ(Record().Plays(), 4);

    Use<Morvent::Maps::MapsParameters>(R"({"maps": []})");
    EventRecorder<> started(EventBus::MatchStarted);
    // Marks the state of the store, so that the check after the launch sees a write of the play
    // count or the map index.
    MarkStored();
    Matchmaker::StartMatch();
    EXPECT_EQ(started.Count(), 0);
    EXPECT_FALSE(WrittenSinceMark());
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, "holds no map"), 1);
}
