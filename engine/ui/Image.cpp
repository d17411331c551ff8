#include "engine/ui/Image.h"

#include <cmath>

#include "engine/core/TypeRegistration.h"
#include "engine/resources/Resources.h"
#include "engine/ui/RectTransform.h"

ENGINE_COMPONENT(Engine::Image)
ENGINE_COMPONENT(Engine::RawImage)

namespace Engine {

const std::shared_ptr<Sprite>& Image::GetSprite() const {
    // The authored path resolves on first read after it changed (loading writes the path only).
    if (loadedPath != spritePath) {
        loadedPath = spritePath;
        sprite = spritePath.empty() ? nullptr : Resources::Load<Sprite>(spritePath);
    }
    return sprite;
}

void Image::SetSprite(std::shared_ptr<Sprite> value) {
    sprite = std::move(value);
    spritePath = sprite ? sprite->Path() : std::string();
    loadedPath = spritePath;
}

void Image::SetFillAmount(float value) {
    fillAmount = std::isnan(value) ? 0.0f : Mathf::Clamp01(value);
}

void Image::SetNativeSize() {
    const std::shared_ptr<Sprite>& s = GetSprite();
    RectTransform* r = Rectangle();
    if (!s || !r) return;
    r->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, s->GetRect().width);
    r->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, s->GetRect().height);
}

const std::shared_ptr<Texture>& RawImage::GetTexture() const {
    if (loadedPath != texturePath) {
        loadedPath = texturePath;
        texture = texturePath.empty() ? nullptr : Resources::Load<Texture>(texturePath);
    }
    return texture;
}

void RawImage::SetTexture(std::shared_ptr<Texture> value) {
    texture = std::move(value);
    texturePath = texture ? texture->Path() : std::string();
    loadedPath = texturePath;
}

}  // namespace Engine
