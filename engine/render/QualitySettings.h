#pragma once
// Graphics quality: a list of quality levels, one of them active. Each level has a global texture mip limit,
// an anisotropic filtering mode and, optionally, the settings of the render pipeline (render scale,
// multisampling, shadows, HDR, colour grading). Process-wide.
//
// Every setter changes the active level and does nothing when no level is active; the pipeline setters also
// do nothing when the active level has no pipeline settings. Out-of-range values are clamped to the valid
// range written beside each setter; a NaN changes nothing. Getters read the active level, or the defaults
// when there is none.

#include <optional>
#include <string>
#include <vector>

#include "engine/resources/Asset.h"

namespace Engine {

enum class AnisotropicFiltering { Disabled = 0, PerTexture = 1, ForceEnabled = 2 };
enum class ColorGradingMode { LowDynamicRange = 0, HighDynamicRange = 1 };

struct RenderPipelineSettings {
    float renderScale = 1.0f;  // fraction of the output size
    int msaaSampleCount = 1;   // 1, 2, 4 or 8
    bool mainLightShadows = true;
    bool additionalLightShadows = true;
    int mainLightShadowResolution = 2048;        // pixels, 256..4096
    int additionalLightShadowResolution = 1024;  // pixels, 256..4096
    float shadowDistance = 50.0f;                // world units
    int shadowCascadeCount = 1;                  // 1..4
    bool softShadows = true;
    bool hdr = true;
    ColorGradingMode colorGradingMode = ColorGradingMode::LowDynamicRange;
    int colorGradingLutSize = 32;  // entries per axis, 16..65

    template <class V>
    void Fields(V& v) {
        v("renderScale", renderScale);
        v("msaaSampleCount", msaaSampleCount);
        v("mainLightShadows", mainLightShadows);
        v("additionalLightShadows", additionalLightShadows);
        v("mainLightShadowResolution", mainLightShadowResolution);
        v("additionalLightShadowResolution", additionalLightShadowResolution);
        v("shadowDistance", shadowDistance);
        v("shadowCascadeCount", shadowCascadeCount);
        v("softShadows", softShadows);
        v("hdr", hdr);
        v("colorGradingMode", colorGradingMode);
        v("colorGradingLutSize", colorGradingLutSize);
    }
};

struct QualityLevel {
    std::string name;
    int textureMipmapLimit = 0;  // 0 full resolution, 1 half, 2 quarter, ...
    AnisotropicFiltering anisotropicFiltering = AnisotropicFiltering::PerTexture;
    std::optional<RenderPipelineSettings> pipeline;

    template <class V>
    void Fields(V& v) {
        v("name", name);
        v("textureMipmapLimit", textureMipmapLimit);
        v("anisotropicFiltering", anisotropicFiltering);
        v("pipeline", pipeline);
    }
};

// Authored quality levels: {"type": "QualityLevels", "levels": [...], "activeLevel": 0}.
class QualityLevels : public Asset {
public:
    std::vector<QualityLevel> levels;
    int activeLevel = 0;

    template <class V>
    void Fields(V& v) {
        v("levels", levels);
        v("activeLevel", activeLevel);
    }
};

class QualitySettings {
public:
    // ---- levels ----
    static int LevelCount();
    // Index of the active level; -1 when there is none.
    static int ActiveLevel();
    static std::string ActiveLevelName();
    // Replaces the levels (each clamped as the setters would) and activates `active` (clamped into range;
    // -1 with no levels).
    static void SetLevels(std::vector<QualityLevel> levels, int active = 0);
    static void Apply(const QualityLevels& asset) { SetLevels(asset.levels, asset.activeLevel); }
    // Out-of-range indices are ignored.
    static void SetActiveLevel(int index);
    // One level "Default" with default pipeline settings (the start-up state).
    static void ResetToDefaults();

    // The active level's pipeline settings; nullptr when there is no level or it has no pipeline.
    static const RenderPipelineSettings* Pipeline();

    // ---- level values ----
    static int TextureMipmapLimit();
    // Clamped to 0..15.
    static void SetTextureMipmapLimit(int limit);
    static AnisotropicFiltering Anisotropic();
    static void SetAnisotropic(AnisotropicFiltering mode);

    // ---- pipeline values ----
    static float RenderScale();
    // Clamped to 0.1..2.
    static void SetRenderScale(float scale);
    static int MsaaSampleCount();
    // Rounded down to 1, 2, 4 or 8 (0 and below give 1, above 8 gives 8).
    static void SetMsaaSampleCount(int samples);
    static bool MainLightShadows();
    static void SetMainLightShadows(bool on);
    static bool AdditionalLightShadows();
    static void SetAdditionalLightShadows(bool on);
    static int MainLightShadowResolution();
    // Pixels, clamped to 256..4096.
    static void SetMainLightShadowResolution(int pixels);
    static int AdditionalLightShadowResolution();
    static void SetAdditionalLightShadowResolution(int pixels);
    static float ShadowDistance();
    // World units, 0 or more.
    static void SetShadowDistance(float distance);
    static int ShadowCascadeCount();
    // Clamped to 1..4.
    static void SetShadowCascadeCount(int count);
    static bool SoftShadows();
    static void SetSoftShadows(bool on);
    static bool Hdr();
    static void SetHdr(bool on);
    static ColorGradingMode GradingMode();
    static void SetGradingMode(ColorGradingMode mode);
    static int GradingLutSize();
    // Clamped to 16..65.
    static void SetGradingLutSize(int size);
};

}  // namespace Engine
