// The framework's save files: the exact text of a new settings file, reading files with missing, unknown
// and wrong-kind keys or no JSON at all, the names it refuses, and writes that keep the old file when they
// fail.

#include "Vexhold/Scripts/Settings/SaveSystem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "Vexhold/Scripts/Settings/DefaultSettingsPreset.h"
#include "engine/log/Log.h"
#include "tests/game/Vexhold/Scripts/Settings/SettingsFixture.h"

using Quenra::Vexhold::SaveSystem;
using Data = Quenra::Vexhold::Examples::DefaultSettingsPreset::DefaultSettingsPresetData;

// Calls SaveSystem's static functions against real files in the temporary folder and checks the
// returned record, the files on disk and the log together. Load has two outcomes that must not be
// confused: no value, when there is no file or the name is refused, and a record in which whatever
// could not be read keeps its default. Text that could not be fully read is copied to a numbered
// file beside the original, which stays in place until a save replaces it.
class SaveSystemTest : public SettingsTest {
protected:
    static std::string ReadFile(const std::filesystem::path& path) {
        std::ifstream in(path);
        // A marker instead of an empty string, so a missing file cannot pass for an empty one and
        // a failed comparison names the file.
        if (!in) return "<no file " + path.filename().string() + ">";
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

TEST_F(SaveSystemTest, ANewRecordIsWrittenAsPrettyJsonWithTheTwentyKeysInRecordOrder) {
    ASSERT_TRUE(SaveSystem::Save(Data{}, "Settings"));
    // Compares the whole text, so key order, indentation and number format all count. A new or
    // renamed field needs the constant changed too.
    EXPECT_EQ(SettingsText(), kNewSettingsFile);
    EXPECT_EQ(SaveSystem::SavePath(), folder.string() + "/");
}

TEST_F(SaveSystemTest, LoadingWithoutAFileGivesNothing) {
    EXPECT_FALSE(SaveSystem::Load<Data>("Settings").has_value());
    // A missing file is a normal state, so nothing at all is logged.
    EXPECT_EQ(log->Lines().size(), 0u);
}

TEST_F(SaveSystemTest, MissingKeysKeepDefaultsUnknownKeysAreIgnoredAndAWrongKindKeepsOnlyThatDefault) {
    // Three keys are good, hdr and verticalSync have the wrong kind, and gamma is unknown. Each
    // key is judged on its own, so the bad ones do not cost the good ones their values.
    WriteSettings(R"({"frameLimit": 59.9, "msaa": 2, "hdr": "on", "verticalSync": 1.5, "gamma": 2.2,
                     "fieldOfView": 90})");
    const std::optional<Data> read = SaveSystem::Load<Data>("Settings");
    ASSERT_TRUE(read.has_value());
    EXPECT_FLOAT_EQ(read->frameLimit, 59.9f);
    EXPECT_EQ(read->msaa, 2);
    EXPECT_FLOAT_EQ(read->fieldOfView, 90.0f);
    EXPECT_EQ(read->hdr, 0) << "a text where an int belongs keeps the default";
    EXPECT_EQ(read->verticalSync, 0) << "a fraction where an int belongs keeps the default";
    EXPECT_FLOAT_EQ(read->renderScale, 100.0f) << "missing keys keep the new-record values";
    EXPECT_FLOAT_EQ(read->weaponFieldOfView, 50.0f);
    EXPECT_EQ(log->Count(Engine::LogLevel::Warning, "'hdr'"), 1);
    EXPECT_EQ(log->Count(Engine::LogLevel::Warning, "'verticalSync'"), 1);
    // Matches the warning about any key, so a total of 2 is used up by hdr and verticalSync.
    EXPECT_EQ(log->Count(Engine::LogLevel::Warning, "key '"), 2) << "the unknown key is not reported";
}

TEST_F(SaveSystemTest, AFileWithValuesOfTheWrongKindIsKeptAsideAndItsOtherValuesAreRead) {
    const std::string text = R"({"frameLimit": 59.9, "hdr": "on"})";
    WriteSettings(text);
    const std::optional<Data> read = SaveSystem::Load<Data>("Settings");
    ASSERT_TRUE(read.has_value());
    EXPECT_FLOAT_EQ(read->frameLimit, 59.9f);
    EXPECT_EQ(read->hdr, 0);
    // The copy holds the full original text, including the value that was not usable.
    EXPECT_EQ(ReadFile(folder / "Settings.json.corrupt-1"), text);
    EXPECT_EQ(log->Count(Engine::LogLevel::Warning, "Settings.json.corrupt-1"), 1);
    EXPECT_EQ(SettingsText(), text) << "the file itself changes only at the next save";
}

TEST_F(SaveSystemTest, AFileThatHoldsNoJsonObjectIsKeptAsideOnceBeforeTheNextSaveReplacesIt) {
    // The text breaks off after a key, so it cannot be parsed; Load still returns a record, made
    // of defaults.
    WriteSettings("{\"msaa\": ");
    ASSERT_TRUE(SaveSystem::Load<Data>("Settings").has_value());
    EXPECT_EQ(ReadFile(folder / "Settings.json.corrupt-1"), "{\"msaa\": ");
    EXPECT_EQ(log->Count(Engine::LogLevel::Error, "Settings.json.corrupt-1"), 1);

    // Read again before any save (the settings widgets read the file too): no second copy.
    ASSERT_TRUE(SaveSystem::Load<Data>("Settings").has_value());
    EXPECT_FALSE(std::filesystem::exists(folder / "Settings.json.corrupt-2"));

    // The save overwrites the broken text, and from here on the copy is the only place that still
    // has it.
    ASSERT_TRUE(SaveSystem::Save(Data{}, "Settings"));
    EXPECT_EQ(SettingsText(), kNewSettingsFile);
    EXPECT_EQ(ReadFile(folder / "Settings.json.corrupt-1"), "{\"msaa\": ");

    // Another broken text later goes to the next free name.
    WriteSettings("[1, 2]");
    // Valid JSON, but an array and not an object, so it is treated like broken text. The first
    // copy's name is taken, so this one gets 2 and the first stays as it was.
    ASSERT_TRUE(SaveSystem::Load<Data>("Settings").has_value());
    EXPECT_EQ(ReadFile(folder / "Settings.json.corrupt-2"), "[1, 2]");
    EXPECT_EQ(ReadFile(folder / "Settings.json.corrupt-1"), "{\"msaa\": ");
}

TEST_F(SaveSystemTest, AFileThatHoldsNoJsonObjectReadsAsANewRecordWithAnError) {
    for (const char* text : {"{\"msaa\": ", "[1, 2]", ""}) {
        SCOPED_TRACE(text);
        // Cleared on each pass so that the count of 1 below belongs to this text alone.
        log->Clear();
        WriteSettings(text);
        const std::optional<Data> read = SaveSystem::Load<Data>("Settings");
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(read->msaa, 8);
        EXPECT_FLOAT_EQ(read->frameLimit, 240.0f);
        EXPECT_EQ(log->Count(Engine::LogLevel::Error, "Settings.json"), 1);
    }
    // The two texts before it took the numbers 1 and 2, so a copy of the empty file would have
    // been number 3.
    EXPECT_FALSE(std::filesystem::exists(folder / "Settings.json.corrupt-3")) << "an empty file is not kept";
}

TEST_F(SaveSystemTest, OnlyTheFrameworksOwnPlainNamesAreReadWrittenOrDeleted) {
    // The file really exists, so the refusals for Progress below come from the name and not from a
    // missing file.
    std::ofstream(folder / "Progress.json") << "{}";
    // The name must match exactly: a path, an added extension, a space or a lower-case first
    // letter is enough for a refusal.
    for (const char* name : {"Progress", "../Settings", "Settings.json", "Sett ings", "", "settings"}) {
        SCOPED_TRACE(name);
        log->Clear();
        EXPECT_FALSE(SaveSystem::Save(Data{}, name));
        EXPECT_FALSE(SaveSystem::Load<Data>(name).has_value());
        EXPECT_FALSE(SaveSystem::DeleteSave(name));
        // One error each from Save, Load and DeleteSave.
        EXPECT_EQ(log->Count(Engine::LogLevel::Error, "refused"), 3);
    }
    EXPECT_FALSE(HasSettingsFile());
    EXPECT_TRUE(std::filesystem::exists(folder / "Progress.json"));
}

TEST_F(SaveSystemTest, DeletingAllSavesRemovesTheSettingsFileAndNoOtherJsonFile) {
    std::ofstream(folder / "Progress.json") << "{}";
    ASSERT_TRUE(SaveSystem::Save(Data{}, "Settings"));
    SaveSystem::DeleteAllSaves();
    EXPECT_FALSE(HasSettingsFile());
    EXPECT_TRUE(std::filesystem::exists(folder / "Progress.json"));
    // An accepted name also gives false when there is no file, so the result alone does not tell a
    // refusal from nothing to delete.
    EXPECT_FALSE(SaveSystem::DeleteSave("Settings")) << "nothing left to delete";
}

TEST_F(SaveSystemTest, AFailedWriteLeavesTheOldFileWhole) {
    Data old;
    // 30 here and 144 in the second record show which of the two writes the file holds.
    old.frameLimit = 30.0f;
    ASSERT_TRUE(SaveSystem::Save(old, "Settings"));
    const std::string before = SettingsText();
    // The temporary file of the write cannot be created where a folder of its name stands.
    std::filesystem::create_directory(folder / "Settings.json.tmp");
    Data changed;
    changed.frameLimit = 144.0f;
    EXPECT_FALSE(SaveSystem::Save(changed, "Settings"));
    // The new text goes to the temporary file first, so a failure there happens before the
    // settings file is touched.
    EXPECT_EQ(SettingsText(), before);
    EXPECT_GE(log->Count(Engine::LogLevel::Error, "Settings.json"), 1);
    ASSERT_TRUE(SaveSystem::Load<Data>("Settings").has_value());
    EXPECT_FLOAT_EQ(SaveSystem::Load<Data>("Settings")->frameLimit, 30.0f);
}
