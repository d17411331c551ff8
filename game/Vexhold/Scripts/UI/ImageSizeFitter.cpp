/*
 * Rescales one rectangle each frame so that it matches its texture's proportions. The first frame
 * looks up the graphics and picks the rectangle; later frames wait until a texture turns up, then
 * resize.
 */
#include "Vexhold/Scripts/UI/ImageSizeFitter.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistration.h"
#include "engine/render/Sprite.h"

ENGINE_COMPONENT(Quenra::Vexhold::ImageSizeFitter)

namespace Quenra::Vexhold {

void ImageSizeFitter::OnFirstFrame() {
    rawImage = Engine::Ref<Engine::RawImage>(Owner()->GetComponent<Engine::RawImage>());
    image = Engine::Ref<Engine::Image>(Owner()->GetComponent<Engine::Image>());
    // The image wins for the rectangle, whereas the texture search in OnFrame asks the raw image
    // first.
    Engine::Graphic* graphic = image.Get() != nullptr ? static_cast<Engine::Graphic*>(image.Get())
                                                      : static_cast<Engine::Graphic*>(rawImage.Get());
    if (graphic != nullptr) rectTransform = Engine::Ref<Engine::RectTransform>(graphic->Rectangle());
}

void ImageSizeFitter::OnFrame() {
    // The first texture found is kept for good, so this search ends once it succeeds.
    if (texture == nullptr) {
        if (const Engine::RawImage* raw = rawImage.Get()) texture = raw->GetTexture();
        if (texture == nullptr && image.Get() != nullptr && image->GetSprite() != nullptr)
            texture = image->GetSprite()->GetTexture();
    }
    Engine::RectTransform* rect = rectTransform.Get();
    if (rect == nullptr || texture == nullptr) return;
    const Engine::Vector2 pixels{static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
    if (pixels.Magnitude() <= 0.0f) return;
    // A 300 x 400 rectangle (diagonal 500) with an 800 x 600 texture (diagonal 1000) gives k = 0.5
    // and becomes 400 x 300, diagonal still 500, so repeating this each frame does not make it
    // drift.
    const float k = rect->Size().Magnitude() / pixels.Magnitude();
    rect->SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Horizontal, k * pixels.x);
    rect->SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Vertical, k * pixels.y);
}

}  // namespace Quenra::Vexhold
