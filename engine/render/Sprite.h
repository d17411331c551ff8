#pragma once
// A sprite: a rectangle of a texture (in pixels) with a pivot (0..1 within the rectangle).

#include <memory>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/render/Texture.h"

namespace Engine {

class Sprite : public Asset {
public:
    Sprite() = default;
    Sprite(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot = {0.5f, 0.5f})
        : texture(std::move(texture)), rect(rect), pivot(pivot) {}

    const std::shared_ptr<Texture>& GetTexture() const { return texture; }
    Rect GetRect() const { return rect; }
    Vector2 Pivot() const { return pivot; }

private:
    std::shared_ptr<Texture> texture;
    Rect rect;
    Vector2 pivot{0.5f, 0.5f};
};

}  // namespace Engine
