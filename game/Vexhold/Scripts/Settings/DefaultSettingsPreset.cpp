/*
 * Keeps twenty option values and pushes them to the screen, the frame timing, the render pipeline,
 * the post-processing volumes and VexholdUtility. A setter records the raw option in data and
 * derives from it what the engine receives, so Save writes option indexes and percents, not
 * converted numbers. Load runs a record from disk through the same setters, which also refills
 * data. CallSetter reaches a setter through a static name table, for callers that hold only a
 * string and a value.
 */
#include "Vexhold/Scripts/Settings/DefaultSettingsPreset.h"

#include <array>
#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "Vexhold/Scripts/Settings/SaveSystem.h"
#include "Vexhold/Scripts/VexholdUtility.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/Screen.h"
#include "engine/resources/AssetRegistration.h"

ENGINE_JSON_ASSET_BASES(Quenra::Vexhold::Examples::DefaultSettingsPreset, Quenra::Vexhold::SettingsPreset)

namespace Quenra::Vexhold::Examples {

namespace {

using Preset = DefaultSettingsPreset;

// The setters an applier may reach by name: each takes either an int or a float.
struct SetterEntry {
    // Matched character for character, so callers must use the table's exact spelling and case.
    std::string_view name;
    // One of the two pointers is set and the other is null. CallSetter and SetterKind test only
    // this one and take null to mean a float setter, so a row with neither would end in a call
    // through null.
    void (Preset::*intSetter)(int);
    void (Preset::*floatSetter)(float);
};

// The size must equal the number of rows. A spare slot would still compile, as an entry with an
// empty name and two null pointers, and FindSetter would return it for an empty name.
constexpr std::array<SetterEntry, 20> kSetters = {{
    {"SetDisplayMode", &Preset::SetDisplayMode, nullptr},
    {"SetDisplayResolution", &Preset::SetDisplayResolution, nullptr},
    {"SetFrameLimit", nullptr, &Preset::SetFrameLimit},
    {"SetVerticalSync", &Preset::SetVerticalSync, nullptr},
    {"SetRenderScale", nullptr, &Preset::SetRenderScale},
    {"SetMSAA", &Preset::SetMSAA, nullptr},
    {"SetTextureQuality", &Preset::SetTextureQuality, nullptr},
    {"SetTextureFiltering", &Preset::SetTextureFiltering, nullptr},
    {"SetShadowResolution", &Preset::SetShadowResolution, nullptr},
    {"SetShadowDistance", &Preset::SetShadowDistance, nullptr},
    {"SetShadowCascade", &Preset::SetShadowCascade, nullptr},
    {"SetSoftShadow", &Preset::SetSoftShadow, nullptr},
    {"SetHDR", &Preset::SetHDR, nullptr},
    {"SetGradingMode", &Preset::SetGradingMode, nullptr},
    {"SetPostProcssing", &Preset::SetPostProcssing, nullptr},
    {"SetSensitivityMultiplier", nullptr, &Preset::SetSensitivityMultiplier},
    {"SetXSensitivityMultiplier", nullptr, &Preset::SetXSensitivityMultiplier},
    {"SetYSensitivityMultiplier", nullptr, &Preset::SetYSensitivityMultiplier},
    {"SetFieldOfView", nullptr, &Preset::SetFieldOfView},
    {"SetWeaponFieldOfView", nullptr, &Preset::SetWeaponFieldOfView},
}};

// Scans the table in order. The result points into static storage, so it stays valid for the whole
// run; it is null for an unknown name.
const SetterEntry* FindSetter(std::string_view name) {
    for (const SetterEntry& entry : kSetters) {
        if (entry.name == name) return &entry;
    }
    return nullptr;
}

// Entry `index` of `table`, or `fallback` outside it.
template <class T, std::size_t N>
T Pick(const std::array<T, N>& table, int index, T fallback) {
    // The lower bound is tested before the cast because -1 as std::size_t would be a huge index. T
    // is deduced from both table and fallback, so a float table needs 0.0f rather than 0. With
    // kMsaaSamples and fallback 0, index 1 gives 4, and index 8, the value in a new record, gives
    // 0.
    return index >= 0 && index < static_cast<int>(N) ? table[static_cast<std::size_t>(index)] : fallback;
}

constexpr std::array<int, 4> kMsaaSamples = {8, 4, 2, 1};
constexpr std::array<int, 5> kShadowResolutions = {4096, 2048, 1024, 512, 256};            // pixels
constexpr std::array<float, 5> kShadowDistances = {200.0f, 150.0f, 100.0f, 50.0f, 30.0f};  // scene units
constexpr std::array<int, 4> kShadowCascades = {4, 3, 2, 1};
constexpr std::array<float, 5> kPostProcessingWeights = {1.0f, 0.7f, 0.5f, 0.3f, 0.1f};
// The first index past the weights table. SetPostProcssing tests it before the lookup, so a sixth
// weight would never be reached unless this number moves too.
constexpr int kPostProcessingOff = 5;

}  // namespace

void DefaultSettingsPreset::Save() {
    SaveSystem::Save(data, JsonFileName);
}

void DefaultSettingsPreset::Load() {
    // The fallback record is applied like one from disk, so without a file the values in data,
    // fields of view aside, are replaced by the defaults, such as a frame limit of 240.
    const DefaultSettingsPresetData record =
        SaveSystem::Load<DefaultSettingsPresetData>(JsonFileName).value_or(DefaultSettingsPresetData{});
    // The mode goes first because SetDisplayResolution reads the full-screen mode back from Screen
    // and passes it on with the size. In the reverse order the size would be requested with the
    // previous mode.
    SetDisplayMode(record.displayMode);
    SetDisplayResolution(record.displayResolution);
    SetFrameLimit(record.frameLimit);
    SetVerticalSync(record.verticalSync);
    SetRenderScale(record.renderScale);
    SetMSAA(record.msaa);
    SetTextureQuality(record.textureQuality);
    SetTextureFiltering(record.textureFiltering);
    SetShadowResolution(record.shadowResolution);
    SetShadowDistance(record.shadowDistance);
    SetShadowCascade(record.shadowCascade);
    SetSoftShadow(record.softShadows);
    SetHDR(record.hdr);
    SetGradingMode(record.colorGrading);
    SetPostProcssing(record.postProcessing);
    SetSensitivityMultiplier(record.sensitivity);
    SetXSensitivityMultiplier(record.xSensitivity);
    SetYSensitivityMultiplier(record.ySensitivity);
    // The file's two fields of view are left unapplied: data keeps its own.
}

// Kinds are not converted: SetFrameLimit with a value holding int 60 gives WrongKind and changes
// nothing, while float 60 is applied. Applied says that the setter ran; the setter may still turn
// the value down itself, as SetDisplayResolution does with an index outside its list.
SetterCall DefaultSettingsPreset::CallSetter(std::string_view functionName, const SettingValue& value) {
    const SetterEntry* entry = FindSetter(functionName);
    if (!entry) return SetterCall::UnknownName;
    if (entry->intSetter) {
        const int* number = std::get_if<int>(&value);
        if (!number) return SetterCall::WrongKind;
        (this->*(entry->intSetter))(*number);
        return SetterCall::Applied;
    }
    const float* number = std::get_if<float>(&value);
    if (!number) return SetterCall::WrongKind;
    (this->*(entry->floatSetter))(*number);
    return SetterCall::Applied;
}

// Tells which kind CallSetter accepts for this name. The result is a string literal, which the
// caller must not free, or null for an unknown name.
const char* DefaultSettingsPreset::SetterKind(std::string_view functionName) const {
    const SetterEntry* entry = FindSetter(functionName);
    if (!entry) return nullptr;
    return entry->intSetter ? "int" : "float";
}

const Engine::RenderPipelineSettings* DefaultSettingsPreset::GetRenderPipelineSettings() {
    return Engine::QualitySettings::Pipeline();
}

void DefaultSettingsPreset::SetDisplayMode(int value) {
    data.displayMode = value;
    Engine::Screen::SetFullScreenMode(value == 0 ? Engine::FullScreenMode::ExclusiveFullScreen
                                                 : Engine::FullScreenMode::Windowed);
}

void DefaultSettingsPreset::SetDisplayResolution(int value) {
    data.displayResolution = value;
    const std::vector<Engine::Resolution> resolutions = VexholdUtility::GetResolutions();
    // The index is already in data here, so one that this display lacks is still written by the
    // next Save. With an empty list even index 0 is refused.
    if (value < 0 || value >= static_cast<int>(resolutions.size())) {
        Engine::Log::Error("Settings: display resolution " + std::to_string(value) + " is not one of the " +
                           std::to_string(resolutions.size()) +
                           " resolutions of this display; the screen resolution is unchanged.");
        return;
    }
    const Engine::Resolution& resolution = resolutions[static_cast<std::size_t>(value)];
    Engine::Screen::SetResolution(resolution.width, resolution.height, Engine::Screen::GetFullScreenMode());
}

void DefaultSettingsPreset::SetFrameLimit(float value) {
    // Tested before data is touched, so the previous limit survives in data as well as in the
    // engine. Without this test NaN would become the upper bound below, since fmin returns its
    // other argument for NaN.
    if (!std::isfinite(value)) {
        Engine::Log::Error("Settings: a frame limit must be a finite number; the frame limit is unchanged.");
        return;
    }
    data.frameLimit = value;
    // Truncated toward zero, within the range of the target frame rate.
    const float limited = std::fmax(std::fmin(value, 2147483520.0f), -2147483520.0f);
    // 2147483520 is the largest float below 2^31. INT_MAX itself would round up to 2^31 as a
    // float, and casting that to int is undefined. A limit of 59.9 becomes 59 here while data
    // keeps 59.9.
    Engine::Time::SetTargetFrameRate(static_cast<int>(limited));
}

void DefaultSettingsPreset::SetVerticalSync(int value) {
    data.verticalSync = value;
    Engine::Screen::SetVSyncCount(value == 0 ? 2 : (value == 1 ? 1 : 0));
}

void DefaultSettingsPreset::SetRenderScale(float value) {
    data.renderScale = value;
    Engine::QualitySettings::SetRenderScale(value / 100.0f);
}

void DefaultSettingsPreset::SetMSAA(int value) {
    data.msaa = value;
    Engine::QualitySettings::SetMsaaSampleCount(Pick(kMsaaSamples, value, 0));
}

void DefaultSettingsPreset::SetTextureQuality(int value) {
    data.textureQuality = value;
    Engine::QualitySettings::SetTextureMipmapLimit(value);
}

void DefaultSettingsPreset::SetTextureFiltering(int value) {
    data.textureFiltering = value;
    Engine::AnisotropicFiltering mode = Engine::AnisotropicFiltering::Disabled;
    if (value == 0) mode = Engine::AnisotropicFiltering::ForceEnabled;
    if (value == 1) mode = Engine::AnisotropicFiltering::PerTexture;
    Engine::QualitySettings::SetAnisotropic(mode);
}

void DefaultSettingsPreset::SetShadowResolution(int value) {
    data.shadowResolution = value;
    const int pixels = Pick(kShadowResolutions, value, 256);
    // The pixel count cannot tell on from off: option 4 and an index outside the table both give
    // 256, so the range is tested separately.
    const bool on = value >= 0 && value < static_cast<int>(kShadowResolutions.size());
    Engine::QualitySettings::SetMainLightShadowResolution(pixels);
    Engine::QualitySettings::SetAdditionalLightShadowResolution(pixels);
    Engine::QualitySettings::SetMainLightShadows(on);
    Engine::QualitySettings::SetAdditionalLightShadows(on);
}

void DefaultSettingsPreset::SetShadowDistance(int value) {
    data.shadowDistance = value;
    Engine::QualitySettings::SetShadowDistance(Pick(kShadowDistances, value, 0.0f));
}

void DefaultSettingsPreset::SetShadowCascade(int value) {
    data.shadowCascade = value;
    Engine::QualitySettings::SetShadowCascadeCount(Pick(kShadowCascades, value, 0));
}

void DefaultSettingsPreset::SetSoftShadow(int value) {
    data.softShadows = value;
    // Index 0 is the on option, so 1 switches the feature off, the reverse of a bool passed as
    // int. SetHDR follows the same rule.
    Engine::QualitySettings::SetSoftShadows(value == 0);
}

void DefaultSettingsPreset::SetHDR(int value) {
    data.hdr = value;
    Engine::QualitySettings::SetHdr(value == 0);
}

void DefaultSettingsPreset::SetGradingMode(int value) {
    data.colorGrading = value;
    Engine::QualitySettings::SetGradingMode(value == 0 ? Engine::ColorGradingMode::HighDynamicRange
                                                       : Engine::ColorGradingMode::LowDynamicRange);
    // Chosen apart from the mode: 1 and 2 both select low dynamic range but get table sizes 16 and
    // 0.
    Engine::QualitySettings::SetGradingLutSize(value == 0 ? 65 : (value == 1 ? 16 : 0));
}

void DefaultSettingsPreset::SetPostProcssing(int value) {
    data.postProcessing = value;
    const bool off = value == kPostProcessingOff;
    Engine::PostProcessVolume* global = nullptr;
    for (Engine::PostProcessVolume* volume : Engine::PostProcessVolume::ActiveVolumes()) {
        volume->SetEnabled(!off);
        // With several global volumes the last one listed is kept, and it alone receives the
        // weight below. Local volumes are switched on or off but keep their own weight.
        if (volume->IsGlobal()) global = volume;
    }
    if (global) global->SetWeight(off ? 0.0f : Pick(kPostProcessingWeights, value, 1.0f));
}

void DefaultSettingsPreset::SetSensitivityMultiplier(float value) {
    data.sensitivity = value;
    // data keeps the percent and only the factor is passed on: 150 stays 150 in the record and
    // arrives as 1.5. Storing the factor instead would shrink the setting a hundredfold on the
    // next Load. The two axis setters work the same way.
    VexholdUtility::SetSensitivityMultiplier(value / 100.0f);
}

void DefaultSettingsPreset::SetXSensitivityMultiplier(float value) {
    data.xSensitivity = value;
    VexholdUtility::SetXSensitivityMultiplier(value / 100.0f);
}

void DefaultSettingsPreset::SetYSensitivityMultiplier(float value) {
    data.ySensitivity = value;
    VexholdUtility::SetYSensitivityMultiplier(value / 100.0f);
}

// Load does not call this setter or the weapon one, so these values change only through a direct
// call or CallSetter.
void DefaultSettingsPreset::SetFieldOfView(float value) {
    data.fieldOfView = value;
    VexholdUtility::SetFieldOfView(value);
}

void DefaultSettingsPreset::SetWeaponFieldOfView(float value) {
    data.weaponFieldOfView = value;
    VexholdUtility::SetWeaponFieldOfView(value);
}

}  // namespace Quenra::Vexhold::Examples
