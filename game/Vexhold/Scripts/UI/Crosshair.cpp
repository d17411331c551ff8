#include "Vexhold/Scripts/UI/Crosshair.h"

#include "Vexhold/Scripts/Other/ExtensionMethods.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistration.h"
#include "engine/math/Mathf.h"

ENGINE_COMPONENT(Quenra::Vexhold::Crosshair)

namespace Quenra::Vexhold {

namespace {

void EaseAlpha(Engine::CanvasGroup* group, float target, float speed) {
    if (group == nullptr) return;
    const float a = group->Alpha();
    group->SetAlpha(a + (target - a) * Engine::Mathf::Clamp01(Engine::Time::Delta() * speed));
}

float AlphaOf(const Engine::Ref<Engine::CanvasGroup>& group) {
    return group.Get() != nullptr ? group->Alpha() : 0.0f;
}

}  // namespace

// The firearm starts driving the crosshair in the frame it is created, so the search runs at creation.
void Crosshair::OnCreate() {
    floatingRect = Engine::Ref<FloatingRect>(ExtensionMethods::SearchFor<FloatingRect>(this));
}

float Crosshair::LinesAlpha() const {
    return AlphaOf(lines);
}

float Crosshair::DotAlpha() const {
    return AlphaOf(dot);
}

// The spray holds still most frames: an unchanged size is not placed again (the rectangles under the gap
// already sit where that size puts them).
void Crosshair::UpdateSize(float currentSpray) {
    Engine::RectTransform* gap = holder.Get();
    if (gap == nullptr) return;
    const Engine::Vector2 size = Engine::Vector2::One() * (currentSpray * deltaSizeMultipler);
    if (size != gap->SizeDelta()) gap->SetSizeDelta(size);
}

void Crosshair::Show() {
    EaseAlpha(lines.Get(), 1.0f, fadeSpeed);
    EaseAlpha(dot.Get(), 1.0f, fadeSpeed);
}

void Crosshair::HideLines() {
    EaseAlpha(lines.Get(), 0.0f, fadeSpeed);
}

void Crosshair::HideAll() {
    EaseAlpha(lines.Get(), 0.0f, 2.0f * fadeSpeed);
    EaseAlpha(dot.Get(), 0.0f, 2.0f * fadeSpeed);
    if (Engine::RectTransform* gap = holder.Get()) {
        const Engine::Vector2 size = gap->SizeDelta();
        gap->SetSizeDelta(size - size * Engine::Mathf::Clamp01(Engine::Time::Delta() * 0.5f * smoothness));
    }
}

void Crosshair::SetFloatingTarget(const Engine::Vector3& worldPoint) {
    // The rectangle follows this point when it is authored with targetType Position.
    if (FloatingRect* rect = floatingRect.Get()) rect->position = worldPoint;
}

}  // namespace Quenra::Vexhold
