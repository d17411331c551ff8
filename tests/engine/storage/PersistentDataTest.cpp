/*
 * Checks reading, writing, deleting and listing files by bare name inside one data folder, and how
 * that folder is chosen. PersistentData keeps the chosen folder and the platform callback as state
 * shared by the whole process, so each test has to put back what it sets. The fixture points it at
 * a subfolder of a temporary folder, and the tests after EnvGuard leave it unset to follow the
 * fallback order through environment variables and the callback.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/storage/PersistentData.h"
#include "tests/engine/storage/TempFolder.h"

namespace Engine {
namespace {

using Testing::TempFolder;

class PersistentDataTest : public testing::Test {
protected:
    // The data subfolder is named but not created, which leaves its creation to be tested and
    // gives the escape test a parent folder to aim at.
    void SetUp() override { PersistentData::SetFolder(folder.Path() / "data"); }
    // An empty path clears the override. TearDown runs before the members are destroyed, so
    // nothing points into folder once it goes.
    void TearDown() override { PersistentData::SetFolder({}); }

    TempFolder folder;
};

TEST_F(PersistentDataTest, TheFolderIsCreatedWhenMissing) {
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "data"));
    // Asking for the folder is what creates it; SetFolder alone did not.
    EXPECT_EQ(PersistentData::Folder(), folder.Path() / "data");
    EXPECT_TRUE(std::filesystem::is_directory(folder.Path() / "data"));

    PersistentData::SetFolder(folder.Path() / "deeper" / "still");
    // A write also creates the folder, here with two missing levels.
    EXPECT_TRUE(PersistentData::WriteAllText("a.json", "{}"));
    EXPECT_TRUE(std::filesystem::is_regular_file(folder.Path() / "deeper" / "still" / "a.json"));
}

TEST_F(PersistentDataTest, FilesAreWrittenReplacedReadAndDeleted) {
    std::string text = "stale";
    EXPECT_FALSE(PersistentData::Exists("settings_main.json"));
    EXPECT_FALSE(PersistentData::ReadAllText("settings_main.json", text));
    // A failed read empties the output, so a caller cannot mistake old text for file content.
    EXPECT_EQ(text, "");

    // The line break, multi-byte character and zero byte show that content is kept byte for byte.
    const std::string content = "{\"a\": 1}\n\xE7\x81\xAB" + std::string(1, '\0') + "end";
    ASSERT_TRUE(PersistentData::WriteAllText("settings_main.json", content));
    EXPECT_TRUE(PersistentData::Exists("settings_main.json"));
    ASSERT_TRUE(PersistentData::ReadAllText("settings_main.json", text));
    EXPECT_EQ(text, content);

    // The new text is shorter, so leftover bytes of the old content would show.
    ASSERT_TRUE(PersistentData::WriteAllText("settings_main.json", "short"));
    ASSERT_TRUE(PersistentData::ReadAllText("settings_main.json", text));
    EXPECT_EQ(text, "short");
    EXPECT_FALSE(std::filesystem::exists(PersistentData::Folder() / "settings_main.json.tmp"));

    ASSERT_TRUE(PersistentData::WriteAllText("empty.txt", ""));
    // An empty file reads successfully, unlike a missing one, though both give empty text.
    ASSERT_TRUE(PersistentData::ReadAllText("empty.txt", text));
    EXPECT_EQ(text, "");

    EXPECT_TRUE(PersistentData::Delete("settings_main.json"));
    EXPECT_FALSE(PersistentData::Exists("settings_main.json"));
    LogCapture log;
    EXPECT_FALSE(PersistentData::Delete("settings_main.json"));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);  // nothing to delete is not an error
}

TEST_F(PersistentDataTest, ALeftoverTemporaryFileDoesNotReplaceTheGoodFile) {
    ASSERT_TRUE(PersistentData::WriteAllText("progress.json", "good"));
    const std::filesystem::path tmp = PersistentData::Folder() / "progress.json.tmp";
    // Stands for a write that was cut off before its temporary file took the real name. Reads
    // ignore it, and the next write of the same name clears it away.
    TempFolder::Write(tmp, "half-writ");
    std::string text;
    ASSERT_TRUE(PersistentData::ReadAllText("progress.json", text));
    EXPECT_EQ(text, "good");
    ASSERT_TRUE(PersistentData::WriteAllText("progress.json", "next"));
    ASSERT_TRUE(PersistentData::ReadAllText("progress.json", text));
    EXPECT_EQ(text, "next");
    EXPECT_FALSE(std::filesystem::exists(tmp));
}

TEST_F(PersistentDataTest, NamesThatCouldLeaveTheFolderAreRefusedWithAnError) {
    // A file outside the data folder that an escaping name would reach.
    folder.Put("outside.json", "keep");
    // Besides separators and the dot names, two dots in a row are refused even inside a name, as
    // in "x..json". Single dots are fine, also at the start.
    const char* names[] = {"", "../outside.json", "..", "a/b.json", "/etc/passwd", "sub\\x.json", "x..json",
                           "."};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(PersistentData::IsValidName(name));
        LogCapture log;
        std::string text = "stale";
        EXPECT_FALSE(PersistentData::WriteAllText(name, "overwritten"));
        EXPECT_FALSE(PersistentData::ReadAllText(name, text));
        EXPECT_EQ(text, "");
        EXPECT_FALSE(PersistentData::Exists(name));
        EXPECT_FALSE(PersistentData::Delete(name));
        // One refusal each from write, read, exists and delete.
        EXPECT_EQ(log.Count(LogLevel::Error, "refused"), 4);
    }
    // The explicit length carries the zero byte; from a plain literal the view would end at "a", a
    // valid name.
    EXPECT_FALSE(PersistentData::IsValidName(std::string_view("a\0b", 3)));
    EXPECT_EQ(folder.Get("outside.json"), "keep");
    for (const char* good :
         {"settings_main.json", "preferences.json", "a.b.c", ".hidden", "Zo\xC3\xAB.txt"}) {
        EXPECT_TRUE(PersistentData::IsValidName(good)) << good;
    }
}

TEST_F(PersistentDataTest, ListByExtensionGivesSortedRegularFilesOnly) {
    // Just the last extension counts and case matters: "d.json.tmp" is a tmp file, "e.JSON" does
    // not match, and "json" has no extension. Creating b before a shows that the result is sorted.
    for (const char* name : {"b.json", "a.json", "c.txt", "d.json.tmp", "e.JSON", "json"}) {
        ASSERT_TRUE(PersistentData::WriteAllText(name, "x"));
    }
    std::filesystem::create_directory(PersistentData::Folder() / "f.json");
    const std::vector<std::string> expected = {"a.json", "b.json"};
    EXPECT_EQ(PersistentData::ListByExtension("json"), expected);
    EXPECT_EQ(PersistentData::ListByExtension(".json"), expected);
    EXPECT_EQ(PersistentData::ListByExtension("tmp"), std::vector<std::string>{"d.json.tmp"});
    EXPECT_TRUE(PersistentData::ListByExtension("png").empty());
}

// Sets or clears an environment variable for the life of the guard.
class EnvGuard {
public:
    // The old value is copied first, since setenv may invalidate the pointer getenv returned. A
    // null value removes the variable, while an empty string sets it to empty.
    EnvGuard(const char* name, const char* value) : name(name) {
        if (const char* old = std::getenv(name)) previous = old;
        if (value) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~EnvGuard() {
        if (previous) {
            ::setenv(name, previous->c_str(), 1);
        } else {
            ::unsetenv(name);
        }
    }
    // A copy would restore the variable a second time.
    EnvGuard(const EnvGuard&) = delete;
    EnvGuard& operator=(const EnvGuard&) = delete;

private:
    // Not copied, so the name must outlive the guard; string literals do.
    const char* name;
    // Empty when the variable was not set, which differs from being set to an empty string.
    std::optional<std::string> previous;
};

TEST(PersistentDataFolder, TheDefaultComesFromTheEnvironmentInOrder) {
    struct Case {
        const char* dataDir;
        const char* xdg;
        const char* home;
        const char* expected;
    };
    // An empty variable counts as unset. MORVENT_DATA_DIR is used as it is, while the XDG and home
    // paths get a morvent subfolder.
    const Case cases[] = {
        {"/data/dir", "/xdg", "/home/u", "/data/dir"},
        {"", "/xdg", "/home/u", "/xdg/morvent"},
        {nullptr, "/xdg", "/home/u", "/xdg/morvent"},
        {nullptr, "relative/xdg", "/home/u", "/home/u/.local/share/morvent"},  // XDG paths must be absolute
        {nullptr, "", "/home/u", "/home/u/.local/share/morvent"},
        {nullptr, nullptr, nullptr, "morvent-data"},
    };
    for (const Case& c : cases) {
        EnvGuard dataDir("MORVENT_DATA_DIR", c.dataDir);
        EnvGuard xdg("XDG_DATA_HOME", c.xdg);
        EnvGuard home("HOME", c.home);
        // Folder would also create the path, so these sample paths are just computed. The table
        // needs the platform callback to be unset, because it ranks before XDG.
        EXPECT_EQ(PersistentData::DefaultFolder(), std::filesystem::path(c.expected));
    }

    TempFolder folder;
    EnvGuard dataDir("MORVENT_DATA_DIR", (folder.Path() / "env").c_str());
    EXPECT_EQ(PersistentData::Folder(), folder.Path() / "env");
    PersistentData::SetFolder(folder.Path() / "flag");
    EXPECT_EQ(PersistentData::Folder(), folder.Path() / "flag");  // --data-dir wins over the environment
    // Clearing the override brings the environment's folder back, so the override's value is not
    // kept.
    PersistentData::SetFolder({});
    EXPECT_EQ(PersistentData::Folder(), folder.Path() / "env");
}

TEST(PersistentDataFolder, ThePlatformsFolderComesAfterTheOverridesAndIsAskedOnce) {
    TempFolder folder;
    int asked = 0;
    // The callback refers to locals of this test, so it must be replaced before the test ends.
    PersistentData::SetPlatformFolder([&] {
        ++asked;
        return folder.Path() / "platform";
    });
    {
        // The inner scope restores the variable before the next part removes it.
        EnvGuard dataDir("MORVENT_DATA_DIR", (folder.Path() / "env").c_str());
        EXPECT_EQ(PersistentData::Folder(), folder.Path() / "env");
        EXPECT_EQ(asked, 0) << "the environment's folder needs no answer from the platform";
        PersistentData::SetFolder(folder.Path() / "flag");
        EXPECT_EQ(PersistentData::Folder(), folder.Path() / "flag");
        PersistentData::SetFolder({});
    }
    EnvGuard noDataDir("MORVENT_DATA_DIR", nullptr);
    EnvGuard xdg("XDG_DATA_HOME", "/xdg");
    EXPECT_EQ(PersistentData::Folder(), folder.Path() / "platform");
    EXPECT_EQ(PersistentData::DefaultFolder(), folder.Path() / "platform");
    // Two lookups but one call: the first answer is remembered.
    EXPECT_EQ(asked, 1);

    // A platform without an answer leaves the environment's folders.
    PersistentData::SetPlatformFolder([] { return std::filesystem::path(); });
    // Installing a new callback drops the remembered answer; otherwise the old platform folder
    // would still be returned.
    EXPECT_EQ(PersistentData::DefaultFolder(), std::filesystem::path("/xdg/morvent"));
    // Removes the callback, which also leaves none behind for other tests.
    PersistentData::SetPlatformFolder({});
    EXPECT_EQ(PersistentData::DefaultFolder(), std::filesystem::path("/xdg/morvent"));
}

}  // namespace
}  // namespace Engine
