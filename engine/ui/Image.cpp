/*
 * Computes the geometry of an image: its clamped fill amount, its size in sprite pixels and the
 * parts of a sliced sprite. SlicedQuads changes no state; it cuts the rectangle and the sprite's
 * texture area along matching lines and pairs the resulting cells.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/TypeRegistration.h"
#include "engine/core/VisualChanges.h"
#include "engine/ui/RectTransform.h"

ENGINE_COMPONENT(Engine::Image)
ENGINE_COMPONENT(Engine::RawImage)

namespace Engine {

void Image::SetFillAmount(float value) {
    const float clamped = std::isnan(value) ? 0.0f : Mathf::Clamp01(value);
    // An unchanged value returns before a visual change is noted.
    if (clamped == fillAmount) return;
    VisualChanges::Note();
    fillAmount = clamped;
}

void Image::SetNativeSize() {
    VisualChanges::Note();
    const std::shared_ptr<Sprite>& s = GetSprite();
    RectTransform* r = Rectangle();
    if (!s || !r) return;
    r->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, s->GetRect().width);
    r->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, s->GetRect().height);
}

std::vector<Image::Quad> Image::SlicedQuads(Rect rect) const {
    Rect uv{0, 0, 1, 1};
    SpriteBorder border;
    float uvLeft = 0, uvBottom = 0, uvRight = 0, uvTop = 0;  // the border's share of the uv rectangle
    if (sprite && sprite->GetTexture()) {
        const Rect s = sprite->GetRect();
        // At least 1, so a texture reporting zero size cannot cause a division by zero.
        const float tw = static_cast<float>(std::max(1, sprite->GetTexture()->Width()));
        const float th = static_cast<float>(std::max(1, sprite->GetTexture()->Height()));
        // Pixels become texture shares: a sprite at x 64, 32 wide, in a texture 256 wide gets uv x
        // 0.25 and width 0.125.
        uv = Rect(s.x / tw, s.y / th, s.width / tw, s.height / th);
        border = sprite->Border();
        uvLeft = border.left / tw;
        uvBottom = border.bottom / th;
        uvRight = border.right / tw;
        uvTop = border.top / th;
    }
    // This path ignores fillCenter and returns the quad even for an empty rectangle.
    if (border.IsZero()) return {{rect, uv}};

    // Borders that do not fit the rectangle shrink in proportion.
    auto fit = [](float& first, float& second, float size) {
        // Borders of 30 and 10 in a width of 20 give k = 0.5, so they become 15 and 5 and meet. A
        // negative size gives k = 0.
        const float both = first + second;
        if (both > size && both > 0) {
            const float k = std::max(0.0f, size) / both;
            first *= k;
            second *= k;
        }
    };
    // Only these copies shrink. The uv shares keep the full border, so a shrunken corner still
    // shows its whole artwork, squeezed.
    float left = border.left, right = border.right, bottom = border.bottom, top = border.top;
    fit(left, right, rect.width);
    fit(bottom, top, rect.height);

    // Cell i lies between lines i and i + 1, in position and uv alike.
    const float xs[4] = {rect.x, rect.x + left, rect.XMax() - right, rect.XMax()};
    const float ys[4] = {rect.y, rect.y + bottom, rect.YMax() - top, rect.YMax()};
    const float us[4] = {uv.x, uv.x + uvLeft, uv.XMax() - uvRight, uv.XMax()};
    const float vs[4] = {uv.y, uv.y + uvBottom, uv.YMax() - uvTop, uv.YMax()};
    std::vector<Quad> quads;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            if (row == 1 && column == 1 && !fillCenter) continue;
            const Rect position = Rect::MinMaxRect(xs[column], ys[row], xs[column + 1], ys[row + 1]);
            // Drops the strips left by a zero border, or the middle where shrunken borders meet.
            if (position.width <= 0 || position.height <= 0) continue;
            quads.push_back({position, Rect::MinMaxRect(us[column], vs[row], us[column + 1], vs[row + 1])});
        }
    }
    return quads;
}

}  // namespace Engine
