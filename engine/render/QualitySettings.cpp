/*
 * Keeps one process-wide list of quality levels with the index of the active one, and reads and
 * writes setting values through that level. Getters fall back to built-in defaults when there is
 * no active level or it lacks the pipeline settings asked for; setters then change nothing.
 * Numbers are clamped on the way in, singly in the setters and for whole lists in SetLevels, so
 * getters return what is stored without checking it again.
 */
#include "engine/render/QualitySettings.h"

#include <algorithm>
#include <cmath>

#include "engine/core/VisualChanges.h"
#include "engine/resources/AssetRegistration.h"

ENGINE_JSON_ASSET(Engine::QualityLevels)

namespace Engine {

namespace {

struct QualityState {
    std::vector<QualityLevel> levels;
    int active = -1;
};

QualityLevel DefaultLevel() {
    QualityLevel level;
    level.name = "Default";
    level.pipeline = RenderPipelineSettings{};
    return level;
}

// Built on the first call, so it is ready even for code that runs during static initialisation,
// and starts with the single default level active.
QualityState& State() {
    static QualityState state{{DefaultLevel()}, 0};
    return state;
}

// The pointer leads into the levels vector, so it must not be kept across SetLevels or
// ResetToDefaults, which replace the contents.
QualityLevel* Active() {
    QualityState& s = State();
    return s.active >= 0 && s.active < static_cast<int>(s.levels.size())
               ? &s.levels[static_cast<size_t>(s.active)]
               : nullptr;
}

RenderPipelineSettings* ActivePipeline() {
    QualityLevel* level = Active();
    return level && level->pipeline ? &*level->pipeline : nullptr;
}

const QualityLevel& ActiveOrDefault() {
    // Static because the function returns a reference; it is separate from the state, so no setter
    // can alter it.
    static const QualityLevel fallback = DefaultLevel();
    const QualityLevel* level = Active();
    return level ? *level : fallback;
}

// Also covers an active level without pipeline settings: RenderScale() then gives 1 although
// Pipeline() is null.
const RenderPipelineSettings& PipelineOrDefault() {
    static const RenderPipelineSettings fallback;
    const RenderPipelineSettings* p = ActivePipeline();
    return p ? *p : fallback;
}

// Tests run from the largest count down, so the first match is the highest allowed count not above
// the request: 6 fails the test for 8 and gives 4.
int ClampMsaa(int samples) {
    if (samples >= 8) return 8;
    if (samples >= 4) return 4;
    if (samples >= 2) return 2;
    return 1;
}
int ClampShadowResolution(int pixels) {
    return std::clamp(pixels, 256, 4096);
}
int ClampCascades(int count) {
    return std::clamp(count, 1, 4);
}
int ClampLutSize(int size) {
    return std::clamp(size, 16, 65);
}
int ClampMipLimit(int limit) {
    return std::clamp(limit, 0, 15);
}
float ClampRenderScale(float scale) {
    return std::clamp(scale, 0.1f, 2.0f);
}
// Only the lower end is bounded. std::max returns its first argument when that is NaN, so callers
// test for NaN beforehand.
float ClampDistance(float distance) {
    return std::max(distance, 0.0f);
}

// Applies the setters' limits to a level that arrives as a whole. There is no earlier good value
// to keep for a NaN here, so render scale becomes 1 and shadow distance 0.
void Sanitise(QualityLevel& level) {
    level.textureMipmapLimit = ClampMipLimit(level.textureMipmapLimit);
    if (!level.pipeline) return;
    RenderPipelineSettings& p = *level.pipeline;
    p.renderScale = std::isnan(p.renderScale) ? 1.0f : ClampRenderScale(p.renderScale);
    p.msaaSampleCount = ClampMsaa(p.msaaSampleCount);
    p.mainLightShadowResolution = ClampShadowResolution(p.mainLightShadowResolution);
    p.additionalLightShadowResolution = ClampShadowResolution(p.additionalLightShadowResolution);
    p.shadowDistance = std::isnan(p.shadowDistance) ? 0.0f : ClampDistance(p.shadowDistance);
    p.shadowCascadeCount = ClampCascades(p.shadowCascadeCount);
    p.colorGradingLutSize = ClampLutSize(p.colorGradingLutSize);
}

// Runs `change` on the active pipeline, when there is one.
template <class F>
void WithPipeline(F&& change) {
    // Without a pipeline the change is dropped, not remembered for a level activated later.
    if (RenderPipelineSettings* p = ActivePipeline()) change(*p);
}

}  // namespace

int QualitySettings::LevelCount() {
    return static_cast<int>(State().levels.size());
}

int QualitySettings::ActiveLevel() {
    return Active() ? State().active : -1;
}

std::string QualitySettings::ActiveLevelName() {
    const QualityLevel* level = Active();
    return level ? level->name : std::string();
}

void QualitySettings::SetLevels(std::vector<QualityLevel> levels, int active) {
    VisualChanges::Note();
    // The list was passed by value, so clamping here leaves the caller's own copy, such as a
    // QualityLevels asset, unchanged.
    for (QualityLevel& level : levels) Sanitise(level);
    QualityState& s = State();
    s.levels = std::move(levels);
    // With three levels, 7 activates index 2 and -4 activates index 0. The empty case is split off
    // because std::clamp needs an upper limit not below the lower one, and here it would be -1
    // against 0.
    s.active = s.levels.empty() ? -1 : std::clamp(active, 0, static_cast<int>(s.levels.size()) - 1);
}

void QualitySettings::SetActiveLevel(int index) {
    VisualChanges::Note();
    QualityState& s = State();
    // Unlike SetLevels, which clamps, a bad index keeps the current level.
    if (index >= 0 && index < static_cast<int>(s.levels.size())) s.active = index;
}

void QualitySettings::ResetToDefaults() {
    State() = QualityState{{DefaultLevel()}, 0};
}

const RenderPipelineSettings* QualitySettings::Pipeline() {
    return ActivePipeline();
}

int QualitySettings::TextureMipmapLimit() {
    return ActiveOrDefault().textureMipmapLimit;
}

void QualitySettings::SetTextureMipmapLimit(int limit) {
    VisualChanges::Note();
    // This value sits on the level itself, so it can be set even when the level has no pipeline
    // settings.
    if (QualityLevel* level = Active()) level->textureMipmapLimit = ClampMipLimit(limit);
}

AnisotropicFiltering QualitySettings::Anisotropic() {
    return ActiveOrDefault().anisotropicFiltering;
}

void QualitySettings::SetAnisotropic(AnisotropicFiltering mode) {
    VisualChanges::Note();
    if (QualityLevel* level = Active()) level->anisotropicFiltering = mode;
}

float QualitySettings::RenderScale() {
    return PipelineOrDefault().renderScale;
}

void QualitySettings::SetRenderScale(float scale) {
    VisualChanges::Note();
    if (std::isnan(scale)) return;
    WithPipeline([&](RenderPipelineSettings& p) { p.renderScale = ClampRenderScale(scale); });
}

int QualitySettings::MsaaSampleCount() {
    return PipelineOrDefault().msaaSampleCount;
}

void QualitySettings::SetMsaaSampleCount(int samples) {
    VisualChanges::Note();
    WithPipeline([&](RenderPipelineSettings& p) { p.msaaSampleCount = ClampMsaa(samples); });
}

bool QualitySettings::MainLightShadows() {
    return PipelineOrDefault().mainLightShadows;
}

void QualitySettings::SetMainLightShadows(bool on) {
    VisualChanges::Note();
    WithPipeline([&](RenderPipelineSettings& p) { p.mainLightShadows = on; });
}

bool QualitySettings::AdditionalLightShadows() {
    return PipelineOrDefault().additionalLightShadows;
}

void QualitySettings::SetAdditionalLightShadows(bool on) {
    VisualChanges::Note();
    WithPipeline([&](RenderPipelineSettings& p) { p.additionalLightShadows = on; });
}

int QualitySettings::MainLightShadowResolution() {
    return PipelineOrDefault().mainLightShadowResolution;
}

void QualitySettings::SetMainLightShadowResolution(int pixels) {
    VisualChanges::Note();
    WithPipeline(
        [&](RenderPipelineSettings& p) { p.mainLightShadowResolution = ClampShadowResolution(pixels); });
}

int QualitySettings::AdditionalLightShadowResolution() {
    return PipelineOrDefault().additionalLightShadowResolution;
}

void QualitySettings::SetAdditionalLightShadowResolution(int pixels) {
    VisualChanges::Note();
    WithPipeline([&](RenderPipelineSettings& p) {
        p.additionalLightShadowResolution = ClampShadowResolution(pixels);
    });
}

float QualitySettings::ShadowDistance() {
    return PipelineOrDefault().shadowDistance;
}

void QualitySettings::SetShadowDistance(float distance) {
    VisualChanges::Note();
    // Tested before clamping, so the stored distance stays as it was.
    if (std::isnan(distance)) return;
    WithPipeline([&](RenderPipelineSettings& p) { p.shadowDistance = ClampDistance(distance); });
}

int QualitySettings::ShadowCascadeCount() {
    return PipelineOrDefault().shadowCascadeCount;
}

void QualitySettings::SetShadowCascadeCount(int count) {
    VisualChanges::Note();
    WithPipeline([&](RenderPipelineSettings& p) { p.shadowCascadeCount = ClampCascades(count); });
}

bool QualitySettings::SoftShadows() {
    return PipelineOrDefault().softShadows;
}

void QualitySettings::SetSoftShadows(bool on) {
    VisualChanges::Note();
    WithPipeline([&](RenderPipelineSettings& p) { p.softShadows = on; });
}

bool QualitySettings::Hdr() {
    return PipelineOrDefault().hdr;
}

void QualitySettings::SetHdr(bool on) {
    VisualChanges::Note();
    WithPipeline([&](RenderPipelineSettings& p) { p.hdr = on; });
}

ColorGradingMode QualitySettings::GradingMode() {
    return PipelineOrDefault().colorGradingMode;
}

void QualitySettings::SetGradingMode(ColorGradingMode mode) {
    VisualChanges::Note();
    WithPipeline([&](RenderPipelineSettings& p) { p.colorGradingMode = mode; });
}

int QualitySettings::GradingLutSize() {
    return PipelineOrDefault().colorGradingLutSize;
}

void QualitySettings::SetGradingLutSize(int size) {
    VisualChanges::Note();
    // A size of 100 is stored as 65, so GradingLutSize() can differ from the size asked for.
    WithPipeline([&](RenderPipelineSettings& p) { p.colorGradingLutSize = ClampLutSize(size); });
}

}  // namespace Engine
