#pragma once
// Property values that override a renderer's materials for that renderer only (all its materials, or one
// material index), without touching the shared materials. Blocks are values: a renderer keeps a copy of the
// block it is given, so a cleared block handed back removes the override and the materials' own values show
// again.

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/VisualChanges.h"
#include "engine/math/Color.h"
#include "engine/render/Texture.h"

namespace Engine {

class MaterialPropertyBlock {
public:
    void SetColor(std::string_view property, Color value) {
        VisualChanges::Note();
        colors.insert_or_assign(std::string(property), value);
    }
    void SetFloat(std::string_view property, float value) {
        VisualChanges::Note();
        floats.insert_or_assign(std::string(property), value);
    }
    void SetTexture(std::string_view property, std::shared_ptr<Texture> value) {
        VisualChanges::Note();
        textures.insert_or_assign(std::string(property), std::move(value));
    }

    bool HasColor(std::string_view property) const { return colors.find(property) != colors.end(); }
    bool HasFloat(std::string_view property) const { return floats.find(property) != floats.end(); }
    bool HasTexture(std::string_view property) const { return textures.find(property) != textures.end(); }
    // The value held; black / 0 / none when the block holds none.
    Color GetColor(std::string_view property) const;
    float GetFloat(std::string_view property) const;
    std::shared_ptr<Texture> GetTexture(std::string_view property) const;

    void Clear();
    bool IsEmpty() const { return colors.empty() && floats.empty() && textures.empty(); }

    const std::map<std::string, Color, std::less<>>& Colors() const { return colors; }
    const std::map<std::string, float, std::less<>>& Floats() const { return floats; }
    const std::map<std::string, std::shared_ptr<Texture>, std::less<>>& Textures() const { return textures; }

private:
    std::map<std::string, Color, std::less<>> colors;
    std::map<std::string, float, std::less<>> floats;
    std::map<std::string, std::shared_ptr<Texture>, std::less<>> textures;
};

}  // namespace Engine
