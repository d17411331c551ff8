// Materials, shaders, renderers' shared and own materials, and property blocks.

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "tests/support/WorldFixture.h"

using Engine::Color;
using Engine::Material;
using Engine::MaterialPropertyBlock;
using Engine::MeshRenderer;
using Engine::SceneObject;
using Engine::Shader;

TEST(Shaders, FindGivesTheRegisteredShaderOrNothing) {
    const auto lit = Shader::Find("Standard/Lit");
    ASSERT_TRUE(lit);
    // This compares the pointers, so it holds only if both lookups return the same object and not
    // two equal ones.
    EXPECT_EQ(lit, Shader::Find("Standard/Lit")) << "one shared object per name";
    EXPECT_EQ(lit->MainColorProperty(), "_BaseColor");
    // An unknown name and an empty one both give a null pointer, so callers have to test the
    // result before using it.
    EXPECT_FALSE(Shader::Find("No/Such/Shader"));
    EXPECT_FALSE(Shader::Find(""));

    Shader::Register(std::make_shared<Shader>(
        "Test/Custom",
        std::vector<Engine::ShaderProperty>{{"_Tint", Engine::ShaderPropertyKind::Color, Color::Red()}},
        "_Tint"));
    ASSERT_TRUE(Shader::Find("Test/Custom"));
    EXPECT_TRUE(Shader::Find("Test/Custom")->HasProperty("_Tint"));
}

TEST(Materials, ValuesFallBackToShaderDefaultsAndPropertiesAreTheShaders) {
    Material m(Shader::Find("Standard/Lit"));
    EXPECT_EQ(m.GetColor("_BaseColor"), Color::White()) << "declared default";
    // Nothing has been set on the material yet, so the value comes from the shader's declaration.
    EXPECT_FLOAT_EQ(m.GetFloat("_Smoothness"), 0.5f);
    // Asking for a property the shader does not declare is allowed and gives black, not the white
    // that the declared colour starts with.
    EXPECT_EQ(m.GetColor("_Undeclared"), Color::Black());
    EXPECT_TRUE(m.HasProperty("_BaseMap"));
    EXPECT_FALSE(m.HasProperty("_SelfShadingSize"));

    // The main colour is not a separate value: it is stored under the property the shader names,
    // here "_BaseColor".
    m.SetMainColor(Color::Red());
    EXPECT_EQ(m.GetColor("_BaseColor"), Color::Red());
    // Switching the shader keeps values and changes what the material declares and calls its main colour.
    m.SetShader(Shader::Find("Toon/StylizedSurface"));
    EXPECT_TRUE(m.HasProperty("_SelfShadingSize"));
    // Red was stored under "_BaseColor" and is still read as the main colour, so the toon shader
    // must use that same property.
    EXPECT_EQ(m.MainColor(), Color::Red());
    m.SetShader(Shader::Find("Sprites/Default"));
    // Red remains stored but the sprite shader does not look there, so its own default of white is
    // seen.
    EXPECT_EQ(m.MainColor(), Color::White()) << "the sprite shader's main colour is another property";
    m.SetShader(nullptr);
    EXPECT_EQ(m.GetShader()->Name(), "Sprites/Default") << "a missing shader is ignored";
}

TEST(Materials, KeywordsToggleOnceAndCopiesAreIndependent) {
    Material m;
    m.SetName("Gun");
    m.EnableKeyword("_EMISSION");
    // Enabling a keyword a second time adds no second entry. The list below keeps the order of
    // first enabling.
    m.EnableKeyword("_EMISSION");
    m.EnableKeyword("_ALPHATEST_ON");
    EXPECT_EQ(m.Keywords(), (std::vector<std::string>{"_EMISSION", "_ALPHATEST_ON"}));
    m.SetFloat("_Metallic", 0.8f);

    // The copy takes the values and keywords along and marks its name with " (Instance)". The
    // later edits to it must not reach the original.
    const auto copy = m.Copy();
    EXPECT_EQ(copy->Name(), "Gun (Instance)");
    EXPECT_TRUE(copy->IsKeywordEnabled("_EMISSION"));
    EXPECT_FLOAT_EQ(copy->GetFloat("_Metallic"), 0.8f);
    copy->DisableKeyword("_EMISSION");
    copy->SetFloat("_Metallic", 0.1f);
    EXPECT_TRUE(m.IsKeywordEnabled("_EMISSION"));
    EXPECT_FLOAT_EQ(m.GetFloat("_Metallic"), 0.8f);
}

// Sets up a renderer with two slots, a named green material in slot 0 and a default one in slot 1,
// so that a change to one slot can be checked against the other.
class Renderers : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        shared = std::make_shared<Material>(Shader::Find("Standard/Lit"));
        shared->SetName("Body");
        shared->SetColor("_BaseColor", Color::Green());
        other = std::make_shared<Material>();
        renderer = SceneObject::Create("Body")->AddComponent<MeshRenderer>();
        renderer->SetSharedMaterials({shared, other});
    }
    // The fixture keeps its own references to both materials. They stay alive after a slot lets go
    // of them, so comparing pointers remains meaningful.
    std::shared_ptr<Material> shared;
    std::shared_ptr<Material> other;
    // Not owned here: the component belongs to its scene object and may be used only while the
    // test's world lives.
    MeshRenderer* renderer = nullptr;
};

TEST_F(Renderers, AnOwnMaterialIsCreatedOnFirstWriteAndSharedOnesKeepTheirIdentity) {
    // Reading through SharedMaterial makes no copy, as the next check shows. Code that merely
    // inspects a material should use it and not GetMaterial.
    EXPECT_EQ(renderer->SharedMaterial(0), shared);
    EXPECT_FALSE(renderer->HasOwnMaterial(0));

    // The first request through GetMaterial copies the slot's material and puts the copy into the
    // slot. Later requests return that same copy.
    const auto own = renderer->GetMaterial(0);
    ASSERT_TRUE(own);
    EXPECT_NE(own, shared) << "a copy, not the asset";
    EXPECT_EQ(renderer->GetMaterial(0), own) << "made once";
    EXPECT_EQ(renderer->SharedMaterial(0), own) << "the slot now holds the copy";
    EXPECT_EQ(renderer->SharedMaterial(1), other) << "other slots are untouched";
    own->SetColor("_BaseColor", Color::Red());
    EXPECT_EQ(shared->GetColor("_BaseColor"), Color::Green()) << "the shared material is unchanged";

    // A second renderer of the same asset is unaffected and compares equal to the asset.
    MeshRenderer* second = SceneObject::Create("Second")->AddComponent<MeshRenderer>();
    second->SetSharedMaterial(shared);
    EXPECT_EQ(second->SharedMaterial(), shared);

    // Assigning a shared material drops the own instance.
    renderer->SetSharedMaterial(other, 0);
    EXPECT_FALSE(renderer->HasOwnMaterial(0));
    EXPECT_EQ(renderer->SharedMaterial(0), other);
    // The earlier copy is gone from the slot, so this request makes a new one, this time from the
    // other material.
    EXPECT_NE(renderer->GetMaterial(0), other);
}

TEST_F(Renderers, MaterialSlotsOutOfRangeOrEmptyGiveNothing) {
    EXPECT_EQ(renderer->SharedMaterial(5), nullptr);
    // An index below zero or past the end gives null and does not fail.
    EXPECT_EQ(renderer->SharedMaterial(-1), nullptr);
    EXPECT_EQ(renderer->GetMaterial(5), nullptr);
    // Writing past the end enlarges the list: two slots become four, and slots 2 and 3 are both
    // empty.
    renderer->SetSharedMaterial(nullptr, 3);
    EXPECT_EQ(renderer->MaterialCount(), 4);
    EXPECT_EQ(renderer->GetMaterial(3), nullptr) << "an empty slot gets no instance";
    // The list has one entry per slot, so its positions match the slot numbers even where a slot
    // is empty.
    EXPECT_EQ(renderer->GetMaterials().size(), 4u);
}

TEST_F(Renderers, PropertyBlocksOverrideWithoutChangingMaterialsAndClearingRestores) {
    auto icon = std::make_shared<Engine::Texture>(4, 4);
    MaterialPropertyBlock block;
    block.SetColor("_BaseColor", Color(0.3f, 0.9f, 1, 1));
    block.SetTexture("_BaseMap", icon);
    // The block is set for slot 0 alone, so slot 1 must keep showing its material's white.
    renderer->SetPropertyBlock(block, 0);

    EXPECT_EQ(renderer->ResolvedColor(0, "_BaseColor"), Color(0.3f, 0.9f, 1, 1));
    EXPECT_EQ(renderer->ResolvedTexture(0, "_BaseMap"), icon);
    EXPECT_EQ(renderer->ResolvedColor(1, "_BaseColor"), Color::White())
        << "slot 1 keeps its material's value";
    EXPECT_EQ(shared->GetColor("_BaseColor"), Color::Green());
    EXPECT_FALSE(renderer->HasOwnMaterial(0)) << "blocks never instance materials";

    // A renderer-wide block applies to every slot below the slot's own block.
    MaterialPropertyBlock wide;
    wide.SetColor("_BaseColor", Color::Blue());
    wide.SetFloat("_Smoothness", 0.9f);
    renderer->SetPropertyBlock(wide);
    // A value is looked up in the slot's own block, then the renderer-wide block, then the
    // material, and last the shader's default. Both blocks set this colour, and the slot's wins.
    EXPECT_EQ(renderer->ResolvedColor(0, "_BaseColor"), Color(0.3f, 0.9f, 1, 1));
    EXPECT_EQ(renderer->ResolvedColor(1, "_BaseColor"), Color::Blue());
    // Blocks combine property by property: slot 0's block says nothing about smoothness, so the
    // renderer-wide 0.9 shows through.
    EXPECT_FLOAT_EQ(renderer->ResolvedFloat(0, "_Smoothness"), 0.9f);

    // The block was copied: changing the caller's block changes nothing until it is set again.
    block.SetColor("_BaseColor", Color::Black());
    EXPECT_EQ(renderer->ResolvedColor(0, "_BaseColor"), Color(0.3f, 0.9f, 1, 1));
    MaterialPropertyBlock read;
    renderer->GetPropertyBlock(read, 0);
    EXPECT_EQ(read.GetTexture("_BaseMap"), icon);

    block.Clear();
    // Setting an empty block takes the override away. Clearing the caller's block is not enough by
    // itself, because the renderer holds a copy.
    renderer->SetPropertyBlock(block, 0);
    wide.Clear();
    renderer->SetPropertyBlock(wide);
    EXPECT_FALSE(renderer->HasPropertyBlock());
    // With both blocks gone, each property falls back by itself: green comes from the material,
    // the texture is null, and 0.5 is the shader's default.
    EXPECT_EQ(renderer->ResolvedColor(0, "_BaseColor"), Color::Green());
    EXPECT_EQ(renderer->ResolvedTexture(0, "_BaseMap"), nullptr);
    EXPECT_FLOAT_EQ(renderer->ResolvedFloat(0, "_Smoothness"), 0.5f);
}
