#pragma once
// The framework's settings preset: twenty graphics and control settings kept in the settings file
// "Settings.json" of the persistent-data folder, each applied to the platform through its setter.
//
// Every integer setting is an option index (0 the first option, as a rule the highest quality); floats are
// slider values in natural units or percent. A setter stores its value in `data` and then applies it:
//
//   SetDisplayMode          0 exclusive full screen, else windowed
//   SetDisplayResolution    entry of VexholdUtility::GetResolutions(), width and height only
//   SetFrameLimit           target frame rate, fraction dropped
//   SetVerticalSync         0 every second blank (2), 1 every blank (1), else off (0)
//   SetRenderScale          percent; the pipeline gets value / 100
//   SetMSAA                 0..3: 8, 4, 2, 1 samples; else 0 (no multisampling)
//   SetTextureQuality       global texture mip limit (0 full, 1 half, ...)
//   SetTextureFiltering     0 anisotropic forced on, 1 per texture, else off
//   SetShadowResolution     0..4: shadows on at 4096, 2048, 1024, 512, 256; else off at 256
//   SetShadowDistance       0..4: 200, 150, 100, 50, 30 scene units; else 0
//   SetShadowCascade        0..3: 4, 3, 2, 1 cascades; else 0
//   SetSoftShadow, SetHDR   0 on, else off
//   SetGradingMode          0 high dynamic range, table 65; 1 low, 16; else low, 0
//   SetPostProcssing        0..4: volumes on, global weight 1, 0.7, 0.5, 0.3, 0.1; 5 volumes off, weight 0;
//                           else volumes on, weight 1
//   SetSensitivityMultiplier, SetXSensitivityMultiplier, SetYSensitivityMultiplier: percent, stored in
//                           VexholdUtility as value / 100
//   SetFieldOfView, SetWeaponFieldOfView: degrees, stored in VexholdUtility unchanged
//
// Load reads the file (a new record when there is none) and applies eighteen settings in record order;
// the two fields of view of the file are not applied and `data` keeps its own, which the next Save writes
// back. Pipeline setters change the active quality level's pipeline settings; with none, the value is only
// stored.

#include <string_view>

#include "Vexhold/Scripts/Settings/SettingsPreset.h"
#include "engine/render/QualitySettings.h"

namespace Quenra::Vexhold::Examples {

class DefaultSettingsPreset : public SettingsPreset {
public:
    static constexpr std::string_view JsonFileName = "Settings";

    // The settings file's record; its field order is the file's key order.
    struct DefaultSettingsPresetData {
        int displayMode = 0;
        int displayResolution = 0;
        float frameLimit = 240.0f;  // frames per second
        int verticalSync = 0;
        float renderScale = 100.0f;  // percent
        int msaa = 8;                // outside the option range on purpose: no multisampling
        int textureQuality = 0;
        int textureFiltering = 0;
        int shadowResolution = 0;
        int shadowDistance = 0;
        int shadowCascade = 0;
        int softShadows = 0;
        int hdr = 0;
        int colorGrading = 0;
        int postProcessing = 0;
        float sensitivity = 100.0f;       // percent
        float xSensitivity = 100.0f;      // percent
        float ySensitivity = 100.0f;      // percent
        float fieldOfView = 60.0f;        // degrees
        float weaponFieldOfView = 50.0f;  // degrees

        template <class V>
        void Fields(V& v) {
            v("displayMode", displayMode);
            v("displayResolution", displayResolution);
            v("frameLimit", frameLimit);
            v("verticalSync", verticalSync);
            v("renderScale", renderScale);
            v("msaa", msaa);
            v("textureQuality", textureQuality);
            v("textureFiltering", textureFiltering);
            v("shadowResolution", shadowResolution);
            v("shadowDistance", shadowDistance);
            v("shadowCascade", shadowCascade);
            v("softShadows", softShadows);
            v("hdr", hdr);
            v("colorGrading", colorGrading);
            v("postProcessing", postProcessing);
            v("sensitivity", sensitivity);
            v("xSensitivity", xSensitivity);
            v("ySensitivity", ySensitivity);
            v("fieldOfView", fieldOfView);
            v("weaponFieldOfView", weaponFieldOfView);
        }
    };

    // Authored with the preset (a new preset holds a new record).
    DefaultSettingsPresetData data;

    void Save() override;
    void Load() override;

    SetterCall CallSetter(std::string_view functionName, const SettingValue& value) override;
    const char* SetterKind(std::string_view functionName) const override;

    void SetDisplayMode(int value);
    void SetDisplayResolution(int value);
    void SetFrameLimit(float value);
    void SetVerticalSync(int value);
    void SetRenderScale(float value);
    void SetMSAA(int value);
    void SetTextureQuality(int value);
    void SetTextureFiltering(int value);
    void SetShadowResolution(int value);
    void SetShadowDistance(int value);
    void SetShadowCascade(int value);
    void SetSoftShadow(int value);
    void SetHDR(int value);
    void SetGradingMode(int value);
    void SetPostProcssing(int value);
    void SetSensitivityMultiplier(float value);
    void SetXSensitivityMultiplier(float value);
    void SetYSensitivityMultiplier(float value);
    void SetFieldOfView(float value);
    void SetWeaponFieldOfView(float value);

    // The active quality level's pipeline settings, or nullptr.
    static const Engine::RenderPipelineSettings* GetRenderPipelineSettings();

    template <class V>
    void Fields(V& v) {
        SettingsPreset::Fields(v);
        v("data", data);
    }
};

}  // namespace Quenra::Vexhold::Examples
