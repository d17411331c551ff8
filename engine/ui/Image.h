#pragma once
// An image: a sprite (or a plain rectangle without one) tinted by the graphic's colour. A filled image
// shows fillAmount (0..1) of itself: horizontally, vertically or as a radial sweep from its origin. A
// sliced image draws its sprite in nine parts cut by the sprite's border: the corners keep their pixel
// size, the edges stretch along their side and the centre both ways (or is left out when fillCenter is
// off); a sprite without a border draws as a simple image.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/VisualChanges.h"
#include "engine/math/Mathf.h"

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace Engine {

class Image final : public Graphic {
public:
    // One part of an image's geometry: where it lies in the rectangle's local space and the part of the
    // texture it shows (0..1 coordinates, v up).
    struct Quad {
        Rect position;
        Rect uv;
    };

    enum class ImageType { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
    enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };

    // nullptr: none (a plain rectangle). Authored as a resource path.
    const std::shared_ptr<Sprite>& GetSprite() const { return sprite; }
    void SetSprite(std::shared_ptr<Sprite> value) {
        VisualChanges::Note();
        sprite = std::move(value);
    }

    ImageType Type() const { return type; }
    void SetType(ImageType value) {
        VisualChanges::Note();
        type = value;
    }
    FillMethod GetFillMethod() const { return fillMethod; }
    void SetFillMethod(FillMethod value) {
        VisualChanges::Note();
        fillMethod = value;
    }
    // 0: left / bottom / the method's first origin.
    int FillOrigin() const { return fillOrigin; }
    void SetFillOrigin(int value) {
        VisualChanges::Note();
        fillOrigin = value;
    }
    bool FillClockwise() const { return fillClockwise; }
    void SetFillClockwise(bool value) {
        VisualChanges::Note();
        fillClockwise = value;
    }
    float FillAmount() const { return fillAmount != fillAmount ? 0.0f : Mathf::Clamp01(fillAmount); }
    // Clamped to 0..1; NaN reads as 0.
    void SetFillAmount(float value);
    bool PreserveAspect() const { return preserveAspect; }
    void SetPreserveAspect(bool value) {
        VisualChanges::Note();
        preserveAspect = value;
    }
    // Whether a sliced image draws its centre part.
    bool FillCenter() const { return fillCenter; }
    void SetFillCenter(bool value) {
        VisualChanges::Note();
        fillCenter = value;
    }
    // Sizes the rectangle to the sprite's pixel size (nothing without a sprite).
    void SetNativeSize();

    // The parts of the sliced image drawn over `rect` (local space; one unit is one sprite pixel), in rows
    // from the bottom, left to right, empty parts left out. Where the rectangle is smaller than the two
    // borders of an axis, both borders shrink in proportion so they meet without overlapping. Without a
    // sprite or a border: the one whole quad.
    std::vector<Quad> SlicedQuads(Rect rect) const;

    template <class V>
    void Fields(V& v) {
        Graphic::Fields(v);
        v("sprite", sprite);
        v("imageType", type);  // "type" names the component in object files
        v("fillMethod", fillMethod);
        v("fillOrigin", fillOrigin);
        v("fillClockwise", fillClockwise);
        v("fillAmount", fillAmount);
        v("preserveAspect", preserveAspect);
        v("fillCenter", fillCenter);
    }

private:
    // Authored.
    std::shared_ptr<Sprite> sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    float fillAmount = 1.0f;
    bool preserveAspect = false;
    bool fillCenter = true;
};

// A texture drawn as is (a render texture included), tinted by the colour, showing the uvRect part of
// the texture (0..1 coordinates).
class RawImage final : public Graphic {
public:
    const std::shared_ptr<Texture>& GetTexture() const { return texture; }
    // nullptr clears it.
    void SetTexture(std::shared_ptr<Texture> value) {
        VisualChanges::Note();
        texture = std::move(value);
    }
    Rect UvRect() const { return uvRect; }
    void SetUvRect(Rect value) {
        VisualChanges::Note();
        uvRect = value;
    }

    template <class V>
    void Fields(V& v) {
        Graphic::Fields(v);
        v("texture", texture);
        v("uvRect", uvRect);
    }

private:
    std::shared_ptr<Texture> texture;  // authored as a resource path
    Rect uvRect{0, 0, 1, 1};
};

}  // namespace Engine
