// The progress record: the new record, its exact stored text, whole writes after every change, partial
// texts, texts with values of the wrong kind, unreadable texts and stored values that are not texts.

#include "GameAssets/Scripts/Saves/SavesManager.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <unistd.h>

#include "GameAssets/Scripts/Economy/ECurrencyType.h"
#include "engine/input/Haptics.h"
#include "engine/log/Log.h"
#include "engine/storage/Fields.h"
#include "engine/storage/Json.h"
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

// Fixture that gives each test its own folder, a Preferences store over that folder and a log
// capture. SavesManager is a singleton that loads its record on the first Instance() after
// UseStore, so a test puts the text under "Progress" first and calls Instance() afterwards. Tests
// that check what reached the disk call OpenStore halfway and read everything again.
class SavesManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        static std::atomic<int> counter{0};
        // The process id keeps test processes running side by side apart, and the counter keeps
        // the tests of one process apart: process 4321 gets "morvent-saves-4321-0", then
        // "morvent-saves-4321-1".
        folder = std::filesystem::temp_directory_path() /
                 ("morvent-saves-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(folder);
        OpenStore();
        // The haptics switch is static and outlives a test. It starts on, the opposite of a new
        // record's vibration setting, so a test can see the record turn it off.
        Engine::Haptics::SetEnabled(true);
    }
    void TearDown() override {
        // The singleton outlives the fixture, so the record is dropped here; otherwise the next
        // test would start with this one's values.
        SavesManager::Unload();
        store.reset();
        std::filesystem::remove_all(folder);
        Engine::Haptics::SetEnabled(true);
    }
    // (Re)opens the store from its file, as a new run of the game would, and forgets the loaded record.
    void OpenStore() {
        SavesManager::Unload();
        // The new store is constructed before the assignment destroys the old one, so text that
        // the old store would write only on its destruction is not yet in the file at that point.
        store = std::make_unique<Engine::Preferences>(folder);
        SavesManager::UseStore(*store);
    }
    // Reads the store directly instead of asking SavesManager, so a test can tell what was written
    // from what is only in memory.
    std::string Stored() const { return store->GetString("Progress"); }

    std::filesystem::path folder;
    std::unique_ptr<Engine::Preferences> store;
    Engine::LogCapture log;
};

// Loading alone must not write: after all these reads the store still has no "Progress" key.
// Sounds and music start on, vibration starts off.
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

// The comparison is on the exact text, so a renamed, reordered or added field fails here even if
// it would still load. Such a change needs the expected text updated, and records already stored
// under the old names must be considered too.
TEST_F(SavesManagerTest, TheFirstChangeWritesTheWholeNewRecordAsCompactJsonInFieldOrderAndFlushesIt) {
    SavesManager::Instance().AddPlays();
    EXPECT_EQ(Stored(), kNewRecordAfterOnePlay);

    // Flushed: a store opened afresh from the file holds the same text, and it loads back unchanged.
    OpenStore();
    EXPECT_EQ(Stored(), kNewRecordAfterOnePlay);
    EXPECT_EQ(SavesManager::Instance().Plays(), 1);
    // Writing the reloaded record again gives the same text, so no field is lost or altered on the
    // way through the file.
    EXPECT_EQ(Engine::ToJsonText(SavesManager::Instance()), kNewRecordAfterOnePlay);
}

// One change and the condition that must be true after it. The condition is checked twice, on the
// record in memory and on the one loaded again, so it may rest only on values that are stored.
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
    // The test itself asks for no save here, so equal texts show that the change wrote the record.
    // Only the nested-record row calls Save, inside its own change.
    EXPECT_EQ(Stored(), Engine::ToJsonText(SavesManager::Instance())) << row.name;
    OpenStore();
    EXPECT_TRUE(row.holds(SavesManager::Instance())) << row.name << " after reloading";
}

// The case names contain spaces, which GoogleTest does not accept in test names, so the tests are
// called Row0, Row1 and so on, and the readable name goes into the failure messages.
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
                                     // Two different changes in a row: the write made by the
                                     // second must still carry the first, giving plays 1 and map
                                     // index 2.
                                     s.AddPlays();
                                     s.SetLastMapIndex(2);
                                 },
                                 [](SavesManager& s) { return s.Plays() == 1 && s.LastMapIndex() == 2; }},
                      ChangeCase{"two wins and an MVP",
                                 [](SavesManager& s) {
                                     // Unequal counts, two wins and one MVP, would reveal the two
                                     // counters being swapped or sharing a field.
                                     s.AddWin();
                                     s.AddWin();
                                     s.AddMVP();
                                 },
                                 [](SavesManager& s) { return s.WinsAmount() == 2 && s.MVPAmount() == 1; }},
                      ChangeCase{"a nested record changed by its owner, then saved",
                                 [](SavesManager& s) {
                                     // The nested records are edited in place through the
                                     // references the accessors return, with no setter of the
                                     // manager involved, so the Save at the end is what stores
                                     // them.
                                     s.WeaponsData().purchasedWeapons.push_back(4);
                                     // The quotes inside the name must be escaped in the stored
                                     // text and come back unchanged.
                                     s.RanksData().playerName = "Wren \"the\" Bold";
                                     s.Save();
                                 },
                                 [](SavesManager& s) {
                                     // The 1 is the weapon a new record starts with and the 4 is
                                     // the one added. Loading must replace the initial list and
                                     // not append to it, which would give 1, 1, 4.
                                     return s.WeaponsData().purchasedWeapons == std::vector<int>{1, 4} &&
                                            s.RanksData().playerName == "Wren \"the\" Bold";
                                 }}),
    [](const auto& row) { return "Row" + std::to_string(row.index); });

// A partial text is not a new record. Sounds are on in a new record, but here the missing
// isSoundsEnabled reads as false, the value the field has before a text is applied. Missing keys
// are no error either.
TEST_F(SavesManagerTest, ATextMissingKeysKeepsTheConstructionValuesForThem) {
    store->SetString("Progress", R"({"isMusicEnabled":true,"plays":4,"weaponsData":{"selectedWeapon":3}})");
    SavesManager& record = SavesManager::Instance();
    EXPECT_FALSE(record.IsSoundsEnabled()) << "a missing switch reads as off";
    EXPECT_TRUE(record.IsMusicEnabled());
    EXPECT_EQ(record.Plays(), 4);
    EXPECT_EQ(record.WeaponsData().selectedWeapon, 3);
    // The text has weaponsData but no purchasedWeapons inside it, so the rule for missing keys
    // also holds one level down: selectedWeapon becomes 3 and the list stays at its initial single
    // 1.
    EXPECT_EQ(record.WeaponsData().purchasedWeapons, std::vector<int>{1})
        << "initial state of the nested record";
    EXPECT_TRUE(record.CardsData().unlockedCards.empty());
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0);
}

// Sounds being on tells the two outcomes apart: an empty text treated as a record with all keys
// missing would read them as off. It also counts as no record at all, so no error is logged.
TEST_F(SavesManagerTest, AnEmptyTextGivesANewRecord) {
    store->SetString("Progress", "");
    EXPECT_TRUE(SavesManager::Instance().IsSoundsEnabled());
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0);
}

class SavesManagerUnreadable : public SavesManagerTest, public ::testing::WithParamInterface<const char*> {};

// The whole text is given up here, unlike the partly wrong records further down: one error is
// logged, the text is copied to "Progress.Unreadable" and play starts from a new record.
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

// The first two texts are not valid JSON. The other three are valid, but their root is a list, a
// text or a number and not an object, which counts as unreadable as well.
INSTANTIATE_TEST_SUITE_P(Texts, SavesManagerUnreadable,
                         ::testing::Values("{\"plays\":", "not json at all", "[1,2,3]", "\"text\"", "17"));

// A stored record with progress in every part, and one value of the wrong kind put in by each case.
struct PartlyWrongCase {
    const char* name;
    const char* key;                           // the root key whose value the case replaces
    const char* value;                         // the replacement, of the wrong kind somewhere
    const char* warned;                        // the key path the warning names
    std::function<bool(SavesManager&)> holds;  // what the replaced value reads as
};

// GoogleTest finds this function through the argument's type, so it has to stay in the namespace
// of PartlyWrongCase. It makes a failure show the case name and not the raw bytes of the struct.
void PrintTo(const PartlyWrongCase& row, std::ostream* out) {
    *out << row.name;
}

class SavesManagerPartlyWrong : public SavesManagerTest,
                                public ::testing::WithParamInterface<PartlyWrongCase> {
protected:
    // Replaces the whole value under one root key of the full record. The value is parsed as JSON,
    // so a text needs its own quotes ("\"many\""), and an object must repeat the inner keys it
    // wants to keep.
    static std::string StoredWith(const char* key, const char* value) {
        Engine::JsonValue record = Engine::JsonParse(kProgress).value;
        record.Set(key, Engine::JsonParse(value).value);
        return Engine::JsonWrite(record);
    }
    // The numbers differ from those of a new record (12 plays and not 0, vibration on and not
    // off), so a loader that fell back to a new record could not pass.
    static constexpr const char* kProgress =
        R"({"isSoundsEnabled":true,"isMusicEnabled":true,"isVibrationEnabled":true,)"
        R"("tutorialsData":{"completedTutorials":[0,1]},"cardsData":{"unlockedCards":[3,5],"unlockedCardsAmount":2},)"
        R"("currenciesData":{"currencyDatas":[{"Currency":1,"Amount":640}]},)"
        R"("ranksData":{"playerName":"Wren","playerPoints":1250,"playerAvatarIndex":4},)"
        R"("plays":12,"lastMapIndex":2,"mvpAmount":3,"winsAmount":7,)"
        R"("difficultyData":{"killsCounter":1,"difficultyPoints":9,"difficulty":2},"talentsData":{"purchasedTalents":[2]},)"
        R"("weaponsData":{"selectedWeapon":4,"purchasedWeapons":[1,4],"purchasedWeaponsAmount":1}})";
};

// One wrong value costs only itself: it falls back to its initial value, while the rest of the
// record is read. The checks below skip just the part that the case replaced.
TEST_P(SavesManagerPartlyWrong, AValueOfTheWrongKindIsLeftOutAndEveryOtherValueIsKept) {
    const PartlyWrongCase& row = GetParam();
    const std::string text = StoredWith(row.key, row.value);
    store->SetString("Progress", text);
    SavesManager& record = SavesManager::Instance();

    EXPECT_TRUE(row.holds(record)) << row.name;
    // Everything the case did not touch reads as stored.
    const std::string replaced = row.key;
    if (replaced != "isSoundsEnabled") {
        EXPECT_TRUE(record.IsSoundsEnabled());
    }
    EXPECT_TRUE(record.IsVibrationEnabled());
    if (replaced != "plays") {
        EXPECT_EQ(record.Plays(), 12);
    }
    EXPECT_EQ(record.WinsAmount(), 7);
    // The stored entry has Currency 1 and Amount 640, so this also ties the stored number 1 to
    // ECurrencyType::Hard. Renumbering the enum would make old records read differently.
    EXPECT_EQ(record.CurrenciesData().GetAmount(Morvent::Economy::ECurrencyType::Hard), 640);
    EXPECT_EQ(record.RanksData().PlayerPoints(), 1250);
    EXPECT_EQ(record.RanksData().playerName, "Wren");
    if (replaced != "cardsData") {
        EXPECT_EQ(record.CardsData().unlockedCards, (std::vector<std::int32_t>{3, 5}));
    }
    if (replaced != "weaponsData") {
        EXPECT_EQ(record.WeaponsData().purchasedWeapons, (std::vector<std::int32_t>{1, 4}));
    }
    EXPECT_EQ(record.DifficultyData().Difficulty(), 2);

    // A partly readable record gives one warning that names the key path, and no error; the error
    // level is kept for texts that are given up whole. The original is copied aside in both cases.
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, row.warned), 1) << row.name;
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0);
    EXPECT_EQ(store->GetString("Progress.Unreadable"), text) << "the original text is kept aside";

    // The first change stores the whole record with the readable values, and the kept text stays.
    record.AddWin();
    OpenStore();
    EXPECT_EQ(SavesManager::Instance().WinsAmount(), 8);
    EXPECT_EQ(SavesManager::Instance().RanksData().PlayerPoints(), 1250);
    EXPECT_EQ(store->GetString("Progress.Unreadable"), text);
}

// A counter with a fraction is not rounded or cut: 3.5 reads as 0, not 3. A number is not taken
// for a switch either, so 1 does not turn sounds on.
INSTANTIATE_TEST_SUITE_P(
    Rows, SavesManagerPartlyWrong,
    ::testing::Values(
        PartlyWrongCase{"a fraction for a counter", "plays", "3.5", "plays",
                        [](SavesManager& s) { return s.Plays() == 0; }},
        PartlyWrongCase{"a text for a counter", "plays", "\"many\"", "plays",
                        [](SavesManager& s) { return s.Plays() == 0; }},
        PartlyWrongCase{"a number for a switch", "isSoundsEnabled", "1", "isSoundsEnabled",
                        [](SavesManager& s) { return !s.IsSoundsEnabled(); }},  // its initial value
        PartlyWrongCase{"a number for a list keeps the nested record's initial list", "weaponsData",
                        R"({"selectedWeapon":4,"purchasedWeapons":7})", "weaponsData.purchasedWeapons",
                        [](SavesManager& s) {
                            // The 7 is no list, so the initial list with 1 stays, while
                            // selectedWeapon next to it is still read as 4.
                            return s.WeaponsData().purchasedWeapons == std::vector<std::int32_t>{1} &&
                                   s.WeaponsData().selectedWeapon == 4;
                        }},
        PartlyWrongCase{"a bad list element is dropped and the others stay", "cardsData",
                        R"({"unlockedCards":[3,"x",5],"unlockedCardsAmount":2})",
                        "cardsData.unlockedCards[1]",
                        [](SavesManager& s) {
                            // From 3, "x", 5 the middle element is left out and the order of the
                            // others is kept. The warning names the element by its index from
                            // zero, hence [1] for the second one.
                            return s.CardsData().unlockedCards == std::vector<std::int32_t>{3, 5} &&
                                   s.CardsData().UnlockedCardsAmount() == 2;
                        }}),
    [](const auto& row) { return "Row" + std::to_string(row.index); });

// Here the store's own file holds a number, object, list or switch where a text belongs. SetString
// can only store texts, so the file is written by hand.
TEST_F(SavesManagerTest, AStoredValueThatIsNotATextIsKeptAsideLoggedAndReplacedByANewRecord) {
    for (const char* stored : {"5", R"({"plays":3,"winsAmount":2})", "[1,2]", "true", "2.5"}) {
        SCOPED_TRACE(stored);
        store.reset();
        SavesManager::Unload();
        // Each round needs an empty folder. A copy kept by the round before would otherwise occupy
        // "Progress.Unreadable", and this round's differing value would go under another key.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before OpenStore reads it.
        std::ofstream(folder / "preferences.json") << R"({"Progress": )" << stored << "}";
        OpenStore();
        // The capture lasts for the whole test, so errors of earlier rounds would add to the count
        // of one expected below.
        log.Clear();

        SavesManager& record = SavesManager::Instance();
        EXPECT_TRUE(record.IsSoundsEnabled()) << "a new record";
        // In the round with the object, plays is 3 in the file and still reads as 0: an object
        // stored directly is not taken as a record.
        EXPECT_EQ(record.Plays(), 0);
        EXPECT_EQ(log.Count(Engine::LogLevel::Error, "Progress.Unreadable"), 1);
        // The value is kept as JSON text. Parsing and writing the expected value gives it the
        // writer's own formatting, so the comparison does not depend on how the literal is spaced.
        EXPECT_EQ(store->GetString("Progress.Unreadable"),
                  Engine::JsonWrite(Engine::JsonParse(stored).value));

        // On the disk at once, and not replaced by the first change.
        record.AddPlays();
        OpenStore();
        EXPECT_EQ(store->GetString("Progress.Unreadable"),
                  Engine::JsonWrite(Engine::JsonParse(stored).value));
        EXPECT_EQ(Stored(), kNewRecordAfterOnePlay);
    }
}

// Loading leaves the unreadable text under "Progress" until the first change, so each start
// without a change meets it again. Without a comparison to the copy already kept, each of those
// starts would add another one.
TEST_F(SavesManagerTest, ATextKeptAsideByAnEarlierRunIsNotKeptTwice) {
    store->SetString("Progress", "{\"plays\":");
    SavesManager::Instance();
    // Nothing changed in that run, so the next run finds the same text again.
    OpenStore();
    SavesManager::Instance();
    EXPECT_EQ(store->GetString("Progress.Unreadable"), "{\"plays\":");
    EXPECT_FALSE(store->HasKey("Progress.Unreadable.2"));
}

TEST_F(SavesManagerTest, ASecondUnreadableTextDoesNotOverwriteTheFirstKeptOne) {
    store->SetString("Progress", "first broken");
    SavesManager::Instance();
    // The same store stays in use, so the first copy is still there when the second text arrives.
    // The text is set before the next Instance(), which is the call that loads it.
    SavesManager::Unload();
    SavesManager::UseStore(*store);
    store->SetString("Progress", "second broken");
    SavesManager::Instance();
    EXPECT_EQ(store->GetString("Progress.Unreadable"), "first broken");
    // The first copy keeps its key, and a different text goes to the next numbered one, starting
    // at 2.
    EXPECT_EQ(store->GetString("Progress.Unreadable.2"), "second broken");
}

TEST_F(SavesManagerTest, TheVibrationSwitchDrivesHapticsAtStartUpAndOnEveryChange) {
    SavesManager& record = SavesManager::Instance();
    // Initialize passes the loaded switch on to haptics. The fixture left haptics on, so the off
    // state seen next comes from the record.
    record.Initialize();
    EXPECT_FALSE(Engine::Haptics::IsEnabled()) << "a new record has vibration off";
    record.SetVibrationEnabled(true);
    EXPECT_TRUE(Engine::Haptics::IsEnabled());

    OpenStore();
    // Turned off by hand, because the change above left it on; only Initialize, reading the stored
    // switch, can turn it on again.
    Engine::Haptics::SetEnabled(false);
    SavesManager::Instance().Initialize();
    EXPECT_TRUE(Engine::Haptics::IsEnabled());
    SavesManager::Instance().SetVibrationEnabled(false);
    EXPECT_FALSE(Engine::Haptics::IsEnabled());
}
