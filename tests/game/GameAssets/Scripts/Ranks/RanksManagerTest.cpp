// Ranks and the player profile: rank number, last-rank flag, progress and place over a table of points;
// the generated name; name and avatar setters with their events; the points stored at match start; and
// the fallbacks for avatar indices outside the avatars.

#include "GameAssets/Scripts/Ranks/RanksManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GameAssets/Scripts/EventBus.h"
#include "GameAssets/Scripts/Ranks/RankConfig.h"
#include "GameAssets/Scripts/Ranks/RanksData.h"
#include "GameAssets/Scripts/Ranks/RanksParameters.h"
#include "engine/math/Random.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"
#include "engine/storage/Fields.h"
#include "tests/game/GameAssets/Scripts/Economy/ProgressRecordFixture.h"

using Morvent::EventBus;
using Morvent::Ranks::RankConfig;
using Morvent::Ranks::RanksManager;
using Morvent::Ranks::RanksParameters;

namespace {

// Bounds 100 and 300 and a third rank; place 10000 at 0 points, 1 from 5000 on; three avatars.
const char* const kThreeRanks = R"({
    "expForKill": 10, "expForWin": 30, "expForLose": 10, "maxPoints": 5000, "maxPlace": 10000,
    "ranks": [{"title": "Recruit", "maxPoints": 100, "reward": 0},
              {"title": "Private", "maxPoints": 300, "reward": 100},
              {"title": "Corporal", "maxPoints": 600, "reward": 150}],
    "avatars": ["Sprites/RanksTest/A0", "Sprites/RanksTest/A1", "Sprites/RanksTest/Absent"]})";

}  // namespace

// Runs the rank service on small rank tables put in place of the authored one, over a progress
// record whose stored text the tests can read. SetUp registers two avatar pictures and loads the
// three-rank table; a test may call UseRanks again to start a new service on another table. The
// tests then ask for ranks, progress and places, or change the profile and check the record, the
// events and the log. Names are made from random draws, which the tests script to get known
// numbers.
class RanksTest : public ProgressRecordTest {
protected:
    void SetUp() override {
        ProgressRecordTest::SetUp();
        avatar0 = std::make_shared<Engine::Sprite>();
        avatar1 = std::make_shared<Engine::Sprite>();
        // The third avatar path of the table gets no picture, which gives the tests a valid index
        // without an image.
        Engine::Resources::Put("Sprites/RanksTest/A0", avatar0);
        Engine::Resources::Put("Sprites/RanksTest/A1", avatar1);
        UseRanks(kThreeRanks);
    }
    void TearDown() override {
        // The service goes first, then the parameters it was started with, so neither is carried
        // over into the next test.
        RanksManager::ReleaseInstance();
        Engine::Resources::Put(RanksParameters::ResourcePath(), nullptr);
        RanksParameters::ReleaseInstance();
        Engine::Resources::Put("Sprites/RanksTest/A0", nullptr);
        Engine::Resources::Put("Sprites/RanksTest/A1", nullptr);
        // Leftover scripted draws would otherwise feed random numbers to later tests.
        Engine::Random::ClearScript();
        ProgressRecordTest::TearDown();
    }
    // Puts a ranks configuration read from `json` in place of the authored one and starts a new service.
    void UseRanks(const char* json) {
        auto parameters = std::make_shared<RanksParameters>();
        ASSERT_TRUE(Engine::FromJsonText(json, *parameters).ok);
        Engine::Resources::Put(RanksParameters::ResourcePath(), parameters);
        // Both the parameters and the service are dropped before Instance is called again; if
        // either stayed, the tests would still see the previous table.
        RanksParameters::ReleaseInstance();
        RanksManager::ReleaseInstance();
        RanksManager::Instance().Initialize();
    }
    // Asks for the instance on every call, because UseRanks replaces the service and a reference
    // kept from before would no longer be valid.
    RanksManager& Ranks() { return RanksManager::Instance(); }

    std::shared_ptr<Engine::Sprite> avatar0, avatar1;
};

TEST_F(RanksTest, RankNumberLastFlagProgressAndPlaceFollowThePointsTable) {
    struct Row {
        int points;
        int number;
        bool isMax;
        const char* title;
        float progress;
        int place;
    };
    // A rank runs from the previous bound, included, to its own bound, excluded: 299 is (299 -
    // 100) / 200 = 0.995 through rank 2, and 300 opens rank 3. The last rank reports full progress
    // from its first point. The place falls in a straight line from 10000 to 1 over 5000 points:
    // 50 points give 10000 - 99.99, shown as 9900, and 2500 give 5000.5, shown as 5000. Points
    // below 0 or above 5000 keep the place at the nearer end.
    const std::vector<Row> rows = {
        {-50, 1, false, "Recruit", 0.0f, 10000},  {0, 1, false, "Recruit", 0.0f, 10000},
        {50, 1, false, "Recruit", 0.5f, 9900},    {99, 1, false, "Recruit", 0.99f, 9802},
        {100, 2, false, "Private", 0.0f, 9800},   {200, 2, false, "Private", 0.5f, 9600},
        {299, 2, false, "Private", 0.995f, 9402}, {300, 3, true, "Corporal", 1.0f, 9400},
        {600, 3, true, "Corporal", 1.0f, 8800},   {2500, 3, true, "Corporal", 1.0f, 5000},
        {5000, 3, true, "Corporal", 1.0f, 1},     {250000, 3, true, "Corporal", 1.0f, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE("points " + std::to_string(row.points));
        // Starts at a number no rank has, so a call that leaves it unwritten is noticed.
        int number = -1;
        bool isMax = false;
        const RankConfig* rank = Ranks().GetRank(row.points, number, isMax);
        ASSERT_NE(rank, nullptr);
        EXPECT_EQ(rank->Title(), row.title);
        EXPECT_EQ(number, row.number);
        EXPECT_EQ(isMax, row.isMax);
        EXPECT_NEAR(Ranks().GetRankProgress(static_cast<float>(row.points)), row.progress, 1e-5f);
        EXPECT_EQ(Ranks().GetPlayerPlace(row.points), row.place);
    }
    // (150.5 - 100) / 200 = 0.2525, so the fraction is not cut off before the division.
    EXPECT_NEAR(Ranks().GetRankProgress(150.5f), 0.2525f, 1e-5f)
        << "fractional points of a counting animation";
}

TEST_F(RanksTest, ATableOfOneRankIsAlwaysTheLastRankWithFullProgress) {
    UseRanks(R"({"maxPoints": 100, "maxPlace": 50, "ranks": [{"title": "Only", "maxPoints": 10}]})");
    for (int points : {-5, 0, 10, 1000}) {
        int number = 0;
        bool isMax = false;
        ASSERT_NE(Ranks().GetRank(points, number, isMax), nullptr);
        EXPECT_EQ(number, 1);
        EXPECT_TRUE(isMax);
        // Being in the last rank decides before the points do: -5 gives full progress here, while
        // negative points in an earlier rank give 0.
        EXPECT_EQ(Ranks().GetRankProgress(static_cast<float>(points)), 1.0f);
    }
}

TEST_F(RanksTest, AFirstBoundOfZeroGivesNegativePointsRankOneWithNoProgress) {
    // The first rank runs from 0 to 0, so its width cannot serve as a divisor; the expected
    // progress is a plain 0.
    UseRanks(R"({"maxPoints": 100, "maxPlace": 50,
                 "ranks": [{"maxPoints": 0}, {"maxPoints": 50}, {"maxPoints": 90}]})");
    int number = 0;
    // Starts as true, so the false below must have been written by GetRank.
    bool isMax = true;
    Ranks().GetRank(-20, number, isMax);
    EXPECT_EQ(number, 1);
    EXPECT_FALSE(isMax);
    EXPECT_EQ(Ranks().GetRankProgress(-20.0f), 0.0f);
    Ranks().GetRank(0, number, isMax);
    EXPECT_EQ(number, 2) << "a value equal to a bound belongs to the next rank";
}

TEST_F(RanksTest, AnEmptyTableOrANonPositiveMaxPointsGivesDefinedValuesAndALoggedError) {
    UseRanks(R"({"maxPoints": 0, "maxPlace": 70, "ranks": []})");
    // Both outputs start with values different from the expected ones, which shows that they are
    // written even when no rank is returned.
    int number = 5;
    bool isMax = false;
    EXPECT_EQ(Ranks().GetRank(10, number, isMax), nullptr);
    EXPECT_EQ(number, 0);
    EXPECT_TRUE(isMax);
    EXPECT_EQ(Ranks().GetRankProgress(10.0f), 1.0f);
    // With maxPoints at 0 there is no scale to divide by: 0 points take the last place, 70, and 10
    // points take the first.
    EXPECT_EQ(Ranks().GetPlayerPlace(0), 70);
    EXPECT_EQ(Ranks().GetPlayerPlace(10), 1);
    EXPECT_GE(log.Count(Engine::LogLevel::Error, "rank table is empty"), 1);
    EXPECT_GE(log.Count(Engine::LogLevel::Error, "maxPoints"), 1);
}

TEST_F(RanksTest, TheFirstReadOfTheNameGeneratesStoresAndKeepsItAcrossRuns) {
    Engine::Random::SetScript({0.5f});
    const std::string name = Ranks().PlayerName();
    // The draw of 0.5 lands halfway between 14245 and 98595: 14245 + 42175 = 56420.
    EXPECT_EQ(name, "Player_56420");
    EXPECT_NE(Stored().find(R"("playerName":"Player_56420")"), std::string::npos) << "saved at once";
    EXPECT_EQ(Ranks().PlayerName(), name);
    // Opens the record again, so the name read next has to come from what was stored.
    OpenStore();
    EXPECT_EQ(Ranks().PlayerName(), name);
}

TEST_F(RanksTest, GeneratedNumbersSpanBothEndsOfTheirRange) {
    for (auto [draw, expected] :
         std::vector<std::pair<float, const char*>>{{0.0f, "Player_14245"}, {1.0f, "Player_98595"}}) {
        // A name stored by the first pass would be returned in the second without a new draw.
        ResetRecord();
        Engine::Random::SetScript({draw});
        EXPECT_EQ(Ranks().PlayerName(), expected);
    }
}

TEST_F(RanksTest, AnEmptyNameIsStoredAndTheNextReadGeneratesANewOne) {
    Ranks().SetPlayerName("Kestrel");
    Ranks().SetPlayerName("");
    EXPECT_NE(Stored().find(R"("playerName":"")"), std::string::npos);
    // The draw of 0 gives the low end of the range, so the expected name is certain to be a newly
    // generated one and not the earlier "Kestrel".
    Engine::Random::SetScript({0.0f});
    EXPECT_EQ(Ranks().PlayerName(), "Player_14245");
}

TEST_F(RanksTest, ANameWithQuotesTagsAndControlCharactersIsEscapedInTheRecordAndReadBackAsTyped) {
    const std::string typed = "Ri\"ck\\<color=red>X</color>\n\t\x01";
    Ranks().SetPlayerName(typed);
    EXPECT_NE(Stored().find(R"("playerName":"Ri\"ck\\<color=red>X</color>\n\t\u0001")"), std::string::npos)
        << Stored();
    OpenStore();
    EXPECT_EQ(Ranks().PlayerName(), typed);
}

TEST_F(RanksTest, SettersSaveBeforeTheirEventsAndAMatchStartStoresThePointsOfThatMoment) {
    EventRecorder<> nameChanged(EventBus::PlayerNameChanged);
    EventRecorder<> avatarChanged(EventBus::PlayerAvatarChanged);
    bool savedBeforeEvent = false;
    // The listener reads the record during the event itself; a check made after the setter
    // returned could not tell which came first.
    auto token = EventBus::PlayerAvatarChanged.AddListener(
        [&] { savedBeforeEvent = Stored().find(R"("playerAvatarIndex":2)") != std::string::npos; });
    Ranks().SetPlayerName("Mara");
    Ranks().SetPlayerAvatar(2);
    // The listener refers to a local variable, so it must be removed before the test ends.
    EventBus::PlayerAvatarChanged.RemoveListener(token);
    EXPECT_EQ(nameChanged.Count(), 1);
    EXPECT_EQ(avatarChanged.Count(), 1);
    EXPECT_TRUE(savedBeforeEvent);
    EXPECT_EQ(StoredField("ranksData"), R"({"playerName":"Mara","playerPoints":0,"playerAvatarIndex":2})");

    EXPECT_EQ(Ranks().StoredPoints(), 0);
    Ranks().AddPoints(120);
    // The start of the match copies the current 120 points. The loss of 20 that follows changes
    // the current points to 100 and leaves the copy alone, and the copy does not appear in
    // ranksData.
    EventBus::MatchStarted.Invoke();
    Ranks().AddPoints(-20);
    EXPECT_EQ(Ranks().StoredPoints(), 120);
    EXPECT_EQ(Ranks().PlayerPoints(), 100);
    EXPECT_EQ(StoredField("ranksData"), R"({"playerName":"Mara","playerPoints":100,"playerAvatarIndex":2})");
}

TEST_F(RanksTest, AvatarIndicesOutsideTheAvatarsFallBackToAvatarZeroWithALoggedError) {
    EXPECT_EQ(Ranks().GetAvatarsCount(), 3);
    EXPECT_EQ(Ranks().GetAvatarSprite(1), avatar1);
    // The valid indices are 0 to 2, so 3 is the first one past the end; together with -1 it
    // accounts for the two logged errors.
    EXPECT_EQ(Ranks().GetAvatarSprite(3), avatar0);
    EXPECT_EQ(Ranks().GetAvatarSprite(-1), avatar0);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, "outside the 3 avatars"), 2);

    // Written straight into the record, because the service's own setter refuses such an index.
    Record().RanksData().SetPlayerAvatar(57);  // as a save from a build with more avatars would hold
    log.Clear();
    EXPECT_EQ(Ranks().PlayerAvatarIndex(), 0);
    EXPECT_EQ(Ranks().PlayerAvatarIndex(), 0);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, "saved avatar index 57"), 1) << "logged once";
    EXPECT_EQ(Record().RanksData().PlayerAvatarIndex(), 57) << "the save is left as it was";

    // From here on a write to the record counts as a failure: a refused index must neither save
    // nor raise the event.
    MarkStored();
    EventRecorder<> avatarChanged(EventBus::PlayerAvatarChanged);
    Ranks().SetPlayerAvatar(3);
    EXPECT_FALSE(WrittenSinceMark());
    EXPECT_EQ(avatarChanged.Count(), 0);
}

TEST_F(RanksTest, AnAvatarPictureAbsentFromTheBuildIsEmptyAndLoggedOnce) {
    // Index 2 is within the avatars, so the result is null and not avatar 0; that fallback is kept
    // for indices out of range.
    EXPECT_EQ(Ranks().GetAvatarSprite(2), nullptr);
    EXPECT_EQ(Ranks().GetAvatarSprite(2), nullptr);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, "Sprites/RanksTest/Absent"), 1);
}
