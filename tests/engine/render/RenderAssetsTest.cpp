// Render assets by path: PNG textures, sprites (whole image or cut by a JSON file), materials from JSON with
// shader, values, texture references and keywords, and renderer fields naming materials and primitives.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include <unistd.h>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/log/Log.h"
#include "engine/render/Material.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "engine/storage/Json.h"
#include "tests/support/WorldFixture.h"

using Engine::Material;
using Engine::Resources;
using Engine::Sprite;
using Engine::Texture;

namespace {

// A 2 x 2 RGBA image: top row red, green; bottom row blue, white.
const unsigned char kPng[] = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44,
    0x52, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x02, 0x08, 0x06, 0x00, 0x00, 0x00, 0x72,
    0xb6, 0x0d, 0x24, 0x00, 0x00, 0x00, 0x12, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8,
    0xcf, 0xc0, 0xf0, 0x1f, 0x0c, 0x81, 0x34, 0x18, 0x00, 0x00, 0x49, 0xc8, 0x09, 0xf7, 0xf9,
    0xab, 0xb6, 0x0d, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82,
};

// kPng with its header claiming `width` x `height` pixels; the pixel data stays that of a 2 x 2 image.
std::vector<std::uint8_t> PngClaiming(std::uint32_t width, std::uint32_t height) {
    std::vector<std::uint8_t> bytes(std::begin(kPng), std::end(kPng));
    for (int i = 0; i < 4; ++i) {
        bytes[16 + i] = static_cast<std::uint8_t>(width >> (24 - 8 * i));
        bytes[20 + i] = static_cast<std::uint8_t>(height >> (24 - 8 * i));
    }
    return bytes;
}

// A backend that would draw textures: it is not the null one, so textures keep their decoded pixels.
class DrawingBackend final : public Engine::RenderBackend {
public:
    std::string_view Name() const override { return "drawing"; }
    void BeginFrame(int, int) override {}
    void DrawCamera(const Engine::Camera&, const Engine::RenderSystem&) override {}
    void EndFrame() override {}
    bool CreateRenderTexture(Engine::RenderTexture&) override { return true; }
    void ReleaseRenderTexture(Engine::RenderTexture&) override {}
    void DisplayModeRequested(const Engine::Resolution&, Engine::FullScreenMode) override {}
};

}  // namespace

class RenderAssets : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        previousRoot = Resources::Root();
        root = std::filesystem::temp_directory_path() /
               ("morvent-render-assets-" + std::to_string(::getpid()) + "-" +
                std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        std::filesystem::remove_all(root);
        Write("Textures/Sheet.png", std::string(reinterpret_cast<const char*>(kPng), sizeof kPng));
        Write("Sprites/Icon.png", std::string(reinterpret_cast<const char*>(kPng), sizeof kPng));
        Write("Sprites/Broken.png", "not an image");
        Write(
            "Sprites/Cut.json",
            R"({"type": "Sprite", "texture": "Textures/Sheet", "rect": {"x": 1, "y": 0, "width": 1, "height": 2},
                  "pivot": {"x": 0, "y": 1}})");
        Write("Sprites/FromIcon.json", R"({"type": "Sprite", "texture": "Sprites/Icon"})");
        // An image given its border by a JSON file of the same name.
        Write("Sprites/Framed.png", std::string(reinterpret_cast<const char*>(kPng), sizeof kPng));
        Write("Sprites/Framed.json", R"({"type": "Sprite", "texture": "Sprites/Framed.png",
                                         "border": {"left": 1, "bottom": 0, "right": 1, "top": 2}})");
        Write("Sprites/TooWide.json", R"({"type": "Sprite", "texture": "Sprites/Framed.png",
                                          "border": {"left": 1, "bottom": 0, "right": 1.5, "top": 0}})");
        Write("Sprites/Negative.json", R"({"type": "Sprite", "texture": "Sprites/Framed.png",
                                           "border": {"left": -1, "bottom": 0, "right": 0, "top": 0}})");
        Write(
            "Sprites/Outside.json",
            R"({"type": "Sprite", "texture": "Textures/Sheet", "rect": {"x": 1, "y": 1, "width": 2, "height": 1}})");
        Write("Materials/Gold.json",
              R"({"type": "Material", "shader": "Standard/Lit",
                  "colors": {"_BaseColor": {"r": 1, "g": 0.8, "b": 0.2, "a": 1}},
                  "floats": {"_Metallic": 1}, "textures": {"_BaseMap": "Textures/Sheet"},
                  "keywords": ["_EMISSION"]})");
        Write("Materials/Renamed.json", R"({"type": "Material", "shader": "Gone/Shader"})");
        Write("Materials/BadTexture.json",
              R"({"type": "Material", "textures": {"_BaseMap": "Textures/None"}})");
        Resources::SetRoot(root.string());
    }
    void TearDown() override {
        Resources::SetRoot(previousRoot);
        std::filesystem::remove_all(root);
        WorldTest::TearDown();
    }
    void Write(const std::string& path, const std::string& content) {
        std::filesystem::create_directories((root / path).parent_path());
        std::ofstream(root / path, std::ios::binary) << content;
    }

    std::filesystem::path root;
    std::string previousRoot;
};

TEST_F(RenderAssets, PngFilesLoadAsTexturesWithTheBottomRowFirst) {
    auto texture = Resources::Load<Texture>("Textures/Sheet");
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->Width(), 2);
    EXPECT_EQ(texture->Height(), 2);
    EXPECT_EQ(texture->Name(), "Sheet");
    // Four bytes per pixel, rows from the bottom up. A PNG stores its top row first, so the loader
    // has to reverse the rows, and without that red would come first.
    const std::vector<std::uint8_t> expected = {
        0,   0, 255, 255, 255, 255, 255, 255,  // bottom row: blue, white
        255, 0, 0,   255, 0,   255, 0,   255,  // top row: red, green
    };
    EXPECT_EQ(texture->Pixels(), expected);
    // The comparison is between the returned pointers, so an equal copy would not pass.
    EXPECT_EQ(Resources::Load<Texture>("Textures/Sheet"), texture) << "cached by path";
}

TEST_F(RenderAssets, HeadlessTexturesReadTheirPixelsFromTheirFileOnlyWhenAskedFor) {
    const std::string png(reinterpret_cast<const char*>(kPng), sizeof kPng);
    Write("Textures/Later.png", png);
    Write("Textures/Gone.png", png);
    Write("Textures/Drawn.png", png);

    auto later = Resources::Load<Texture>("Textures/Later");
    ASSERT_TRUE(later);
    EXPECT_FALSE(later->HoldsPixels()) << "the null backend draws nothing";
    EXPECT_EQ(later->Width(), 2);
    const std::vector<std::uint8_t> expected = {0,   0, 255, 255, 255, 255, 255, 255,
                                                255, 0, 0,   255, 0,   255, 0,   255};
    EXPECT_EQ(std::as_const(*later).Pixels(), expected);
    EXPECT_TRUE(later->HoldsPixels());

    auto gone = Resources::Load<Texture>("Textures/Gone");
    ASSERT_TRUE(gone);
    std::filesystem::remove(root / "Textures/Gone.png");
    EXPECT_TRUE(gone->Pixels().empty());
    EXPECT_EQ(log->Count(Engine::LogLevel::Error, "Texture 'Gone': its pixels cannot be read"), 1);
    EXPECT_TRUE(gone->Pixels().empty()) << "the file is tried once";
    EXPECT_EQ(log->Count(Engine::LogLevel::Error, "Texture 'Gone'"), 1);

    Engine::Render::InstallBackend(std::make_unique<DrawingBackend>());
    auto drawn = Resources::Load<Texture>("Textures/Drawn");
    Engine::Render::InstallBackend(nullptr);
    ASSERT_TRUE(drawn);
    EXPECT_TRUE(drawn->HoldsPixels()) << "a drawing backend uploads them";
    std::filesystem::remove(root / "Textures/Drawn.png");
    EXPECT_EQ(drawn->Pixels(), expected);
}

TEST_F(RenderAssets, SpritesCoverTheWholeImageOrTheRectOfTheirJsonFile) {
    auto icon = Resources::Load<Sprite>("Sprites/Icon");
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->GetRect(), Engine::Rect(0, 0, 2, 2));
    EXPECT_EQ(icon->Pivot(), (Engine::Vector2{0.5f, 0.5f}));
    ASSERT_TRUE(icon->GetTexture());
    EXPECT_EQ(icon->GetTexture()->Width(), 2);
    EXPECT_FALSE(Resources::Load<Texture>("Sprites/Icon")) << "below Sprites/ an image is a sprite";

    auto cut = Resources::Load<Sprite>("Sprites/Cut");
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->GetRect(), Engine::Rect(1, 0, 1, 2));
    EXPECT_EQ(cut->Pivot(), (Engine::Vector2{0, 1}));
    EXPECT_EQ(cut->GetTexture(), Resources::Load<Texture>("Textures/Sheet")) << "the shared texture asset";

    auto fromIcon = Resources::Load<Sprite>("Sprites/FromIcon");
    ASSERT_TRUE(fromIcon);
    EXPECT_EQ(fromIcon->GetTexture(), icon->GetTexture()) << "another sprite's path names its texture";
    EXPECT_TRUE(fromIcon->Border().IsZero()) << "no border unless the file gives one";

    auto framed = Resources::Load<Sprite>("Sprites/Framed");
    ASSERT_TRUE(framed);
    EXPECT_EQ(framed->Border(), (Engine::SpriteBorder{1, 0, 1, 2}));
    EXPECT_EQ(framed->GetRect(), Engine::Rect(0, 0, 2, 2)) << "the image of the same name, whole";
}

TEST_F(RenderAssets, BordersWiderThanTheRectOrNegativeLoadNothingAndLog) {
    EXPECT_FALSE(Resources::Load<Sprite>("Sprites/TooWide"));
    EXPECT_FALSE(Resources::Load<Sprite>("Sprites/Negative"));
    EXPECT_EQ(log->Count(Engine::LogLevel::Error, "border"), 2);
}

TEST_F(RenderAssets, UnreadableImagesAndRectsOutsideTheTextureLoadNothingAndLog) {
    EXPECT_FALSE(Resources::Load<Sprite>("Sprites/Broken"));
    // Errors are counted by a piece of their text, so rewording the log message breaks this check.
    EXPECT_EQ(log->Count(Engine::LogLevel::Error, "not a readable PNG"), 1);
    EXPECT_FALSE(Resources::Load<Sprite>("Sprites/Outside"));
    EXPECT_EQ(log->Count(Engine::LogLevel::Error, "rect"), 1);
    EXPECT_FALSE(Resources::Load<Sprite>("Sprites/Missing"));
}

TEST_F(RenderAssets, ImagesClaimingMoreThanTheLargestTextureSizeAreRefusedBeforeTheirPixelsAreDecoded) {
    // A damaged header claiming 16000 x 16000 pixels would otherwise have the decoder allocate gigabytes.
    std::string error;
    const std::vector<std::uint8_t> huge = PngClaiming(16000, 16000);
    EXPECT_FALSE(Engine::DecodeImage(huge, error));
    EXPECT_NE(error.find("16000 x 16000"), std::string::npos) << error;
    EXPECT_NE(error.find("8192"), std::string::npos) << error;

    Write("Textures/Huge.png", std::string(huge.begin(), huge.end()));
    EXPECT_FALSE(Resources::Load<Texture>("Textures/Huge"));
    EXPECT_EQ(log->Count(Engine::LogLevel::Error, "at most 8192 on a side"), 1);

    // At the limit the size is accepted and the decoder judges the pixels (too few here).
    error.clear();
    EXPECT_FALSE(Engine::DecodeImage(PngClaiming(Engine::kMaxTextureSize, 1), error));
    EXPECT_EQ(error.find("on a side"), std::string::npos) << error;
    EXPECT_TRUE(Engine::DecodeImage(PngClaiming(2, 2), error)) << "the image itself decodes: " << error;
}

TEST_F(RenderAssets, AnImageWhoseChunkRunsPastTheEndOfTheFileIsRefusedBeforeTheDecoderReservesIt) {
    // The pixel chunk of kPng claiming 1.1 GB: the decoder would reserve that much before finding it short.
    std::vector<std::uint8_t> damaged(std::begin(kPng), std::end(kPng));
    ASSERT_EQ(std::memcmp(damaged.data() + 37, "IDAT", 4), 0);
    damaged[33] = 0x44;
    std::string error;
    EXPECT_FALSE(Engine::DecodeImage(damaged, error));
    EXPECT_NE(error.find("a chunk runs past the end of the file"), std::string::npos) << error;

    const std::vector<std::uint8_t> cut(std::begin(kPng), std::begin(kPng) + 50);
    EXPECT_FALSE(Engine::DecodeImage(cut, error)) << "a file cut inside its pixel chunk";
    EXPECT_NE(error.find("a chunk runs past the end of the file"), std::string::npos) << error;

    const std::vector<std::uint8_t> noChecksum(std::begin(kPng), std::end(kPng) - 2);
    EXPECT_TRUE(Engine::DecodeImage(noChecksum, error))
        << "the end chunk's checksum is not needed: " << error;

    std::vector<std::uint8_t> trailing(std::begin(kPng), std::end(kPng));
    trailing.insert(trailing.end(), {1, 2, 3});
    EXPECT_TRUE(Engine::DecodeImage(trailing, error)) << "bytes after the end chunk are ignored: " << error;
}

TEST_F(RenderAssets, MaterialsLoadTheirShaderValuesTexturesAndKeywords) {
    auto gold = Resources::Load<Material>("Materials/Gold");
    ASSERT_TRUE(gold);
    EXPECT_EQ(gold->Name(), "Gold");
    EXPECT_EQ(gold->GetShader(), Engine::Shader::Find("Standard/Lit"));
    // The colour written under _BaseColor in the file is what MainColor returns.
    EXPECT_EQ(gold->MainColor(), Engine::Color(1, 0.8f, 0.2f, 1));
    EXPECT_FLOAT_EQ(gold->GetFloat("_Metallic"), 1.0f);
    // The file sets only _Metallic, so 0.5 has to come from the shader.
    EXPECT_FLOAT_EQ(gold->GetFloat("_Smoothness"), 0.5f) << "unset values keep the shader default";
    EXPECT_EQ(gold->GetTexture("_BaseMap"), Resources::Load<Texture>("Textures/Sheet"));
    EXPECT_TRUE(gold->IsKeywordEnabled("_EMISSION"));
    EXPECT_EQ(Resources::Load<Material>("Materials/Gold"), gold) << "one shared object per path";

    auto renamed = Resources::Load<Material>("Materials/Renamed");
    // The fallback still logs one error naming the missing shader, so the mistake in the file
    // stays visible.
    ASSERT_TRUE(renamed) << "an unknown shader falls back to the default";
    EXPECT_EQ(renamed->GetShader(), Engine::Shader::Default());
    EXPECT_EQ(log->Count(Engine::LogLevel::Error, "Gone/Shader"), 1);

    // A missing texture is handled more strictly than a missing shader: the whole material fails
    // to load.
    EXPECT_FALSE(Resources::Load<Material>("Materials/BadTexture"));
    EXPECT_EQ(log->Count(Engine::LogLevel::Error, "Textures/None"), 1);
}

TEST_F(RenderAssets, RendererFieldsNameMaterialsByPathAndPrimitivesByName) {
    const Engine::ComponentType* type = Engine::TypeRegistry::Find("MeshRenderer");
    ASSERT_NE(type, nullptr);
    ASSERT_TRUE(type->readFields);
    auto* renderer = Engine::SceneObject::Create("Crate")->AddComponent<Engine::MeshRenderer>();

    // The null entry is an empty slot that still counts, giving two materials with nothing in the
    // second.
    Engine::JsonParseResult parsed = Engine::JsonParse(
        R"({"mesh": "Primitive/Box", "materials": ["Materials/Gold", null], "castShadows": false})");
    ASSERT_TRUE(parsed.ok);
    std::string error;
    ASSERT_TRUE(type->readFields(parsed.value, *renderer, nullptr, error)) << error;
    EXPECT_EQ(renderer->GetMesh(), Engine::Mesh::Primitive(Engine::PrimitiveMesh::Box));
    ASSERT_EQ(renderer->MaterialCount(), 2);
    EXPECT_EQ(renderer->SharedMaterial(0), Resources::Load<Material>("Materials/Gold"));
    EXPECT_EQ(renderer->SharedMaterial(1), nullptr);
    EXPECT_FALSE(renderer->CastsShadows());

    Engine::JsonValue written;
    type->writeFields(*renderer, written, nullptr);
    // The output is compared as exact text, so key order matters. receiveShadows was not in the
    // input and is written with the value the renderer already had, while the material appears as
    // its path again.
    EXPECT_EQ(
        Engine::JsonWrite(written),
        R"({"mesh":"Primitive/Box","materials":["Materials/Gold",null],"castShadows":false,"receiveShadows":true})");

    // The text is valid JSON, so the failure comes from reading the field. The error has to
    // contain the unknown name so that the faulty entry can be found.
    Engine::JsonParseResult bad = Engine::JsonParse(R"({"mesh": "Primitive/Teapot"})");
    EXPECT_FALSE(type->readFields(bad.value, *renderer, nullptr, error));
    EXPECT_NE(error.find("Teapot"), std::string::npos);
}
