/*
 * Stores per-material overrides of shader properties and resolves reads by falling back from the
 * material's own maps to the shader's declaration. Setters write into the maps and bump
 * `revision`, which tells a consumer that its uploaded copy is stale. The main colour and main
 * texture methods only choose a property name, then go through the ordinary getters and setters.
 */
#include "engine/render/Material.h"

#include <algorithm>

#include "engine/core/VisualChanges.h"
#include "engine/resources/AssetRegistration.h"

ENGINE_JSON_ASSET(Engine::Material)

namespace Engine {

namespace {

// The main colour property of a material without a declared one.
constexpr std::string_view kFallbackMainColor = "_BaseColor";
constexpr std::string_view kFallbackMainTexture = "_BaseMap";

}  // namespace

Material::Material() : Material(nullptr) {}

// The parameter hides the member of the same name, so the test and the move both act on the
// argument.
Material::Material(std::shared_ptr<const Shader> shader)
    : shader(shader ? std::move(shader) : Shader::Default()) {}

// The new material starts at revision 0 and ends at 1, because CopyPropertiesFrom bumps it.
// Texture pointers are copied, so both materials refer to the same Texture objects.
std::shared_ptr<Material> Material::Copy() const {
    auto copy = std::make_shared<Material>(shader);
    copy->CopyPropertiesFrom(*this);
    copy->SetName(Name() + " (Instance)");
    return copy;
}

void Material::CopyPropertiesFrom(const Material& other) {
    // Copying from itself would change nothing, so it returns before the revision bump.
    if (&other == this) return;
    shader = other.shader;
    colors = other.colors;
    floats = other.floats;
    textures = other.textures;
    keywords = other.keywords;
    // The revision counts this object's own changes and is not taken from `other`.
    ++revision;
}

void Material::SetShader(std::shared_ptr<const Shader> value) {
    VisualChanges::Note();
    if (!value) return;
    shader = std::move(value);
    ++revision;
}

bool Material::HasProperty(std::string_view property) const {
    return shader && shader->HasProperty(property);
}

Color Material::GetColor(std::string_view property) const {
    if (auto it = colors.find(property); it != colors.end()) return it->second;
    const ShaderProperty* p = shader ? shader->FindProperty(property) : nullptr;
    // The kind must match: reading a float property as a colour gives black, not a converted
    // value.
    return p && p->kind == ShaderPropertyKind::Color ? p->defaultColor : Color::Black();
}

void Material::SetColor(std::string_view property, Color value) {
    VisualChanges::Note();
    // The map owns its keys, so a string is built here; lookups search with the view directly,
    // through std::less<>.
    colors.insert_or_assign(std::string(property), value);
    ++revision;
}

float Material::GetFloat(std::string_view property) const {
    if (auto it = floats.find(property); it != floats.end()) return it->second;
    const ShaderProperty* p = shader ? shader->FindProperty(property) : nullptr;
    return p && p->kind == ShaderPropertyKind::Float ? p->defaultFloat : 0.0f;
}

void Material::SetFloat(std::string_view property, float value) {
    VisualChanges::Note();
    floats.insert_or_assign(std::string(property), value);
    ++revision;
}

// Ints live in the float map, so the value is cut towards zero (2.9 gives 2) and whole numbers
// above 16777216 may not survive exactly.
int Material::GetInt(std::string_view property) const {
    return static_cast<int>(GetFloat(property));
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view property) const {
    auto it = textures.find(property);
    return it != textures.end() ? it->second : nullptr;
}

void Material::SetTexture(std::string_view property, std::shared_ptr<Texture> value) {
    VisualChanges::Note();
    // A null texture is stored as an entry rather than erasing the key, so Textures() still lists
    // the property.
    textures.insert_or_assign(std::string(property), std::move(value));
    ++revision;
}

Color Material::MainColor() const {
    return GetColor(shader && !shader->MainColorProperty().empty()
                        ? std::string_view(shader->MainColorProperty())
                        : kFallbackMainColor);
}

void Material::SetMainColor(Color value) {
    VisualChanges::Note();
    // Picks the name by the same rule as MainColor(), so a value set here is the one read there.
    SetColor(shader && !shader->MainColorProperty().empty() ? std::string_view(shader->MainColorProperty())
                                                            : kFallbackMainColor,
             value);
}

std::shared_ptr<Texture> Material::MainTexture() const {
    return GetTexture(shader && !shader->MainTextureProperty().empty()
                          ? std::string_view(shader->MainTextureProperty())
                          : kFallbackMainTexture);
}

void Material::SetMainTexture(std::shared_ptr<Texture> value) {
    VisualChanges::Note();
    SetTexture(shader && !shader->MainTextureProperty().empty()
                   ? std::string_view(shader->MainTextureProperty())
                   : kFallbackMainTexture,
               std::move(value));
}

void Material::EnableKeyword(std::string_view keyword) {
    // Skipping a keyword already present keeps its place in the order and adds no duplicate.
    if (keyword.empty() || IsKeywordEnabled(keyword)) return;
    keywords.emplace_back(keyword);
    ++revision;
}

void Material::DisableKeyword(std::string_view keyword) {
    auto it = std::find(keywords.begin(), keywords.end(), keyword);
    if (it == keywords.end()) return;
    // The other keywords keep their order; enabling this one again puts it at the end.
    keywords.erase(it);
    ++revision;
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
    return std::find(keywords.begin(), keywords.end(), keyword) != keywords.end();
}

}  // namespace Engine
