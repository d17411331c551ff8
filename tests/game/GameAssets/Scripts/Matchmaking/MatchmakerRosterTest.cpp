// The roster of a new match: slot order and sides, the player's entry, bot names and avatars drawn
// without repeats, start fragments, and the defined fallbacks when the configuration is too small.

#include "GameAssets/Scripts/Matchmaking/Matchmaker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "GameAssets/Scripts/Global.h"
#include "GameAssets/Scripts/Matchmaking/MatchmakingParameters.h"
#include "GameAssets/Scripts/Saves/SavesManager.h"
#include "tests/game/GameAssets/Scripts/Matchmaking/MatchFixture.h"

using Morvent::Matchmaking::EMatchMemberTeam;
using Morvent::Matchmaking::MatchmakingParameters;

namespace {

// The order of the names matters: the test with scripted keys expects the last nine of them, from
// the back.
const std::string kNames30 = R"(["Ashfall", "Birch", "Bramble", "Cinder", "Cobalt", "Drift", "Dune", "Ember",
    "Flint", "Frost", "Gale", "Grit", "Haze", "Ion", "Jolt", "Kite", "Lumen", "Marrow", "Nettle", "Onyx", "Pike",
    "Quill", "Rook", "Sable", "Thistle", "Umber", "Vane", "Wren", "Yarrow", "Zephyr"])";

// The names are pasted in as they are, so the argument has to be a complete JSON array, brackets
// included.
std::string Matchmaking(const std::string& names) {
    return R"({"moneyRewardForKill": 10, "minMoneyReward": 40, "scoreToEndMatch": 3, "names": )" + names +
           "}";
}

}  // namespace

TEST_F(MatchTest, TheRosterIsThePlayerFourTeammatesAndFiveOpponentsInSlotOrder) {
    Matchmaker::CreateMatch();
    ASSERT_EQ(Matchmaker::GetMatchMembers().size(), 10u);
    // PlayerMember is the very object in slot 0, so a change made through one is seen through the
    // other.
    EXPECT_EQ(Matchmaker::PlayerMember(), &Slot(0));
    EXPECT_TRUE(Slot(0).IsPlayer);
    EXPECT_EQ(Slot(0).Name, Morvent::Ranks::RanksManager::Instance().PlayerName());
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Slot(i).Team, i < 5 ? EMatchMemberTeam::Team1 : EMatchMemberTeam::Team2);
        EXPECT_EQ(Slot(i).IsPlayer, i == 0);
        EXPECT_EQ(Slot(i).Kill + Slot(i).Death + Slot(i).Exp + Slot(i).Money, 0);
    }
}

TEST_F(MatchTest, BotsGetDistinctPoolNamesAndDistinctAvatarsOtherThanThePlayers) {
    // Setting the player's avatar aside leaves 11 of the 12 for nine bots, enough to go round
    // without a repeat.
    Record().RanksData().playerAvatarIndex = 3;
    Engine::Random::Seed(11);
    for (int match = 0; match < 50; ++match) {
        Matchmaker::CreateMatch();
        const auto* pool = Morvent::Global::MatchmakingParameters();
        std::set<std::string> names;
        std::set<int> avatars;
        for (int i = 1; i < 10; ++i) {
            names.insert(Slot(i).Name);
            avatars.insert(Slot(i).AvatarIndex);
            EXPECT_NE(std::find(pool->Names().begin(), pool->Names().end(), Slot(i).Name),
                      pool->Names().end());
            EXPECT_GE(Slot(i).AvatarIndex, 0);
            EXPECT_LT(Slot(i).AvatarIndex, 12);
        }
        // The sets drop repeats, so nine entries for nine bots mean that no name or avatar was
        // handed out twice.
        EXPECT_EQ(names.size(), 9u);
        EXPECT_EQ(avatars.size(), 9u);
        EXPECT_EQ(avatars.count(3), 0u);
        EXPECT_EQ(Slot(0).AvatarIndex, 3);
    }
}

TEST_F(MatchTest, NamesAndAvatarsAreTakenInTheOrderOfTheirRandomKeys) {
    Use<MatchmakingParameters>(Matchmaking(kNames30));
    Record().RanksData().playerAvatarIndex = 3;
    Record().RanksData().playerName = "Tester";  // a new record would draw a generated name first
    // Falling keys reverse both pools: 30 name keys, then 11 avatar keys (every avatar but the player's).
    std::vector<float> keys;
    // The keys fall from 1.0 in steps of 1/30, so the last name has the smallest key and comes
    // first once the pool is ordered by key.
    for (int i = 0; i < 30; ++i) keys.push_back(1.0f - static_cast<float>(i) / 30.0f);
    for (int i = 0; i < 11; ++i) keys.push_back(1.0f - static_cast<float>(i) / 11.0f);
    Engine::Random::SetScript(keys);
    Matchmaker::CreateMatch();
    // Nothing left over means creating a match drew exactly 41 numbers; an additional draw
    // elsewhere in it would shift the keys.
    EXPECT_EQ(Engine::Random::ScriptRemaining(), 0);

    const std::vector<std::string> names = {"Zephyr",  "Yarrow", "Wren", "Vane", "Umber",
                                            "Thistle", "Sable",  "Rook", "Quill"};
    // The avatar pool 0, 1, 2, 4 to 11 read from the back; the step from 4 to 2 is the player's
    // avatar 3 left out.
    const std::vector<int> avatars = {11, 10, 9, 8, 7, 6, 5, 4, 2};
    for (int k = 0; k < 9; ++k) {
        EXPECT_EQ(Slot(k + 1).Name, names[static_cast<std::size_t>(k)]);
        EXPECT_EQ(Slot(k + 1).AvatarIndex, avatars[static_cast<std::size_t>(k)]);
    }
}

TEST_F(MatchTest, ThePlayerStartsWithTheStartFragmentTalentsAndBotsWithoutThem) {
    // Nodes 3 and 10 are the two start-fragment talents of the authored tree (one fragment each).
    Record().TalentsData().purchasedTalents = {1, 3, 6, 10};
    Matchmaker::CreateMatch();
    // Two fragments that everyone starts with plus one from each of the two talents; the other
    // purchased nodes, 1 and 6, add none.
    EXPECT_FLOAT_EQ(Slot(0).Fragments, 2.0f + 2.0f);
    for (int i = 1; i < 10; ++i) EXPECT_FLOAT_EQ(Slot(i).Fragments, 2.0f) << i;
}

TEST_F(MatchTest, EveryNewMatchReplacesTheRosterWhileOldMembersStayValidForTheirHolders) {
    Matchmaker::CreateMatch();
    // Copies the shared pointer, which keeps the member alive after the roster drops it. A plain
    // reference from Slot(0) would be left dangling by the next CreateMatch.
    const std::shared_ptr<Member> held = Matchmaker::GetMatchMembers()[0];
    held->Kill = 4;
    Matchmaker::CreateMatch();
    // The old member is still held, so its memory cannot be reused and differing addresses prove a
    // new object.
    EXPECT_NE(Matchmaker::PlayerMember(), held.get());
    EXPECT_EQ(Slot(0).Kill, 0);
    EXPECT_EQ(held->Kill, 4);
}

TEST_F(MatchTest, ShortNameAndAvatarPoolsAreReusedInsteadOfReadOutOfRange) {
    Use<MatchmakingParameters>(Matchmaking(R"(["Ash", "Birch", "Cinder"])"));
    Use<Morvent::Ranks::RanksParameters>(R"({"expForKill": 10, "expForWin": 30, "expForLose": 10,
        "maxPoints": 100, "maxPlace": 1000, "ranks": [{"title": "A", "maxPoints": 100, "reward": 0}],
        "avatars": ["Sprites/A", "Sprites/B", "Sprites/C"]})");
    // The services were started over the authored ranks, so they are started again to work with
    // the three avatars.
    StartServices();
    Matchmaker::CreateMatch();
    ASSERT_EQ(Matchmaker::GetMatchMembers().size(), 10u);
    std::multiset<std::string> names;
    for (int i = 1; i < 10; ++i) {
        names.insert(Slot(i).Name);
        // The player's avatar stays reserved even when the others must repeat: with the player on
        // 0, nine bots share 1 and 2.
        EXPECT_NE(Slot(i).AvatarIndex, Slot(0).AvatarIndex);
        EXPECT_LT(Slot(i).AvatarIndex, 3);
    }
    // Nine bots over three names use each name three times, so the pool is gone through evenly.
    EXPECT_EQ(names.count("Ash"), 3u);
    EXPECT_EQ(names.count("Cinder"), 3u);

    // No names at all: the bots are numbered.
    Use<MatchmakingParameters>(Matchmaking("[]"));
    // No restart of the services is needed this time: the names are read anew whenever a match is
    // created.
    Matchmaker::CreateMatch();
    EXPECT_EQ(Slot(1).Name, "Bot 1");
    EXPECT_EQ(Slot(9).Name, "Bot 9");
}

TEST_F(MatchTest, StartUpValidationNamesEveryTooSmallTable) {
    // The authored configuration has to pass first, so that the three errors counted at the end
    // come from the small tables alone.
    EXPECT_TRUE(Matchmaker::ValidateConfiguration().empty());
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0);

    Use<MatchmakingParameters>(Matchmaking(R"(["Ash", "Birch"])"));
    Use<Morvent::Ranks::RanksParameters>(R"({"ranks": [], "avatars": ["Sprites/A"]})");
    Use<Morvent::Maps::MapsParameters>(R"({"maps": [{"title": "ONLY", "scene": "Scenes/Maps/Depot"}]})");
    // The problems come in a fixed order: names, avatars, maps. Nine names serve the nine bots,
    // and ten avatars add one for the player. The empty ranks table adds no problem of its own.
    const std::vector<std::string> problems = Matchmaker::ValidateConfiguration();
    ASSERT_EQ(problems.size(), 3u);
    EXPECT_NE(problems[0].find("2 bot names; at least 9"), std::string::npos) << problems[0];
    EXPECT_NE(problems[1].find("1 avatars; at least 10"), std::string::npos) << problems[1];
    EXPECT_NE(problems[2].find("1 maps; at least 2"), std::string::npos) << problems[2];
    // Each problem returned is also logged as an error.
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, "Matchmaker: "), 3);
}
