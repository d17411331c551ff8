#include "engine/ui/Image.h"

#include <cmath>

#include "engine/core/TypeRegistration.h"
#include "engine/core/VisualChanges.h"
#include "engine/ui/RectTransform.h"

ENGINE_COMPONENT(Engine::Image)
ENGINE_COMPONENT(Engine::RawImage)

namespace Engine {

void Image::SetFillAmount(float value) {
    const float clamped = std::isnan(value) ? 0.0f : Mathf::Clamp01(value);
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

}  // namespace Engine
