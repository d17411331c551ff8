// The progress record: the new record, its exact stored text, whole writes after every change, partial
// texts and unreadable texts.

#include "GameAssets/Scripts/Saves/SavesManager.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/input/Haptics.h"
#include "engine/log/Log.h"
#include "engine/storage/Fields.h"
#include "engine/storage/Preferences.h"

using Morvent::Saves::SavesManager;

namespace {

// The text of a new record once the first change (one match started) has written it.
const char* const kNewRecordAfterOnePlay =
    R"({"isSoundsEnabled":true,"isMusicEnabled":true,"isVibrationEnabled":false,)"
    R"("tutorialsData":{"completedTutorials":[]},"cardsData":{"unlockedCards":[],"unlockedCardsAmount":0},)"
    R"("currenciesData":{"currencyDatas":[]},"ranksData":{"playerName":"","playerPoints":0,"playerAvatarIndex":0},)"
    R"("plays":1,"lastMapIndex":0,"mvpAmount":0,"winsAmount":0,)"
    R"("difficultyData":{"killsCounter":0,"difficultyPoints":0,"difficulty":0},"talentsData":{"purchasedTalents":[]},)"
    R"("weaponsData":{"selectedWeapon":1,"purchasedWeapons":[1],"purchasedWeaponsAmount":0}})";

}  // namespace

class SavesManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        static std::atomic<int> counter{0};
        folder = std::filesystem::temp_directory_path() /
                 ("morvent-saves-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(folder);
        OpenStore();
        Engine::Haptics::SetEnabled(true);
    }
    void TearDown() override {
        SavesManager::Unload();
        store.reset();
        std::filesystem::remove_all(folder);
        Engine::Haptics::SetEnabled(true);
    }
    // (Re)opens the store from its file, as a new run of the game would, and forgets the loaded record.
    void OpenStore() {
        SavesManager::Unload();
        store = std::make_unique<Engine::Preferences>(folder);
        SavesManager::UseStore(*store);
    }
    std::string Stored() const { return store->GetString("Progress"); }

    std::filesystem::path folder;
    std::unique_ptr<Engine::Preferences> store;
    Engine::LogCapture log;
};

TEST_F(SavesManagerTest, AFirstStartGivesANewRecordThatIsNotStoredBeforeTheFirstChange) {
    SavesManager& record = SavesManager::Instance();
    EXPECT_TRUE(record.IsSoundsEnabled());
    EXPECT_TRUE(record.IsMusicEnabled());
    EXPECT_FALSE(record.IsVibrationEnabled());
    EXPECT_EQ(record.Plays(), 0);
    EXPECT_EQ(record.LastMapIndex(), 0);
    EXPECT_EQ(record.WinsAmount(), 0);
    EXPECT_EQ(record.MVPAmount(), 0);
    EXPECT_EQ(&record, &SavesManager::Instance());
    EXPECT_FALSE(store->HasKey("Progress"));
}

TEST_F(SavesManagerTest, TheFirstChangeWritesTheWholeNewRecordAsCompactJsonInFieldOrderAndFlushesIt) {
    SavesManager::Instance().AddPlays();
    EXPECT_EQ(Stored(), kNewRecordAfterOnePlay);

    // Flushed: a store opened afresh from the file holds the same text, and it loads back unchanged.
    OpenStore();
    EXPECT_EQ(Stored(), kNewRecordAfterOnePlay);
    EXPECT_EQ(SavesManager::Instance().Plays(), 1);
    EXPECT_EQ(Engine::ToJsonText(SavesManager::Instance()), kNewRecordAfterOnePlay);
}

struct ChangeCase {
    const char* name;
    std::function<void(SavesManager&)> change;
    std::function<bool(SavesManager&)> holds;
};

class SavesManagerChanges : public SavesManagerTest, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(SavesManagerChanges, EveryChangeStoresTheWholeRecordAtOnceAndItLoadsBack) {
    const ChangeCase& row = GetParam();
    row.change(SavesManager::Instance());
    EXPECT_TRUE(row.holds(SavesManager::Instance())) << row.name;
    EXPECT_EQ(Stored(), Engine::ToJsonText(SavesManager::Instance())) << row.name;
    OpenStore();
    EXPECT_TRUE(row.holds(SavesManager::Instance())) << row.name << " after reloading";
}

INSTANTIATE_TEST_SUITE_P(
    Rows, SavesManagerChanges,
    ::testing::Values(ChangeCase{"sounds off", [](SavesManager& s) { s.SetSoundEnabled(false); },
                                 [](SavesManager& s) { return !s.IsSoundsEnabled() && s.IsMusicEnabled(); }},
                      ChangeCase{"music off", [](SavesManager& s) { s.SetMusicEnabled(false); },
                                 [](SavesManager& s) { return s.IsSoundsEnabled() && !s.IsMusicEnabled(); }},
                      ChangeCase{"vibration on", [](SavesManager& s) { s.SetVibrationEnabled(true); },
                                 [](SavesManager& s) { return s.IsVibrationEnabled(); }},
                      ChangeCase{"a play then a map index",
                                 [](SavesManager& s) {
                                     s.AddPlays();
                                     s.SetLastMapIndex(2);
                                 },
                                 [](SavesManager& s) { return s.Plays() == 1 && s.LastMapIndex() == 2; }},
                      ChangeCase{"two wins and an MVP",
                                 [](SavesManager& s) {
                                     s.AddWin();
                                     s.AddWin();
                                     s.AddMVP();
                                 },
                                 [](SavesManager& s) { return s.WinsAmount() == 2 && s.MVPAmount() == 1; }},
                      ChangeCase{"a nested record changed by its owner, then saved",
                                 [](SavesManager& s) {
                                     s.WeaponsData().purchasedWeapons.push_back(4);
                                     s.RanksData().playerName = "Wren \"the\" Bold";
                                     s.Save();
                                 },
                                 [](SavesManager& s) {
                                     return s.WeaponsData().purchasedWeapons == std::vector<int>{1, 4} &&
                                            s.RanksData().playerName == "Wren \"the\" Bold";
                                 }}),
    [](const auto& row) { return "Row" + std::to_string(row.index); });

TEST_F(SavesManagerTest, ATextMissingKeysKeepsTheConstructionValuesForThem) {
    store->SetString("Progress", R"({"isMusicEnabled":true,"plays":4,"weaponsData":{"selectedWeapon":3}})");
    SavesManager& record = SavesManager::Instance();
    EXPECT_FALSE(record.IsSoundsEnabled()) << "a missing switch reads as off";
    EXPECT_TRUE(record.IsMusicEnabled());
    EXPECT_EQ(record.Plays(), 4);
    EXPECT_EQ(record.WeaponsData().selectedWeapon, 3);
    EXPECT_EQ(record.WeaponsData().purchasedWeapons, std::vector<int>{1})
        << "initial state of the nested record";
    EXPECT_TRUE(record.CardsData().unlockedCards.empty());
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0);
}

TEST_F(SavesManagerTest, AnEmptyTextGivesANewRecord) {
    store->SetString("Progress", "");
    EXPECT_TRUE(SavesManager::Instance().IsSoundsEnabled());
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0);
}

class SavesManagerUnreadable : public SavesManagerTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(SavesManagerUnreadable, AnUnreadableTextIsKeptLoggedAndReplacedByANewRecord) {
    const std::string unreadable = GetParam();
    store->SetString("Progress", unreadable);
    SavesManager& record = SavesManager::Instance();

    EXPECT_TRUE(record.IsSoundsEnabled());
    EXPECT_TRUE(record.IsMusicEnabled());
    EXPECT_EQ(record.Plays(), 0);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, "Progress.Unreadable"), 1);
    EXPECT_EQ(store->GetString("Progress.Unreadable"), unreadable);

    // The kept copy is on the disk at once, and the first change replaces the record, not the copy.
    record.AddPlays();
    OpenStore();
    EXPECT_EQ(store->GetString("Progress.Unreadable"), unreadable);
    EXPECT_EQ(Stored(), kNewRecordAfterOnePlay);
}

INSTANTIATE_TEST_SUITE_P(Texts, SavesManagerUnreadable,
                         ::testing::Values("{\"plays\":", "not json at all", "[1,2,3]",
                                           "{\"plays\":\"many\"}", "{\"plays\":1.5}",
                                           "{\"weaponsData\":{\"purchasedWeapons\":7}}"));

TEST_F(SavesManagerTest, ASecondUnreadableTextDoesNotOverwriteTheFirstKeptOne) {
    store->SetString("Progress", "first broken");
    SavesManager::Instance();
    SavesManager::Unload();
    SavesManager::UseStore(*store);
    store->SetString("Progress", "second broken");
    SavesManager::Instance();
    EXPECT_EQ(store->GetString("Progress.Unreadable"), "first broken");
    EXPECT_EQ(store->GetString("Progress.Unreadable.2"), "second broken");
}

TEST_F(SavesManagerTest, TheVibrationSwitchDrivesHapticsAtStartUpAndOnEveryChange) {
    SavesManager& record = SavesManager::Instance();
    record.Initialize();
    EXPECT_FALSE(Engine::Haptics::IsEnabled()) << "a new record has vibration off";
    record.SetVibrationEnabled(true);
    EXPECT_TRUE(Engine::Haptics::IsEnabled());

    OpenStore();
    Engine::Haptics::SetEnabled(false);
    SavesManager::Instance().Initialize();
    EXPECT_TRUE(Engine::Haptics::IsEnabled());
    SavesManager::Instance().SetVibrationEnabled(false);
    EXPECT_FALSE(Engine::Haptics::IsEnabled());
}
