#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <string>
#include <utility>

#include "engine/log/Log.h"
#include "engine/storage/Preferences.h"
#include "tests/engine/storage/TempFolder.h"

namespace Engine {
namespace {

using Testing::TempFolder;

class PreferencesTest : public testing::Test {
protected:
    TempFolder folder;
};

TEST_F(PreferencesTest, ValuesAreVisibleAtOnceUnderAnyKeyAndTheOtherKindGivesTheDefault) {
    Preferences prefs(folder.Path());
    EXPECT_EQ(prefs.GetString("missing"), "");
    EXPECT_EQ(prefs.GetString("missing", "fallback"), "fallback");
    EXPECT_EQ(prefs.GetInt("missing"), 0);
    EXPECT_EQ(prefs.GetInt("missing", -4), -4);

    prefs.SetInt("TimeManager.DaysOffset", 3);
    prefs.SetString("Sniper.sight", "dot");
    prefs.SetString("Spieler \xE7\x81\xAB \"name\"", "Zo\xC3\xAB");
    prefs.SetString("", "empty key");
    EXPECT_EQ(prefs.GetInt("TimeManager.DaysOffset"), 3);
    EXPECT_EQ(prefs.GetString("Sniper.sight"), "dot");
    EXPECT_EQ(prefs.GetString("Spieler \xE7\x81\xAB \"name\""), "Zo\xC3\xAB");
    EXPECT_EQ(prefs.GetString(""), "empty key");

    // The other kind reads as the default, but the key exists.
    EXPECT_EQ(prefs.GetString("TimeManager.DaysOffset", "x"), "x");
    EXPECT_EQ(prefs.GetInt("Sniper.sight", 9), 9);
    EXPECT_TRUE(prefs.HasKey("Sniper.sight"));

    // Setting a key again replaces its value, of either kind.
    prefs.SetString("TimeManager.DaysOffset", "now text");
    EXPECT_EQ(prefs.GetInt("TimeManager.DaysOffset", -1), -1);
    EXPECT_EQ(prefs.GetString("TimeManager.DaysOffset"), "now text");

    prefs.DeleteKey("Sniper.sight");
    EXPECT_FALSE(prefs.HasKey("Sniper.sight"));
    prefs.DeleteKey("never there");
    prefs.DeleteAll();
    EXPECT_FALSE(prefs.HasKey(""));
    EXPECT_FALSE(prefs.HasKey("TimeManager.DaysOffset"));
}

TEST_F(PreferencesTest, FlushedValuesSurviveAProcessRestartAndUnflushedOnesDoNot) {
    {
        Preferences prefs(folder.Path());
        prefs.SetInt("coins", std::numeric_limits<std::int32_t>::min());
        prefs.SetInt("max", std::numeric_limits<std::int32_t>::max());
        prefs.SetString("Progress", "{\"coins\":12,\"name\":\"a\\\"b\"}\n");
        prefs.SetString("name", "Zo\xC3\xAB \xF0\x9F\x98\x80");
        ASSERT_TRUE(prefs.Flush());
        prefs.SetInt("late", 1);  // never flushed
    }
    Preferences reopened(folder.Path());
    EXPECT_EQ(reopened.GetInt("coins"), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(reopened.GetInt("max"), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(reopened.GetString("Progress"), "{\"coins\":12,\"name\":\"a\\\"b\"}\n");
    EXPECT_EQ(reopened.GetString("name"), "Zo\xC3\xAB \xF0\x9F\x98\x80");
    EXPECT_FALSE(reopened.HasKey("late"));
    EXPECT_FALSE(folder.Has("preferences.json.tmp"));

    // Deletions are persisted the same way.
    reopened.DeleteKey("coins");
    ASSERT_TRUE(reopened.Flush());
    EXPECT_FALSE(Preferences(folder.Path()).HasKey("coins"));
}

TEST_F(PreferencesTest, TheFileIsOneReadableJsonObject) {
    Preferences prefs(folder.Path());
    prefs.SetString("b.name", "x");
    prefs.SetInt("a.count", 2);
    ASSERT_TRUE(prefs.Flush());
    EXPECT_EQ(folder.Get("preferences.json"), "{\n    \"a.count\": 2,\n    \"b.name\": \"x\"\n}\n");
}

TEST_F(PreferencesTest, AGarbageTemporaryFileLeftByACrashBeforeTheRenameIsIgnored) {
    {
        Preferences prefs(folder.Path());
        prefs.SetInt("level", 7);
        ASSERT_TRUE(prefs.Flush());
    }
    // The process died after writing part of the next store but before renaming it.
    folder.Put("preferences.json.tmp", "{\"level\": 8, \"trunc");

    LogCapture log;
    Preferences reopened(folder.Path());
    EXPECT_EQ(reopened.GetInt("level"), 7);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);

    reopened.SetInt("level", 9);
    ASSERT_TRUE(reopened.Flush());
    EXPECT_EQ(Preferences(folder.Path()).GetInt("level"), 9);
    EXPECT_FALSE(folder.Has("preferences.json.tmp"));
}

TEST_F(PreferencesTest, ACorruptOrUnreadableFileIsKeptAsideLoggedAndReplacedByAnEmptyStore) {
    struct Case {
        const char* what;
        const char* text;  // nullptr: a folder stands where the file should be, so it cannot be read
    };
    const Case cases[] = {
        {"truncated", "{\"level\": 7, \"na"},
        {"not an object", "[1, 2, 3]"},
        {"empty", ""},
        {"unreadable", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder here;
        if (c.text) {
            here.Put("preferences.json", c.text);
        } else {
            std::filesystem::create_directory(here.Path() / "preferences.json");
        }
        LogCapture log;
        Preferences prefs(here.Path());
        EXPECT_FALSE(prefs.HasKey("level"));
        EXPECT_EQ(log.Count(LogLevel::Error, "preferences.json.corrupt-1"), 1);
        EXPECT_FALSE(here.Has("preferences.json"));
        ASSERT_TRUE(here.Has("preferences.json.corrupt-1"));
        if (c.text) {
            EXPECT_EQ(here.Get("preferences.json.corrupt-1"), c.text);
        }

        // The store works normally afterwards, and a later corrupt file does not overwrite the first.
        prefs.SetInt("level", 1);
        ASSERT_TRUE(prefs.Flush());
        EXPECT_EQ(Preferences(here.Path()).GetInt("level"), 1);
        here.Put("preferences.json", "nonsense");
        Preferences again(here.Path());
        EXPECT_TRUE(here.Has("preferences.json.corrupt-2"));
        if (c.text) {
            EXPECT_EQ(here.Get("preferences.json.corrupt-1"), c.text);
        }
    }
}

TEST_F(PreferencesTest, EntriesThatAreNeitherStringsNorInt32AreKeptAsTheyAreAndTheRestLoads) {
    folder.Put("preferences.json",
               R"({"good": 4, "real": 1.5, "big": 2147483648, "flag": true, "list": [1, "a"],)"
               R"( "record": {"plays": 2}, "name": "n"})");
    LogCapture log;
    Preferences prefs(folder.Path());
    EXPECT_EQ(prefs.GetInt("good"), 4);
    EXPECT_EQ(prefs.GetString("name"), "n");
    EXPECT_TRUE(prefs.IsString("name"));
    EXPECT_FALSE(prefs.IsString("good"));
    EXPECT_EQ(prefs.GetJsonText("name"), "\"n\"");
    EXPECT_EQ(prefs.GetJsonText("missing"), "");
    const std::pair<const char*, const char*> kept[] = {{"real", "1.5"},
                                                        {"big", "2147483648"},
                                                        {"flag", "true"},
                                                        {"list", "[1,\"a\"]"},
                                                        {"record", "{\"plays\":2}"}};
    for (const auto& [key, json] : kept) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(prefs.HasKey(key));
        EXPECT_FALSE(prefs.IsString(key));
        EXPECT_EQ(prefs.GetString(key, "fallback"), "fallback");
        EXPECT_EQ(prefs.GetInt(key, -7), -7);
        EXPECT_EQ(prefs.GetJsonText(key), json);
        EXPECT_EQ(log.Count(LogLevel::Warning, std::string("'") + key + "'"), 1);
    }
    EXPECT_FALSE(folder.Has("preferences.json.corrupt-1"));

    // Written back unchanged until replaced, so nothing is lost by a flush.
    prefs.SetString("record", "now a text");
    ASSERT_TRUE(prefs.Flush());
    Preferences reopened(folder.Path());
    EXPECT_EQ(reopened.GetJsonText("list"), "[1,\"a\"]");
    EXPECT_EQ(reopened.GetJsonText("real"), "1.5");
    EXPECT_EQ(reopened.GetString("record"), "now a text");
}

TEST_F(PreferencesTest, AFailedFlushIsReportedAndKeepsTheValuesInMemory) {
    const std::filesystem::path gone = folder.Path() / "removed";
    std::filesystem::create_directory(gone);
    Preferences prefs(gone);
    prefs.SetInt("level", 3);
    std::filesystem::remove(gone);

    LogCapture log;
    EXPECT_FALSE(prefs.Flush());
    EXPECT_EQ(log.Count(LogLevel::Error, "preferences.json"), 1);
    EXPECT_EQ(prefs.GetInt("level"), 3);
}

}  // namespace
}  // namespace Engine
