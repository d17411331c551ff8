#pragma once
// A sprite: a rectangle of a texture (in pixels) with a pivot (0..1 within the rectangle) and, for images
// drawn sliced, the widths of its four borders in pixels (the parts that keep their size when the image
// is stretched).

#include <memory>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/render/Texture.h"

namespace Engine {

// Border widths in pixels of the sprite's rectangle, each 0 or more; left + right and bottom + top never
// exceed the rectangle's width and height.
struct SpriteBorder {
    float left = 0;
    float bottom = 0;
    float right = 0;
    float top = 0;

    bool IsZero() const { return left <= 0 && bottom <= 0 && right <= 0 && top <= 0; }
    bool operator==(const SpriteBorder&) const = default;

    template <class V>
    void Fields(V& v) {
        v("left", left);
        v("bottom", bottom);
        v("right", right);
        v("top", top);
    }
};

class Sprite : public Asset {
public:
    Sprite() = default;
    Sprite(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot = {0.5f, 0.5f},
           SpriteBorder border = {})
        : texture(std::move(texture)), rect(rect), pivot(pivot), border(border) {}

    const std::shared_ptr<Texture>& GetTexture() const { return texture; }
    Rect GetRect() const { return rect; }
    Vector2 Pivot() const { return pivot; }
    const SpriteBorder& Border() const { return border; }

private:
    std::shared_ptr<Texture> texture;
    Rect rect;
    Vector2 pivot{0.5f, 0.5f};
    SpriteBorder border;
};

}  // namespace Engine
