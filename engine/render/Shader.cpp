/*
 * Keeps the process-wide list of shader programs and turns shader references in JSON into entries
 * of it. The list is filled with the built-in programs on first use; after that, entries are added
 * or replaced but never removed. Name lookups, the default shader and the JSON reader share one
 * linear search, so the next lookup sees a replacement. The list has no lock, so registering must
 * not overlap with other calls that use it.
 */
#include "engine/render/Shader.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/storage/Json.h"

namespace Engine {

namespace {

// The braces fill ShaderProperty in member order: name, kind, default colour, default float. A
// colour property leaves the float slot at 0.
ShaderProperty ColorProperty(std::string name, Color value = Color::White()) {
    return {std::move(name), ShaderPropertyKind::Color, value, 0.0f};
}
ShaderProperty FloatProperty(std::string name, float value = 0.0f) {
    return {std::move(name), ShaderPropertyKind::Float, Color::White(), value};
}
ShaderProperty TextureProperty(std::string name) {
    return {std::move(name), ShaderPropertyKind::Texture, Color::White(), 0.0f};
}

// The programs every backend provides. The GL backend implements these names; the null backend draws none.
std::vector<std::shared_ptr<const Shader>> BuiltIn() {
    std::vector<std::shared_ptr<const Shader>> out;
    // The order of these calls is the order RegisteredNames() reports. The last two arguments must
    // repeat names from the property list, since the constructor does not compare them.
    out.push_back(std::make_shared<Shader>(
        "Standard/Lit",
        std::vector<ShaderProperty>{ColorProperty("_BaseColor"), TextureProperty("_BaseMap"),
                                    ColorProperty("_EmissionColor", Color::Black()),
                                    TextureProperty("_EmissionMap"), FloatProperty("_Metallic"),
                                    FloatProperty("_Smoothness", 0.5f), FloatProperty("_Cutoff", 0.5f),
                                    TextureProperty("_BumpMap")},
        "_BaseColor", "_BaseMap"));
    out.push_back(std::make_shared<Shader>(
        "Standard/Unlit",
        std::vector<ShaderProperty>{ColorProperty("_BaseColor"), TextureProperty("_BaseMap")}, "_BaseColor",
        "_BaseMap"));
    // Cel shading: two shading bands (base and extra), a gradient and a shadow tint.
    out.push_back(std::make_shared<Shader>(
        "Toon/StylizedSurface",
        std::vector<ShaderProperty>{
            ColorProperty("_BaseColor"), TextureProperty("_BaseMap"), ColorProperty("_ColorDim"),
            FloatProperty("_SelfShadingSize", 0.5f), FloatProperty("_ShadowEdgeSize", 0.05f),
            FloatProperty("_Flatness", 1.0f), FloatProperty("_CelExtraEnabled"),
            ColorProperty("_ColorDimExtra"), FloatProperty("_SelfShadingSizeExtra", 0.6f),
            FloatProperty("_ShadowEdgeSizeExtra", 0.05f), FloatProperty("_FlatnessExtra", 1.0f),
            FloatProperty("_GradientEnabled"), ColorProperty("_ColorGradient"),
            FloatProperty("_GradientSize", 10.0f), FloatProperty("_LightContribution"),
            FloatProperty("_ShadowMode"), FloatProperty("_ShadowPower"),
            ColorProperty("_ShadowColor", Color::Black()), ColorProperty("_EmissionColor", Color::Black())},
        "_BaseColor", "_BaseMap"));
    out.push_back(std::make_shared<Shader>(
        "Particles/Unlit",
        std::vector<ShaderProperty>{ColorProperty("_BaseColor"), TextureProperty("_BaseMap"),
                                    ColorProperty("_EmissionColor", Color::Black())},
        "_BaseColor", "_BaseMap"));
    // The main colour and texture are named differently here than in the programs above, so code
    // that handles any shader asks MainColorProperty() and MainTextureProperty().
    out.push_back(std::make_shared<Shader>(
        "Sprites/Default", std::vector<ShaderProperty>{ColorProperty("_Color"), TextureProperty("_MainTex")},
        "_Color", "_MainTex"));
    out.push_back(std::make_shared<Shader>(
        "UI/Default", std::vector<ShaderProperty>{ColorProperty("_Color"), TextureProperty("_MainTex")},
        "_Color", "_MainTex"));
    // No main texture is passed, so MainTextureProperty() returns an empty string for this
    // program.
    out.push_back(std::make_shared<Shader>(
        "Effects/Outline",
        std::vector<ShaderProperty>{ColorProperty("_OutlineColor"), FloatProperty("_OutlineWidth", 2.0f)},
        "_OutlineColor"));
    out.push_back(std::make_shared<Shader>(
        "Effects/Line", std::vector<ShaderProperty>{ColorProperty("_BaseColor"), TextureProperty("_BaseMap")},
        "_BaseColor", "_BaseMap"));
    return out;
}

std::vector<std::shared_ptr<const Shader>>& Registry() {
    // Built on the first call, so a Register() that runs during another file's static
    // initialisation still finds the built-in programs in place.
    static std::vector<std::shared_ptr<const Shader>> registry = BuiltIn();
    return registry;
}

}  // namespace

Shader::Shader(std::string name, std::vector<ShaderProperty> properties, std::string mainColor,
               std::string mainTexture)
    : name(std::move(name)),
      properties(std::move(properties)),
      mainColor(std::move(mainColor)),
      mainTexture(std::move(mainTexture)) {}

// The match is exact, case included. The caller gets shared ownership, so its shader stays alive
// if Register() later replaces the entry.
std::shared_ptr<const Shader> Shader::Find(std::string_view name) {
    for (const auto& s : Registry()) {
        if (s->Name() == name) return s;
    }
    return nullptr;
}

void Shader::Register(std::shared_ptr<const Shader> shader) {
    if (!shader) return;
    auto& registry = Registry();
    auto it = std::find_if(registry.begin(), registry.end(),
                           [&](const auto& s) { return s->Name() == shader->Name(); });
    // Overwriting in place keeps names unique and the entry's position unchanged. Holders of the
    // old pointer keep the old shader until they look the name up again.
    if (it != registry.end()) {
        *it = std::move(shader);
    } else {
        registry.push_back(std::move(shader));
    }
}

std::vector<std::string> Shader::RegisteredNames() {
    std::vector<std::string> out;
    for (const auto& s : Registry()) out.push_back(s->Name());
    return out;
}

std::shared_ptr<const Shader> Shader::Default() {
    // Looked up on each call, so a shader registered under this name takes over as the default.
    // Never null, because the list starts with this name and loses no entry.
    return Find("Standard/Lit");
}

// The pointer leads into this shader's own list and is valid only while the shader lives; null
// when the name is not declared.
const ShaderProperty* Shader::FindProperty(std::string_view property) const {
    for (const ShaderProperty& p : properties) {
        if (p.name == property) return &p;
    }
    return nullptr;
}

JsonValue JsonCodec<std::shared_ptr<const Shader>>::Write(const std::shared_ptr<const Shader>& value,
                                                          JsonContext* /*context*/) {
    // An empty pointer becomes JSON null, which Read() turns into the default shader, so an empty
    // reference does not come back empty.
    return value ? JsonValue(value->Name()) : JsonValue();
}

bool JsonCodec<std::shared_ptr<const Shader>>::Read(const JsonValue& json,
                                                    std::shared_ptr<const Shader>& value,
                                                    JsonContext* /*context*/, std::string& error) {
    if (json.IsNull()) {
        value = Shader::Default();
        return true;
    }
    // Only a value of the wrong kind fails the read, and it leaves the caller's shader as it was.
    if (!json.IsString()) {
        error = "expected a shader name";
        return false;
    }
    value = Shader::Find(json.AsString());
    if (!value) {
        Log::Error("Unknown shader '" + json.AsString() + "': using " + Shader::Default()->Name() +
                   ". Register the shader or fix the name.");
        value = Shader::Default();
    }
    return true;
}

}  // namespace Engine
