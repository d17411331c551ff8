// Quality settings: clamps of every ranged setter, setters doing nothing without a level or a pipeline,
// authored levels, and post-processing volumes.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/QualitySettings.h"
#include "engine/storage/Fields.h"
#include "tests/support/WorldFixture.h"

using Engine::QualitySettings;

// Drives the static quality settings through their setters and reads the results back, then checks
// which post-processing volumes count as active. Settings live in levels, and some of them sit in
// a pipeline that a level may lack, so a setter's effect depends on what is currently active. The
// tests replace the level list with SetLevels or Apply and switch between entries with
// SetActiveLevel. This state is shared by the whole process, so the fixture resets it around each
// test.
class Quality : public ::testing::Test {
protected:
    // Resetting before as well as after keeps a test independent of whatever ran earlier in the
    // same process.
    void SetUp() override { QualitySettings::ResetToDefaults(); }
    void TearDown() override { QualitySettings::ResetToDefaults(); }
};

TEST_F(Quality, RangedSettersClampToTheirValidValues) {
    // One row sets a value and reads it back. Both functions work in float, so integer and float
    // settings fit in the same table.
    struct Case {
        const char* what;
        std::function<void(float)> set;
        std::function<float()> get;
        float in;
        float expected;
    };
    // These two helpers wrap the static int setters and getters as float functions. The conversion
    // loses nothing here, because the integers in the table are small enough for a float to hold
    // exactly.
    auto i = [](void (*set)(int)) { return [set](float v) { set(static_cast<int>(v)); }; };
    auto geti = [](int (*get)()) { return [get] { return static_cast<float>(get()); }; };
    // The sample count is rounded down to a supported power of two rather than to the nearest, so
    // 3 gives 2 and 7 gives 4, and the result stays between 1 and 8. The other integer settings
    // are only limited at their ends, which is why 3 cascades stay 3.
    const std::vector<Case> cases = {
        {"msaa 0", i(QualitySettings::SetMsaaSampleCount), geti(QualitySettings::MsaaSampleCount), 0, 1},
        {"msaa -3", i(QualitySettings::SetMsaaSampleCount), geti(QualitySettings::MsaaSampleCount), -3, 1},
        {"msaa 2", i(QualitySettings::SetMsaaSampleCount), geti(QualitySettings::MsaaSampleCount), 2, 2},
        {"msaa 3", i(QualitySettings::SetMsaaSampleCount), geti(QualitySettings::MsaaSampleCount), 3, 2},
        {"msaa 4", i(QualitySettings::SetMsaaSampleCount), geti(QualitySettings::MsaaSampleCount), 4, 4},
        {"msaa 7", i(QualitySettings::SetMsaaSampleCount), geti(QualitySettings::MsaaSampleCount), 7, 4},
        {"msaa 8", i(QualitySettings::SetMsaaSampleCount), geti(QualitySettings::MsaaSampleCount), 8, 8},
        {"msaa 16", i(QualitySettings::SetMsaaSampleCount), geti(QualitySettings::MsaaSampleCount), 16, 8},
        {"shadow res 100", i(QualitySettings::SetMainLightShadowResolution),
         geti(QualitySettings::MainLightShadowResolution), 100, 256},
        {"shadow res 1024", i(QualitySettings::SetMainLightShadowResolution),
         geti(QualitySettings::MainLightShadowResolution), 1024, 1024},
        {"shadow res 9000", i(QualitySettings::SetMainLightShadowResolution),
         geti(QualitySettings::MainLightShadowResolution), 9000, 4096},
        {"extra shadow res 0", i(QualitySettings::SetAdditionalLightShadowResolution),
         geti(QualitySettings::AdditionalLightShadowResolution), 0, 256},
        {"cascades 0", i(QualitySettings::SetShadowCascadeCount), geti(QualitySettings::ShadowCascadeCount),
         0, 1},
        {"cascades 3", i(QualitySettings::SetShadowCascadeCount), geti(QualitySettings::ShadowCascadeCount),
         3, 3},
        {"cascades 5", i(QualitySettings::SetShadowCascadeCount), geti(QualitySettings::ShadowCascadeCount),
         5, 4},
        {"lut 0", i(QualitySettings::SetGradingLutSize), geti(QualitySettings::GradingLutSize), 0, 16},
        {"lut 65", i(QualitySettings::SetGradingLutSize), geti(QualitySettings::GradingLutSize), 65, 65},
        {"lut 100", i(QualitySettings::SetGradingLutSize), geti(QualitySettings::GradingLutSize), 100, 65},
        {"mip -1", i(QualitySettings::SetTextureMipmapLimit), geti(QualitySettings::TextureMipmapLimit), -1,
         0},
        {"mip 2", i(QualitySettings::SetTextureMipmapLimit), geti(QualitySettings::TextureMipmapLimit), 2, 2},
        {"scale 0", QualitySettings::SetRenderScale, QualitySettings::RenderScale, 0, 0.1f},
        {"scale 0.75", QualitySettings::SetRenderScale, QualitySettings::RenderScale, 0.75f, 0.75f},
        {"scale 5", QualitySettings::SetRenderScale, QualitySettings::RenderScale, 5, 2},
        {"distance -10", QualitySettings::SetShadowDistance, QualitySettings::ShadowDistance, -10, 0},
        {"distance 150", QualitySettings::SetShadowDistance, QualitySettings::ShadowDistance, 150, 150},
    };
    // The rows run in order on the same active level with no reset between them, so a row whose
    // expected value equals the one before it would also pass if its setter did nothing.
    for (const Case& k : cases) {
        k.set(k.in);
        EXPECT_FLOAT_EQ(k.get(), k.expected) << k.what;
    }
    // The expected 2 is left over from the last render scale row, where 5 was limited to 2.
    // Reordering the scale rows changes what this check must expect.
    QualitySettings::SetRenderScale(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(QualitySettings::RenderScale(), 2.0f) << "NaN changes nothing";
}

TEST_F(Quality, SettersDoNothingWithoutALevelAndPipelineSettersNothingWithoutAPipeline) {
    // An empty list leaves no active level, reported as index -1, and therefore no pipeline
    // either.
    QualitySettings::SetLevels({});
    EXPECT_EQ(QualitySettings::ActiveLevel(), -1);
    EXPECT_EQ(QualitySettings::Pipeline(), nullptr);
    QualitySettings::SetMsaaSampleCount(4);
    QualitySettings::SetTextureMipmapLimit(3);
    QualitySettings::SetHdr(false);
    // The getters still answer without a level. The values read here differ from those just passed
    // in, which shows the setters stored nothing.
    EXPECT_EQ(QualitySettings::MsaaSampleCount(), 1) << "defaults are read when there is no level";
    EXPECT_EQ(QualitySettings::TextureMipmapLimit(), 0);
    EXPECT_TRUE(QualitySettings::Hdr());

    // This level is given no pipeline, which separates the two kinds of setting: the mipmap limit
    // and anisotropic filtering are kept by the level, shadows and cascades by the pipeline.
    Engine::QualityLevel bare;
    bare.name = "Bare";
    QualitySettings::SetLevels({bare});
    QualitySettings::SetTextureMipmapLimit(3);
    QualitySettings::SetAnisotropic(Engine::AnisotropicFiltering::ForceEnabled);
    QualitySettings::SetMainLightShadows(false);
    QualitySettings::SetShadowCascadeCount(4);
    EXPECT_EQ(QualitySettings::TextureMipmapLimit(), 3) << "level values need no pipeline";
    EXPECT_EQ(QualitySettings::Anisotropic(), Engine::AnisotropicFiltering::ForceEnabled);
    EXPECT_TRUE(QualitySettings::MainLightShadows());
    // The 4 passed in was dropped, so the getter returns the default of 1.
    EXPECT_EQ(QualitySettings::ShadowCascadeCount(), 1);
}

TEST_F(Quality, SettersChangeOnlyTheActiveLevelAndAuthoredLevelsAreClamped) {
    Engine::QualityLevels asset;
    // The low level holds values outside the valid ranges on purpose: a sample count of 0 and 9
    // cascades. Reading accepts them, and they come back as 1 and 4 once the asset has been
    // applied.
    Engine::ReadResult read = Engine::FromJsonText(R"({"levels": [
        {"name": "Low", "textureMipmapLimit": 1, "pipeline": {"msaaSampleCount": 0, "shadowCascadeCount": 9}},
        {"name": "High", "anisotropicFiltering": 2, "pipeline": {"msaaSampleCount": 8, "hdr": true}}],
        "activeLevel": 1})",
                                                   asset);
    ASSERT_TRUE(read.ok) << read.error;
    QualitySettings::Apply(asset);
    EXPECT_EQ(QualitySettings::LevelCount(), 2);
    EXPECT_EQ(QualitySettings::ActiveLevelName(), "High");
    EXPECT_EQ(QualitySettings::MsaaSampleCount(), 8);
    // The high level is active at this point, so this edit must not show after the switch to level
    // 0 and must still be there after switching back.
    QualitySettings::SetHdr(false);
    QualitySettings::SetActiveLevel(0);
    EXPECT_EQ(QualitySettings::MsaaSampleCount(), 1) << "clamped when applied";
    EXPECT_EQ(QualitySettings::ShadowCascadeCount(), 4);
    EXPECT_TRUE(QualitySettings::Hdr()) << "the other level kept its own value";
    QualitySettings::SetActiveLevel(1);
    EXPECT_FALSE(QualitySettings::Hdr());
    // With two levels the valid indices are 0 and 1. Index 7 is not limited to the nearest one,
    // and the current level stays selected.
    QualitySettings::SetActiveLevel(7);
    EXPECT_EQ(QualitySettings::ActiveLevel(), 1) << "an unknown index is ignored";
}

class Volumes : public WorldTest {};

TEST_F(Volumes, ActiveVolumesIncludeDisabledOnesOnActiveObjectsOnly) {
    auto* global = Engine::SceneObject::Create("Global")->AddComponent<Engine::PostProcessVolume>();
    auto* local = Engine::SceneObject::Create("Local")->AddComponent<Engine::PostProcessVolume>();
    local->SetGlobal(false);
    // Disabling the component and deactivating its object are different: this volume stays in the
    // list, while the hidden one below drops out.
    local->SetEnabled(false);
    auto* hidden = Engine::SceneObject::Create("Hidden")->AddComponent<Engine::PostProcessVolume>();
    hidden->Owner()->SetActive(false);
    // The comparison is order sensitive, and the volumes are expected in the order they were
    // created.
    EXPECT_EQ(Engine::PostProcessVolume::ActiveVolumes(),
              (std::vector<Engine::PostProcessVolume*>{global, local}));
    // Weights are limited to the range 0 to 1, so 1.7 becomes 1 and -1 becomes 0.
    global->SetWeight(1.7f);
    EXPECT_FLOAT_EQ(global->Weight(), 1.0f);
    global->SetWeight(-1);
    EXPECT_FLOAT_EQ(global->Weight(), 0.0f);
}
