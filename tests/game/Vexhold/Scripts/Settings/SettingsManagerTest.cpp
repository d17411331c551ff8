// The settings manager in a scene: when it reads and writes the file, how its frame limit replaces the
// start-up target, and what happens without a preset or before its first frame.

#include "Vexhold/Scripts/Settings/SettingsManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Vexhold/Scripts/Settings/DefaultSettingsPreset.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Screen.h"
#include "tests/game/Vexhold/Scripts/Settings/SettingsFixture.h"

using Quenra::Vexhold::SettingsManager;
using Quenra::Vexhold::SettingsPreset;
using Quenra::Vexhold::Examples::DefaultSettingsPreset;

namespace {

// Records the moments the manager forwards.
class RecordingPreset : public SettingsPreset {
public:
    // Gains one entry per forwarded call, in call order, so a single vector comparison checks the
    // order and also that nothing extra was called.
    std::vector<std::string> calls;
    void OnCreate() override { calls.push_back("OnCreate"); }
    void OnStart() override { calls.push_back("OnStart"); }
    void OnUpdate() override { calls.push_back("OnUpdate"); }
    void OnQuit() override { calls.push_back("OnQuit"); }
    void Save() override { calls.push_back("Save"); }
    void Load() override { calls.push_back("Load"); }
};

}  // namespace

class SettingsManagerTest : public SettingsTest {};

TEST_F(SettingsManagerTest, ForwardsTheScenesMomentsToItsPresetInOrder) {
    auto preset = std::make_shared<RecordingPreset>();
    SettingsManager* manager = CreateManager(preset);
    // Checked before a frame has run: creating the manager forwards OnCreate at once, while
    // OnStart and Load wait for the first frame.
    EXPECT_EQ(preset->calls, (std::vector<std::string>{"OnCreate"}));
    Frames(2);
    // The first frame gives OnStart, Load and OnUpdate, the second adds just another OnUpdate.
    // Load comes after OnStart and before the first update, so updates already see the stored
    // values.
    EXPECT_EQ(preset->calls,
              (std::vector<std::string>{"OnCreate", "OnStart", "Load", "OnUpdate", "OnUpdate"}));
    preset->calls.clear();
    manager->SetEnabled(false);
    EXPECT_EQ(preset->calls, (std::vector<std::string>{"Save"}));
    // The manager has to be enabled again before the quit, because its disabling during the
    // tear-down accounts for one of the three saves expected below.
    manager->SetEnabled(true);
    preset->calls.clear();
    world->Quit();
    EXPECT_EQ(preset->calls, (std::vector<std::string>{"OnQuit", "Save", "Save", "Save"}))
        << "the quit save, then the disable and destruction saves as the scene is torn down";
}

TEST_F(SettingsManagerTest, AFirstRunWritesANewFileAtTheFirstSaveWithMultisamplingOff) {
    SettingsManager* manager = CreateManager(std::make_shared<DefaultSettingsPreset>());
    Frames(1);
    // Loading without a file must not create one; the file first appears with the save that
    // disabling triggers.
    EXPECT_FALSE(HasSettingsFile());
    EXPECT_EQ(Engine::QualitySettings::MsaaSampleCount(), 1);
    manager->SetEnabled(false);
    EXPECT_EQ(SettingsText(), kNewSettingsFile);
}

TEST_F(SettingsManagerTest, TheFrameLimitReplacesTheStartUpTargetBeforeTheManagersFirstFrame) {
    Engine::Time::SetTargetFrameRate(120);
    // This test stores no settings of its own, so the 240 expected after the frame is the preset's
    // own limit.
    CreateManager(std::make_shared<DefaultSettingsPreset>());
    EXPECT_EQ(Engine::Time::TargetFrameRate(), 120) << "not yet: the file is read before the first frame";
    Frames(1);
    EXPECT_EQ(Engine::Time::TargetFrameRate(), 240);
}

TEST_F(SettingsManagerTest, DestroyingTheManagersObjectWritesTheFileTwiceWithTheSameContent) {
    // Keeps the file's text after every save.
    struct SavingPreset : DefaultSettingsPreset {
        // Has to be set before the first save: calling an empty std::function throws
        // std::bad_function_call.
        std::function<void()> afterSave;
        void Save() override {
            // The base class writes the file first, so the callback reads the text of this save
            // and not of the one before.
            DefaultSettingsPreset::Save();
            afterSave();
        }
    };
    auto preset = std::make_shared<SavingPreset>();
    std::vector<std::string> written;
    // Captures the vector by reference, so no save may come after the test body ends. The
    // manager's object is destroyed inside the test, which keeps to that.
    preset->afterSave = [&] { written.push_back(SettingsText()); };
    SettingsManager* manager = CreateManager(preset);
    Frames(1);
    preset->SetFrameLimit(144.0f);
    Engine::Destroy(manager->Owner());
    Frames(1);
    ASSERT_EQ(written.size(), 2u) << "the disable call, then the destruction call";
    EXPECT_EQ(written[0], written[1]);
    EXPECT_NE(written[0].find("\"frameLimit\": 144"), std::string::npos);
}

TEST_F(SettingsManagerTest, AManagerGoneBeforeItsFirstFrameNeverWritesOverTheStoredSettings) {
    WriteSettings(R"({"frameLimit": 30})");
    SettingsManager* manager = CreateManager(std::make_shared<DefaultSettingsPreset>());
    // Load belongs to the first frame, so the preset still holds its own values here and not the
    // stored 30. A save on the way out would replace the player's file with them.
    Engine::Destroy(manager->Owner());
    Frames(1);
    EXPECT_EQ(SettingsText(), R"({"frameLimit": 30})");
}

TEST_F(SettingsManagerTest, WithoutAPresetNothingIsReadOrWritten) {
    WriteSettings(R"({"frameLimit": 30})");
    // A start-up target that differs from the stored 30, so an unchanged 120 shows that the file
    // was not applied.
    Engine::Time::SetTargetFrameRate(120);
    SettingsManager* manager = CreateManager(nullptr);
    Frames(2);
    EXPECT_EQ(Engine::Time::TargetFrameRate(), 120);
    EXPECT_EQ(manager->GetSection("Display"), nullptr);
    world->Quit();
    EXPECT_EQ(SettingsText(), R"({"frameLimit": 30})");
}

TEST_F(SettingsManagerTest, SectionsAreFoundByExactName) {
    auto preset = std::make_shared<DefaultSettingsPreset>();
    preset->sections = {Quenra::Vexhold::SettingSection("Display"),
                        Quenra::Vexhold::SettingSection("Display")};
    // Gives the second section an option, so the two differ in content though not in name. The
    // address comparison below expects the first match, and the element in the preset's own list
    // rather than a copy.
    preset->sections[1].options.emplace_back();
    SettingsManager* manager = CreateManager(preset);
    EXPECT_EQ(manager->GetSection("Display"), &preset->sections[0]);
    EXPECT_EQ(manager->GetSection("display"), nullptr);
}
