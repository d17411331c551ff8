#pragma once
// A shader: the named program a material draws with, and the properties it declares (colours, floats and
// textures by name, each with a default). Shaders come from a process-wide registry of the programs the
// backends know; Find() looks one up by name. Shaders are shared and never change once registered.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/storage/Fields.h"

namespace Engine {

enum class ShaderPropertyKind { Color = 0, Float = 1, Texture = 2 };

struct ShaderProperty {
    std::string name;  // "_BaseColor"
    ShaderPropertyKind kind = ShaderPropertyKind::Float;
    Color defaultColor = Color::White();
    float defaultFloat = 0.0f;
};

class Shader {
public:
    // `mainColor` and `mainTexture` name the declared properties that stand for the material's main colour
    // and main texture (empty when it has none).
    Shader(std::string name, std::vector<ShaderProperty> properties, std::string mainColor = {},
           std::string mainTexture = {});

    // The registered shader of that name; empty when there is none. Deterministic.
    static std::shared_ptr<const Shader> Find(std::string_view name);
    // Adds a shader to the registry, replacing one of the same name (the backends' extra programs).
    static void Register(std::shared_ptr<const Shader> shader);
    // Every registered name, in registration order.
    static std::vector<std::string> RegisteredNames();
    // The shader materials fall back to when theirs is unknown ("Standard/Lit").
    static std::shared_ptr<const Shader> Default();

    const std::string& Name() const { return name; }
    const std::vector<ShaderProperty>& Properties() const { return properties; }
    const ShaderProperty* FindProperty(std::string_view property) const;
    bool HasProperty(std::string_view property) const { return FindProperty(property) != nullptr; }
    const std::string& MainColorProperty() const { return mainColor; }
    const std::string& MainTextureProperty() const { return mainTexture; }

private:
    std::string name;
    std::vector<ShaderProperty> properties;
    std::string mainColor;
    std::string mainTexture;
};

// Shader fields are written as the shader's name. An unknown name logs an error and reads as the default
// shader, so a material whose program was renamed still loads and draws.
template <>
struct JsonCodec<std::shared_ptr<const Shader>> {
    static JsonValue Write(const std::shared_ptr<const Shader>& value, JsonContext* context);
    static bool Read(const JsonValue& json, std::shared_ptr<const Shader>& value, JsonContext* context,
                     std::string& error);
};

}  // namespace Engine
