// The toolbox's material helpers: the toon makers' shader switch and derived colours, and the blend
// controller's colour and emission on the renderer's own material.

#include <gtest/gtest.h>

#include <memory>

#include "DevTools/MyTools/AutoToonMaker.h"
#include "DevTools/MyTools/BlendMaterialController.h"
#include "DevTools/MyTools/ToonMaker.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "tests/support/WorldFixture.h"

namespace {

// Checks how the toon makers derive cel colours from a material's main colour in hue, saturation
// and value, and how the blend controller turns a curve and a gradient into colour and emission.
// The toon tests build a material with a simple known colour, run one operation and compare the
// properties it wrote with colours worked out by hand. The blend tests share a fixture whose
// renderer has two slots, with the controller aimed at the second, so a write to the wrong slot or
// to the shared material shows up.
std::shared_ptr<Engine::Material> LitMaterial(Engine::Color color) {
    auto material = std::make_shared<Engine::Material>(Engine::Shader::Find("Standard/Lit"));
    material->SetMainColor(color);
    return material;
}

// Compares each channel with a small tolerance because the colours have been through a conversion
// to hue, saturation, value and back. Nothing is clamped before comparing, so expected values
// below 0 or above 1 count as they stand.
void ExpectColor(const Engine::Color& actual, const Engine::Color& expected, const char* what) {
    EXPECT_NEAR(actual.r, expected.r, 1e-5f) << what;
    EXPECT_NEAR(actual.g, expected.g, 1e-5f) << what;
    EXPECT_NEAR(actual.b, expected.b, 1e-5f) << what;
    EXPECT_NEAR(actual.a, expected.a, 1e-5f) << what;
}

}  // namespace

using MaterialHelpers = WorldTest;

// Full red makes the arithmetic easy to follow: at hue 0 the red channel is v, and green and blue
// are both v (1 - s).
TEST_F(MaterialHelpers, AutoTooningSwitchesToTheCelShaderAndDerivesColoursWithoutClamping) {
    AutoToonMaker* maker = Engine::SceneObject::Create("Toon")->AddComponent<AutoToonMaker>();
    auto red = LitMaterial({1, 0, 0, 1});  // h 0, s 1, v 1
    // The null entry stands for an empty slot in the list: the operation has to pass over it and
    // still report success.
    maker->tooningMaterials = {red, nullptr};
    EXPECT_TRUE(maker->CallOperation("AutoTooning"));

    EXPECT_EQ(red->GetShader()->Name(), "Toon/StylizedSurface");
    // Hue 0: red = v, green = blue = v (1 - s).
    ExpectColor(red->GetColor("_BaseColor"), {1.1f, 0.055f, 0.055f, 1}, "base: s 0.95, v 1.1");
    // Saturation goes to 1.1, past its usual limit, so green and blue become 0.8 * (1 - 1.1) =
    // -0.08. A clamp on the saturation or on the result would give 0 here.
    ExpectColor(red->GetColor("_ColorDim"), {0.8f, -0.08f, -0.08f, 1}, "dim: s 1.1, v 0.8");
    ExpectColor(red->GetColor("_ShadowColor"), {0.8f, -0.08f, -0.08f, 1}, "shadow colour as dim");
    EXPECT_FLOAT_EQ(red->GetFloat("_SelfShadingSize"), 0.7f);
    EXPECT_FLOAT_EQ(red->GetFloat("_ShadowEdgeSize"), 0.0f);
    EXPECT_FLOAT_EQ(red->GetFloat("_Flatness"), 1.0f);
    EXPECT_FLOAT_EQ(red->GetFloat("_LightContribution"), 0.2f);
    EXPECT_FLOAT_EQ(red->GetFloat("_ShadowMode"), 1.0f);
    EXPECT_FLOAT_EQ(red->GetFloat("_ShadowPower"), 0.3f);
    // The maker's fields keep the saturation and value read from the main colour, not the shifted
    // 0.95 and 1.1 used for the base colour.
    EXPECT_FLOAT_EQ(maker->m_Saturation, 1.0f);
    EXPECT_FLOAT_EQ(maker->m_Value, 1.0f);
}

// The custom shader declares just two properties, yet that is enough for the maker to leave it in
// place. Switching to the stylized shader here would throw away a shader chosen by hand.
TEST_F(MaterialHelpers, AMaterialThatAlreadyHasTheCelPropertiesKeepsItsShader) {
    auto custom = std::make_shared<Engine::Shader>(
        "Test/CustomToon",
        std::vector<Engine::ShaderProperty>{{"_BaseColor", Engine::ShaderPropertyKind::Color},
                                            {"_SelfShadingSize", Engine::ShaderPropertyKind::Float}},
        "_BaseColor");
    // Registration has to come before the Find call, which looks the shader up by name.
    Engine::Shader::Register(custom);
    auto material = std::make_shared<Engine::Material>(Engine::Shader::Find("Test/CustomToon"));
    // Pure blue has hue 240 of 360 degrees, so 2/3, and the half brightness does not alter it.
    material->SetMainColor({0, 0, 0.5f, 1});
    AutoToonMaker* maker = Engine::SceneObject::Create("Toon")->AddComponent<AutoToonMaker>();
    maker->tooningMaterials = {material};
    maker->AutoTooning();
    EXPECT_EQ(material->GetShader()->Name(), "Test/CustomToon");
    EXPECT_FLOAT_EQ(maker->m_Hue, 2.0f / 3.0f);
}

// The full changes are added first and the band's own change on top. For value: base 0.5 + 0.1 =
// 0.6, dim 0.6 - 0.2 = 0.4, extra 0.6 - 0.4 = 0.2. The extra band does not add up the dim band's
// change as well, or it would end at 0.
TEST_F(MaterialHelpers, ToonMakerAddsTheFullChangeToEveryBand) {
    ToonMaker* maker = Engine::SceneObject::Create("Toon")->AddComponent<ToonMaker>();
    // Grey has no hue of its own and converts to hue 0, so the saturation added by the maker tints
    // it red.
    auto grey = LitMaterial({0.5f, 0.5f, 0.5f, 1});  // h 0, s 0, v 0.5
    maker->materials = {grey};
    maker->fullSaturationChange = 0.5f;
    maker->fullValueChange = 0.1f;
    maker->valueChange = -0.2f;
    maker->extraValueChange = -0.4f;
    maker->gradientSaturationChange = 0.5f;
    maker->selfShadingSize = 0.4f;
    maker->extraSelfShadingSize = 0.6f;
    maker->gradientSize = 3.0f;
    maker->lightContribution = 0.25f;
    maker->shadowPower = 0.5f;
    maker->Tooning();

    ExpectColor(grey->GetColor("_BaseColor"), {0.6f, 0.3f, 0.3f, 1}, "base: s 0.5, v 0.6");
    ExpectColor(grey->GetColor("_ColorDim"), {0.4f, 0.2f, 0.2f, 1}, "dim: s 0.5, v 0.4");
    ExpectColor(grey->GetColor("_ColorDimExtra"), {0.2f, 0.1f, 0.1f, 1}, "extra: s 0.5, v 0.2");
    ExpectColor(grey->GetColor("_ShadowColor"), {0.2f, 0.1f, 0.1f, 1}, "shadow colour as extra");
    // The gradient adds its own saturation change to the full one, 0 + 0.5 + 0.5 = 1, and keeps
    // the base value, so green and blue vanish.
    ExpectColor(grey->GetColor("_ColorGradient"), {0.6f, 0.0f, 0.0f, 1}, "gradient: s 1, v 0.6");
    EXPECT_FLOAT_EQ(grey->GetFloat("_SelfShadingSize"), 0.4f);
    EXPECT_FLOAT_EQ(grey->GetFloat("_SelfShadingSizeExtra"), 0.6f);
    // No field set above asks for these switches; the maker turns the extra band and the gradient
    // on itself.
    EXPECT_FLOAT_EQ(grey->GetFloat("_CelExtraEnabled"), 1.0f);
    EXPECT_FLOAT_EQ(grey->GetFloat("_GradientEnabled"), 1.0f);
    EXPECT_FLOAT_EQ(grey->GetFloat("_GradientSize"), 3.0f);
    EXPECT_FLOAT_EQ(grey->GetFloat("_FlatnessExtra"), 1.0f);
    EXPECT_FLOAT_EQ(grey->GetFloat("_LightContribution"), 0.25f);
    EXPECT_FLOAT_EQ(grey->GetFloat("_ShadowPower"), 0.5f);
}

// Puts a mesh renderer and the controller on one object but leaves both of the controller's
// renderer references unset, so each test decides which renderer is served.
class BlendController : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        shared = LitMaterial({1, 1, 1, 1});
        Engine::SceneObject* body = Engine::SceneObject::Create("Body");
        mesh = body->AddComponent<Engine::MeshRenderer>();
        // The test keeps hold of the second material so that it can check later that the shared
        // one was not written to.
        mesh->SetSharedMaterials({LitMaterial({1, 1, 1, 1}), shared});
        controller = body->AddComponent<BlendMaterialController>();
        controller->_materialIndex = 1;
        // A falling curve makes the curve's output differ from its input, so passing the input
        // straight to the gradient would be noticed.
        controller->_colorCurve = Engine::AnimationCurve::Linear(0, 1, 1, 0);  // reversed
        controller->_colorGradient.colorKeys = {{Engine::Color::Black(), 0}, {Engine::Color::White(), 1}};
        controller->_emmisionCurve = Engine::AnimationCurve::Constant(0, 1, 0.5f);
        // Start and end keys differ in colour and alpha, which shows which end of the gradient the
        // emission is taken from.
        controller->_emmisionGradient.colorKeys = {{{1, 0.5f, 0, 1}, 0}, {Engine::Color::Blue(), 1}};
        controller->_emmisionGradient.alphaKeys = {{0.5f, 0}, {1, 1}};
    }
    std::shared_ptr<Engine::Material> shared;
    Engine::MeshRenderer* mesh = nullptr;
    BlendMaterialController* controller = nullptr;
};

// The input 0.25 becomes 1 - 0.25 = 0.75 on the curve, and 0.75 of the way from black to white is
// the grey expected here.
TEST_F(BlendController, ColourFollowsTheGradientAtTheCurveOnTheRenderersOwnMaterial) {
    controller->_meshRenderer = Engine::Ref<Engine::MeshRenderer>(mesh);
    EXPECT_TRUE(controller->CallOperation("UpdateColor", 0.25f));
    ExpectColor(mesh->GetMaterial(1)->MainColor(), {0.75f, 0.75f, 0.75f, 1}, "curve 0.25 -> 0.75");
    ExpectColor(shared->MainColor(), {1, 1, 1, 1}, "the shared material is untouched");
    // Just the slot at the controller's index gets its own copy; slot 0 goes on using the shared
    // material.
    EXPECT_FALSE(mesh->HasOwnMaterial(0));
}

// The curve is constant, so it gives 0.5 whatever the two arguments are. The expected colour is
// the key at time 0, orange with alpha 0.5, although neither argument is 0.
TEST_F(BlendController, EmissionTakesTheGradientsStartColourTimesTheGammaFormOfTheCurve) {
    controller->_meshRenderer = Engine::Ref<Engine::MeshRenderer>(mesh);
    controller->UpdateEmmision(0.9f, 0.3f);
    Engine::Material* own = mesh->GetMaterial(1).get();
    EXPECT_TRUE(own->IsKeywordEnabled("_EMISSION"));
    const float k = Engine::Color::LinearToGammaSpace(0.5f);
    ExpectColor(own->GetColor("_EmissionColor"), {k, 0.5f * k, 0, 0.5f * k}, "all four components scaled");
}

TEST_F(BlendController, TheSkinnedRendererServesWhenNoMeshRendererIsSetAndNoRendererMeansNothing) {
    // The mesh renderer sits on the same object, but the controller does not look for it: without
    // a reference the call changes nothing.
    controller->UpdateColor(0.0f);  // no renderer: nothing happens
    EXPECT_FALSE(mesh->HasOwnMaterial(1));

    Engine::SkinnedMeshRenderer* skinned =
        Engine::SceneObject::Create("Skin")->AddComponent<Engine::SkinnedMeshRenderer>();
    skinned->SetSharedMaterials({LitMaterial({1, 1, 1, 1}), LitMaterial({1, 1, 1, 1})});
    controller->_skinnedMeshRenderer = Engine::Ref<Engine::SkinnedMeshRenderer>(skinned);
    controller->UpdateColor(1.0f);
    ExpectColor(skinned->GetMaterial(1)->MainColor(), {0, 0, 0, 1}, "curve 1 -> 0: black");

    // Index 5 is past the two slots. The call has to return without writing and without growing
    // the material list.
    controller->_materialIndex = 5;  // no such slot
    controller->UpdateEmmision(0, 1);
    EXPECT_EQ(skinned->MaterialCount(), 2);
}
