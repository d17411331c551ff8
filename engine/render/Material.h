#pragma once
// A material: a shader and the values of its properties (colours, floats and textures by property name),
// plus enabled shader keywords. Materials are assets ("Materials/X" -> assets/Materials/X.json with
// "type": "Material"); loaded ones are shared, so renderers compare them by identity. A renderer's own
// instance is a copy (see Renderer::GetMaterial). Writes change this material only, at once.
//
// Reads of a property that holds no value give the shader's declared default, else black / 0 / none.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/VisualChanges.h"
#include "engine/math/Color.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/resources/Asset.h"

namespace Engine {

class Material : public Asset {
public:
    // A material of the default shader.
    Material();
    // A null shader gives the default shader.
    explicit Material(std::shared_ptr<const Shader> shader);

    // A new material with this one's shader, values, keywords and name + " (Instance)".
    std::shared_ptr<Material> Copy() const;
    // Takes the shader, every value and the keywords of `other`; the name stays.
    void CopyPropertiesFrom(const Material& other);

    const std::shared_ptr<const Shader>& GetShader() const { return shader; }
    // Values already set are kept (a property the new shader lacks keeps its value, unused). A null shader
    // is ignored.
    void SetShader(std::shared_ptr<const Shader> value);

    // Whether the shader declares the property.
    bool HasProperty(std::string_view property) const;

    Color GetColor(std::string_view property) const;
    void SetColor(std::string_view property, Color value);
    float GetFloat(std::string_view property) const;
    void SetFloat(std::string_view property, float value);
    int GetInt(std::string_view property) const;
    void SetInt(std::string_view property, int value) {
        VisualChanges::Note();
        SetFloat(property, static_cast<float>(value));
    }
    std::shared_ptr<Texture> GetTexture(std::string_view property) const;
    void SetTexture(std::string_view property, std::shared_ptr<Texture> value);

    // The shader's main colour and main texture ("_BaseColor" and "_BaseMap" for the standard shaders).
    Color MainColor() const;
    void SetMainColor(Color value);
    std::shared_ptr<Texture> MainTexture() const;
    void SetMainTexture(std::shared_ptr<Texture> value);

    void EnableKeyword(std::string_view keyword);
    void DisableKeyword(std::string_view keyword);
    bool IsKeywordEnabled(std::string_view keyword) const;
    // Enabled keywords in the order they were first enabled.
    const std::vector<std::string>& Keywords() const { return keywords; }

    // Values held (for backends and saving).
    const std::map<std::string, Color, std::less<>>& Colors() const { return colors; }
    const std::map<std::string, float, std::less<>>& Floats() const { return floats; }
    const std::map<std::string, std::shared_ptr<Texture>, std::less<>>& Textures() const { return textures; }
    // Bumped on every change, so a GPU backend knows to upload again.
    unsigned Revision() const { return revision; }

    // File form: {"type": "Material", "shader": "Standard/Lit", "colors": {"_BaseColor": {"r": 1, "g": 0,
    // "b": 0, "a": 1}}, "floats": {"_Smoothness": 0.2}, "textures": {"_BaseMap": "Textures/Metal"},
    // "keywords": ["_EMISSION"]}. Every key is optional.
    template <class V>
    void Fields(V& v) {
        v("shader", shader);
        v("colors", colors);
        v("floats", floats);
        v("textures", textures);
        v("keywords", keywords);
    }

private:
    std::shared_ptr<const Shader> shader;
    std::map<std::string, Color, std::less<>> colors;
    std::map<std::string, float, std::less<>> floats;
    std::map<std::string, std::shared_ptr<Texture>, std::less<>> textures;
    std::vector<std::string> keywords;
    unsigned revision = 0;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace Engine
