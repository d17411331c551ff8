// The framework's settings preset: what each setter does to the platform for each option index, loading
// the file (eighteen settings applied, the two fields of view not), and setters with no render pipeline.

#include "Vexhold/Scripts/Settings/DefaultSettingsPreset.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Vexhold/Scripts/Settings/SaveSystem.h"
#include "Vexhold/Scripts/VexholdUtility.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Screen.h"
#include "engine/resources/Resources.h"
#include "engine/storage/Fields.h"
#include "tests/game/Vexhold/Scripts/Settings/SettingsFixture.h"

using Engine::QualitySettings;
using Engine::Screen;
using Quenra::Vexhold::SetterCall;
using Quenra::Vexhold::SettingValue;
using Quenra::Vexhold::VexholdUtility;
using Quenra::Vexhold::Examples::DefaultSettingsPreset;

namespace {

// Runs a table of setter names and values through CallSetter and checks the platform after each
// row, then calls setters, Load and Save directly for the cases that need their own scene, display
// or file. The platform state is static: it carries over from one call to the next inside a test,
// and the fixture resets it between tests. The preset needs no manager or scene object, so most
// tests work on the bare member. Where a value could come from several places, the tests give each
// source a different number.
struct SetterCase {
    const char* setter;
    SettingValue value;
    std::function<void()> check;
};

// Main and additional lights must agree, so one switch and one size are checked against both.
void Shadows(bool on, int pixels) {
    EXPECT_EQ(QualitySettings::MainLightShadows(), on);
    EXPECT_EQ(QualitySettings::AdditionalLightShadows(), on);
    EXPECT_EQ(QualitySettings::MainLightShadowResolution(), pixels);
    EXPECT_EQ(QualitySettings::AdditionalLightShadowResolution(), pixels);
}

}  // namespace

class DefaultSettingsPresetTest : public SettingsTest {
protected:
    // GoogleTest builds a new fixture object for each test, so the record starts with the
    // new-record values every time.
    DefaultSettingsPreset preset;
};

TEST_F(DefaultSettingsPresetTest, EachSetterAppliesItsOptionIndexToThePlatform) {
    // The literal decides the kind held by SettingValue: 50.0f is a float and 0 an int, and a
    // setter accepts only its own kind. The rows share one platform state and run in order. The
    // 256 expected for shadow indexes 5 and -1 is also the size that index 4 has just set, so keep
    // those rows after it. For 1.0e30f, far beyond the int range, only a large positive limit is
    // required, not an exact number.
    const std::vector<SetterCase> cases = {
        {"SetDisplayMode", 0,
         [] { EXPECT_EQ(Screen::GetFullScreenMode(), Engine::FullScreenMode::ExclusiveFullScreen); }},
        {"SetDisplayMode", 3,
         [] { EXPECT_EQ(Screen::GetFullScreenMode(), Engine::FullScreenMode::Windowed); }},
        {"SetFrameLimit", 59.9f, [] { EXPECT_EQ(Engine::Time::TargetFrameRate(), 59); }},
        {"SetFrameLimit", 1.0e30f, [] { EXPECT_GT(Engine::Time::TargetFrameRate(), 1000000); }},
        {"SetVerticalSync", 0, [] { EXPECT_EQ(Screen::VSyncCount(), 2); }},
        {"SetVerticalSync", 1, [] { EXPECT_EQ(Screen::VSyncCount(), 1); }},
        {"SetVerticalSync", 2, [] { EXPECT_EQ(Screen::VSyncCount(), 0); }},
        {"SetVerticalSync", 7, [] { EXPECT_EQ(Screen::VSyncCount(), 0); }},
        {"SetRenderScale", 50.0f, [] { EXPECT_FLOAT_EQ(QualitySettings::RenderScale(), 0.5f); }},
        {"SetMSAA", 0, [] { EXPECT_EQ(QualitySettings::MsaaSampleCount(), 8); }},
        {"SetMSAA", 2, [] { EXPECT_EQ(QualitySettings::MsaaSampleCount(), 2); }},
        {"SetMSAA", 8, [] { EXPECT_EQ(QualitySettings::MsaaSampleCount(), 1) << "no multisampling"; }},
        {"SetTextureQuality", 2, [] { EXPECT_EQ(QualitySettings::TextureMipmapLimit(), 2); }},
        {"SetTextureFiltering", 0,
         [] { EXPECT_EQ(QualitySettings::Anisotropic(), Engine::AnisotropicFiltering::ForceEnabled); }},
        {"SetTextureFiltering", 1,
         [] { EXPECT_EQ(QualitySettings::Anisotropic(), Engine::AnisotropicFiltering::PerTexture); }},
        {"SetTextureFiltering", 9,
         [] { EXPECT_EQ(QualitySettings::Anisotropic(), Engine::AnisotropicFiltering::Disabled); }},
        {"SetShadowResolution", 0, [] { Shadows(true, 4096); }},
        {"SetShadowResolution", 4, [] { Shadows(true, 256); }},
        {"SetShadowResolution", 5, [] { Shadows(false, 256); }},
        {"SetShadowResolution", -1, [] { Shadows(false, 256); }},
        {"SetShadowDistance", 1, [] { EXPECT_FLOAT_EQ(QualitySettings::ShadowDistance(), 150.0f); }},
        {"SetShadowDistance", 4, [] { EXPECT_FLOAT_EQ(QualitySettings::ShadowDistance(), 30.0f); }},
        {"SetShadowDistance", 5, [] { EXPECT_FLOAT_EQ(QualitySettings::ShadowDistance(), 0.0f); }},
        {"SetShadowCascade", 0, [] { EXPECT_EQ(QualitySettings::ShadowCascadeCount(), 4); }},
        {"SetShadowCascade", 3, [] { EXPECT_EQ(QualitySettings::ShadowCascadeCount(), 1); }},
        {"SetSoftShadow", 1, [] { EXPECT_FALSE(QualitySettings::SoftShadows()); }},
        {"SetHDR", 1, [] { EXPECT_FALSE(QualitySettings::Hdr()); }},
        {"SetGradingMode", 0,
         [] {
             // One option index sets two values together: 0 gives high dynamic range with a table
             // size of 65, 1 gives low dynamic range with 16.
             EXPECT_EQ(QualitySettings::GradingMode(), Engine::ColorGradingMode::HighDynamicRange);
             EXPECT_EQ(QualitySettings::GradingLutSize(), 65);
         }},
        {"SetGradingMode", 1,
         [] {
             EXPECT_EQ(QualitySettings::GradingMode(), Engine::ColorGradingMode::LowDynamicRange);
             EXPECT_EQ(QualitySettings::GradingLutSize(), 16);
         }},
        {"SetSensitivityMultiplier", 50.0f,
         [] { EXPECT_FLOAT_EQ(VexholdUtility::SensitivityMultiplier(), 0.5f); }},
        {"SetXSensitivityMultiplier", 200.0f,
         [] { EXPECT_FLOAT_EQ(VexholdUtility::XSensitivityMultiplier(), 2.0f); }},
        {"SetYSensitivityMultiplier", 100.0f,
         [] { EXPECT_FLOAT_EQ(VexholdUtility::YSensitivityMultiplier(), 1.0f); }},
        {"SetFieldOfView", 75.0f, [] { EXPECT_FLOAT_EQ(VexholdUtility::FieldOfView(), 75.0f); }},
        {"SetWeaponFieldOfView", 40.0f, [] { EXPECT_FLOAT_EQ(VexholdUtility::WeaponFieldOfView(), 40.0f); }},
    };
    for (const SetterCase& c : cases) {
        SCOPED_TRACE(std::string(c.setter) + " " + Quenra::Vexhold::SettingValueKindName(c.value));
        // An assertion, not an expectation: if the setter was not applied, the check would read
        // the state left by an earlier row.
        ASSERT_EQ(preset.CallSetter(c.setter, c.value), SetterCall::Applied);
        c.check();
    }
}

TEST_F(DefaultSettingsPresetTest, SettersStoreTheirValueInTheRecord) {
    // The record keeps the value as it was passed, not what the platform made of it: 3 stays an
    // option index and not a sample count, and 59.9 stays unrounded although the platform limit
    // becomes 59.
    preset.SetMSAA(3);
    preset.SetFrameLimit(59.9f);
    preset.SetWeaponFieldOfView(45.0f);
    EXPECT_EQ(preset.data.msaa, 3);
    EXPECT_FLOAT_EQ(preset.data.frameLimit, 59.9f);
    EXPECT_FLOAT_EQ(preset.data.weaponFieldOfView, 45.0f);
}

TEST_F(DefaultSettingsPresetTest, PostProcessingSwitchesEveryActiveVolumeAndWeightsTheLastGlobalOne) {
    auto* local = Engine::SceneObject::Create("Local")->AddComponent<Engine::PostProcessVolume>();
    local->SetGlobal(false);
    // None of the global weights expected below is 0.8, so any write to the local volume's weight
    // would show.
    local->SetWeight(0.8f);
    auto* global = Engine::SceneObject::Create("Global")->AddComponent<Engine::PostProcessVolume>();
    Engine::SceneObject* hidden = Engine::SceneObject::Create("Hidden");
    auto* inactive = hidden->AddComponent<Engine::PostProcessVolume>();
    // Deactivating the object leaves the component's own enabled flag at true, and that flag is
    // what is checked after the switch-off.
    hidden->SetActive(false);

    // Index 5 is the off position: it disables the volumes it meets and sets the global weight to
    // 0.
    preset.SetPostProcssing(5);
    EXPECT_FALSE(local->IsEnabled());
    EXPECT_FALSE(global->IsEnabled());
    EXPECT_TRUE(inactive->IsEnabled()) << "volumes on inactive objects are not met";
    EXPECT_FLOAT_EQ(global->Weight(), 0.0f);
    EXPECT_FLOAT_EQ(local->Weight(), 0.8f) << "local volumes only get their switch";

    // The order matters. The first entry has to switch the volumes back on after index 5. Index 9,
    // outside the known options, gives full weight like index 0; because 4 comes just before it, a
    // call that did nothing would leave 0.1 and fail.
    const std::vector<std::pair<int, float>> weights = {{3, 0.3f}, {0, 1.0f}, {4, 0.1f}, {9, 1.0f}};
    for (const auto& [index, weight] : weights) {
        preset.SetPostProcssing(index);
        EXPECT_TRUE(local->IsEnabled());
        EXPECT_TRUE(global->IsEnabled());
        EXPECT_FLOAT_EQ(global->Weight(), weight) << "index " << index;
    }
}

TEST_F(DefaultSettingsPresetTest, DisplayResolutionTakesAnEntryOfTheFilteredListAndKeepsTheMode) {
    Screen::SetResolutions({{1280, 720, {60, 1}}, {1920, 1080, {60, 1}}, {2560, 1440, {60, 1}}});
    // Set before the resolution changes, so the setter has to carry the current mode over.
    Screen::SetFullScreenMode(Engine::FullScreenMode::Windowed);
    preset.SetDisplayResolution(1);  // largest first: 2560, 1920, 1280
    EXPECT_EQ(Screen::Width(), 1920);
    EXPECT_EQ(Screen::Height(), 1080);
    EXPECT_EQ(Screen::GetFullScreenMode(), Engine::FullScreenMode::Windowed);

    // The list has three entries, so 3 is the first index past its end. The screen keeps 1920, one
    // error is logged, and the record still takes the 3.
    preset.SetDisplayResolution(3);
    EXPECT_EQ(Screen::Width(), 1920) << "an index past the list changes nothing";
    EXPECT_EQ(preset.data.displayResolution, 3);
    EXPECT_EQ(log->Count(Engine::LogLevel::Error, "display resolution 3"), 1);
}

TEST_F(DefaultSettingsPresetTest, WithoutPipelineSettingsTheValuesAreOnlyStoredAndTheRestStillApply) {
    Engine::QualityLevel level;
    level.name = "NoPipeline";
    // Replaces the whole list with one level that has no pipeline settings and selects it by index
    // 0. The fixture restores the default levels afterwards.
    QualitySettings::SetLevels({level}, 0);
    // MSAA and shadow distance belong to the pipeline settings and have nowhere to go here; the
    // texture limit belongs to the level itself.
    preset.SetMSAA(1);
    preset.SetShadowDistance(2);
    preset.SetTextureQuality(1);
    EXPECT_EQ(preset.data.msaa, 1);
    EXPECT_EQ(preset.data.shadowDistance, 2);
    // Still null after the setters ran, so they do not create pipeline settings on demand.
    EXPECT_EQ(QualitySettings::Pipeline(), nullptr);
    EXPECT_EQ(DefaultSettingsPreset::GetRenderPipelineSettings(), nullptr);
    EXPECT_EQ(QualitySettings::TextureMipmapLimit(), 1) << "the level's own values still apply";
}

TEST_F(DefaultSettingsPresetTest, LoadingWithoutAFileAppliesTheNewRecord) {
    // Differs from the record's default of 60, so a load that applied the field of view would be
    // noticed.
    VexholdUtility::SetFieldOfView(70.0f);
    // With no file the defaults still pass through the setters: index 0 for vertical sync becomes
    // a count of 2, and a sensitivity of 100 becomes a multiplier of 1.0.
    preset.Load();
    EXPECT_EQ(Engine::Time::TargetFrameRate(), 240);
    EXPECT_EQ(Screen::VSyncCount(), 2);
    EXPECT_EQ(QualitySettings::MsaaSampleCount(), 1) << "the new record's 8 means no multisampling";
    EXPECT_EQ(QualitySettings::MainLightShadowResolution(), 4096);
    EXPECT_FLOAT_EQ(VexholdUtility::SensitivityMultiplier(), 1.0f);
    EXPECT_FLOAT_EQ(VexholdUtility::FieldOfView(), 70.0f) << "fields of view are not applied";
    EXPECT_FALSE(HasSettingsFile()) << "loading writes nothing";
}

TEST_F(DefaultSettingsPresetTest, LoadingAppliesEighteenSettingsButNotTheTwoFieldsOfView) {
    // The values go through the same conversions as direct setter calls: msaa index 1 becomes 4
    // samples, shadow index 5 switches shadows off, and 250 becomes a multiplier of 2.5.
    WriteSettings(R"({"frameLimit": 59.9, "msaa": 1, "shadowResolution": 5, "ySensitivity": 250,
                     "fieldOfView": 90, "weaponFieldOfView": 30})");
    // Assigned to the field and not through the setter, so the platform does not see it. That
    // keeps three sources apart: 65 in the preset, 90 in the file and 60 on the platform.
    preset.data.fieldOfView = 65.0f;
    preset.Load();
    EXPECT_EQ(Engine::Time::TargetFrameRate(), 59);
    EXPECT_EQ(QualitySettings::MsaaSampleCount(), 4);
    EXPECT_FALSE(QualitySettings::MainLightShadows());
    EXPECT_FLOAT_EQ(VexholdUtility::YSensitivityMultiplier(), 2.5f);
    // 60 and 50 are what the fixture's reset left on the platform; neither the file's 90 and 30
    // nor the preset's 65 arrived there.
    EXPECT_FLOAT_EQ(VexholdUtility::FieldOfView(), 60.0f);
    EXPECT_FLOAT_EQ(VexholdUtility::WeaponFieldOfView(), 50.0f);
    EXPECT_EQ(preset.data.msaa, 1);
    EXPECT_FLOAT_EQ(preset.data.fieldOfView, 65.0f) << "the preset keeps its own field of view";
    EXPECT_FLOAT_EQ(preset.data.weaponFieldOfView, 50.0f);

    // Save writes the preset's whole record, so fields that Load skipped go out with the preset's
    // own values.
    preset.Save();
    // Read back through the file, because comparing with preset.data would not show what was
    // written.
    const auto saved =
        Quenra::Vexhold::SaveSystem::Load<DefaultSettingsPreset::DefaultSettingsPresetData>("Settings");
    ASSERT_TRUE(saved.has_value());
    EXPECT_FLOAT_EQ(saved->fieldOfView, 65.0f) << "the next save writes the preset's value over the 90";
    EXPECT_FLOAT_EQ(saved->frameLimit, 59.9f);
}

TEST_F(DefaultSettingsPresetTest, TheAuthoredPresetNamesOnlyItsOwnSettersInItsOptions) {
    auto authored = Engine::Resources::Load<DefaultSettingsPreset>("Presets/Settings/Default");
    ASSERT_NE(authored, nullptr);
    // The authored data must serialize to the same text as a new record, so a changed default has
    // to be changed in the record, in the authored preset and in this constant.
    EXPECT_EQ(Engine::ToJsonText(authored->data, Engine::JsonStyle::Pretty), kNewSettingsFile);
    int options = 0;
    for (const Quenra::Vexhold::SettingSection& section : authored->sections) {
        for (const Quenra::Vexhold::SettingOption& option : section.options) {
            // SetterKind gives null for a name that is not a setter, so a misspelled functionName
            // in the authored options fails here, with the name printed.
            EXPECT_NE(authored->SetterKind(option.functionName), nullptr) << option.functionName;
            ++options;
        }
    }
    // Without this count the loops would pass on a preset with no sections. The number equals the
    // twenty keys of the record.
    EXPECT_EQ(options, 20);
}
