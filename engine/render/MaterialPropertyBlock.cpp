/*
 * Looks up override values by property name. A missing value reads the same as a stored black, 0
 * or null, so a caller that must tell them apart asks the matching Has method first.
 */
#include "engine/render/MaterialPropertyBlock.h"

namespace Engine {

Color MaterialPropertyBlock::GetColor(std::string_view property) const {
    auto it = colors.find(property);
    return it != colors.end() ? it->second : Color::Black();
}

float MaterialPropertyBlock::GetFloat(std::string_view property) const {
    auto it = floats.find(property);
    return it != floats.end() ? it->second : 0.0f;
}

std::shared_ptr<Texture> MaterialPropertyBlock::GetTexture(std::string_view property) const {
    auto it = textures.find(property);
    return it != textures.end() ? it->second : nullptr;
}

void MaterialPropertyBlock::Clear() {
    colors.clear();
    floats.clear();
    textures.clear();
}

}  // namespace Engine
