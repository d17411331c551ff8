#pragma once
// Pieces for tests of the settings file: a world whose persistent-data folder is a fresh temporary folder,
// with the headless display, the default quality level and the framework statics restored around each
// test, and a settings manager built inactive so its preset is set before its creation call.

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <unistd.h>

#include "Vexhold/Scripts/Settings/DefaultSettingsPreset.h"
#include "Vexhold/Scripts/Settings/SettingsManager.h"
#include "Vexhold/Scripts/VexholdUtility.h"
#include "engine/core/SceneObject.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Screen.h"
#include "engine/storage/PersistentData.h"
#include "tests/support/WorldFixture.h"

class SettingsTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        static std::atomic<int> counter{0};
        folder = std::filesystem::temp_directory_path() /
                 ("morvent-settings-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(folder);
        Engine::PersistentData::SetFolder(folder);
        ResetPlatform();
    }
    void TearDown() override {
        WorldTest::TearDown();
        ResetPlatform();
        Engine::PersistentData::SetFolder({});
        std::filesystem::remove_all(folder);
    }
    static void ResetPlatform() {
        Engine::Screen::ResetToHeadless();
        Engine::QualitySettings::ResetToDefaults();
        Quenra::Vexhold::VexholdUtility::ResetToDefaults();
    }

    std::filesystem::path SettingsPath() const { return folder / "Settings.json"; }
    bool HasSettingsFile() const { return std::filesystem::exists(SettingsPath()); }
    std::string SettingsText() const {
        std::ifstream in(SettingsPath());
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    void WriteSettings(const std::string& text) const { std::ofstream(SettingsPath()) << text; }

    // A settings manager on its own root object, created (and enabled) with `preset` already set.
    Quenra::Vexhold::SettingsManager* CreateManager(std::shared_ptr<Quenra::Vexhold::SettingsPreset> preset) {
        Engine::SceneObject* object = Engine::SceneObject::Create("Settings");
        object->SetActive(false);
        auto* manager = object->AddComponent<Quenra::Vexhold::SettingsManager>();
        manager->SetPreset(std::move(preset));
        object->SetActive(true);
        return manager;
    }

    std::filesystem::path folder;
};

// The text of a new settings file: the twenty keys in record order with the new-record values.
inline constexpr const char* kNewSettingsFile = R"({
    "displayMode": 0,
    "displayResolution": 0,
    "frameLimit": 240,
    "verticalSync": 0,
    "renderScale": 100,
    "msaa": 8,
    "textureQuality": 0,
    "textureFiltering": 0,
    "shadowResolution": 0,
    "shadowDistance": 0,
    "shadowCascade": 0,
    "softShadows": 0,
    "hdr": 0,
    "colorGrading": 0,
    "postProcessing": 0,
    "sensitivity": 100,
    "xSensitivity": 100,
    "ySensitivity": 100,
    "fieldOfView": 60,
    "weaponFieldOfView": 50
})";
