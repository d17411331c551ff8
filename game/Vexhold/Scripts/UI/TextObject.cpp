/*
 * Eases a label's CanvasGroup alpha by one step per call, so a caller repeats FadeIn or FadeOut
 * every frame until the fade is done.
 */
#include "Vexhold/Scripts/UI/TextObject.h"

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"

namespace Quenra::Vexhold {

namespace {

void EaseAlpha(Engine::CanvasGroup* group, float target, float speed) {
    if (group == nullptr) return;
    const float a = group->Alpha();
    // The clamp stops a long frame from overshooting: at speed 10, a 0.02 s frame covers a fifth
    // of the remaining gap and a 0.2 s frame all of it.
    group->SetAlpha(a + (target - a) * Engine::Mathf::Clamp01(Engine::Time::Delta() * speed));
}

}  // namespace

void TextObject::FadeIn(const std::string& value, Engine::Color color, float speed) {
    if (Engine::Text* label = text.Get()) label->SetColor(color);
    FadeIn(value, speed);
}

void TextObject::FadeIn(const std::string& value, float speed) {
    if (Engine::Text* label = text.Get()) label->SetText(value);
    EaseAlpha(canvasGroup.Get(), 1.0f, speed);
}

void TextObject::FadeOut(float speed) {
    EaseAlpha(canvasGroup.Get(), 0.0f, speed);
}

float TextObject::Alpha() const {
    const Engine::CanvasGroup* group = canvasGroup.Get();
    return group != nullptr ? group->Alpha() : 0.0f;
}

}  // namespace Quenra::Vexhold
