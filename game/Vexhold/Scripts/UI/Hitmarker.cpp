/*
 * Shows a marker at full strength on a hit, then shrinks, straightens and fades it frame by frame.
 * OnCreate must come first, since it gathers the rectangle and images that Show and OnFrame work
 * on. Show and OnFrame share fadeTimer: Show sets it to fadeDelay, and OnFrame leaves the alpha
 * alone until it has run out.
 */
#include "Vexhold/Scripts/UI/Hitmarker.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistration.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"

ENGINE_COMPONENT(Quenra::Vexhold::Hitmarker)

namespace Quenra::Vexhold {

void Hitmarker::OnCreate() {
    if (const Engine::CanvasGroup* group = hitmakerObject.Get())
        rectTransform = Engine::Ref<Engine::RectTransform>(Engine::GetRectTransform(group->Owner()));
    // Clearing first keeps a repeated call from listing the same images twice.
    images.clear();
    for (Engine::RawImage* image : Owner()->GetComponentsInChildren<Engine::RawImage>(true))
        images.emplace_back(image);
    if (Engine::CanvasGroup* group = hitmakerObject.Get()) group->SetAlpha(0.0f);
    fadeTimer = 0.0f;
}

void Hitmarker::OnEnable() {
    // Every profile is equipped up front, because Show picks one at random.
    for (const std::shared_ptr<AudioProfile>& profile : SFX) hitmarkSound.Equip(Owner(), profile);
}

float Hitmarker::Alpha() const {
    const Engine::CanvasGroup* group = hitmakerObject.Get();
    return group != nullptr ? group->Alpha() : 0.0f;
}

void Hitmarker::Enable(bool highlighted, bool sfxOneShot, float size) {
    // A size of zero or less stands for maxSize.
    Show(highlighted, sfxOneShot, size > 0.0f ? size : maxSize);
}

void Hitmarker::Show(bool highlighted, bool sfxOneShot, float size) {
    if (!SFX.empty() && useSFX) {
        const std::shared_ptr<AudioProfile>& profile =
            SFX[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(SFX.size())))];
        if (profile == nullptr) return;
        hitmarkSound.Update(profile);
        // Unless one-shot is asked for, the earlier hit sound is cut before the new one plays;
        // with it, the call to Stop is skipped.
        if (!sfxOneShot) hitmarkSound.Stop();
        hitmarkSound.PlayOneShot(Owner(), profile);
    }
    for (const Engine::Ref<Engine::RawImage>& image : images) {
        if (Engine::RawImage* stroke = image.Get()) stroke->SetColor(highlighted ? highlight : normal);
    }
    if (Engine::CanvasGroup* group = hitmakerObject.Get()) group->SetAlpha(1.0f);
    fadeTimer = fadeDelay;
    if (Engine::RectTransform* rect = rectTransform.Get()) rect->SetSizeDelta({size, size});
    Engine::Transform* self = GetTransform();
    const float tilt = Engine::Random::Range(-rotaionAmount, rotaionAmount);
    // The random tilt is multiplied onto the current local rotation instead of replacing it, so
    // tilts from hits in quick succession combine.
    self->SetLocalRotation(self->LocalRotation() * Engine::Quaternion::Euler(0.0f, 0.0f, tilt));
}

void Hitmarker::OnFrame() {
    const float dt = Engine::Time::Delta();
    if (Engine::RectTransform* rect = rectTransform.Get()) {
        const Engine::Vector2 size = rect->SizeDelta();
        // With minSize 10, a size of 50 and a frame of 1/60 s, the factor is 0.5 and the size
        // becomes 30, then 20 on the next such frame. From 1/30 s upwards the clamp makes it reach
        // minSize in one frame.
        const Engine::Vector2 target{minSize, minSize};
        // Once the easing has settled the size stays put, and is not placed again.
        const Engine::Vector2 eased = size + (target - size) * Engine::Mathf::Clamp01(dt * 30.0f);
        if (eased != size) rect->SetSizeDelta(eased);
        rect->SetLocalRotation(
            Engine::Quaternion::Slerp(rect->LocalRotation(), Engine::Quaternion::Identity(), dt * 8.0f));
    }
    if (fadeTimer > 0.0f) fadeTimer -= dt;
    // Tested after the countdown, so fading begins in the very frame the delay runs out. A new hit
    // refills the timer and restores full alpha, even in the middle of a fade.
    if (fadeTimer <= 0.0f) {
        if (Engine::CanvasGroup* group = hitmakerObject.Get()) {
            const float a = group->Alpha();
            group->SetAlpha(a + (0.0f - a) * Engine::Mathf::Clamp01(dt * fadeSpeed));
        }
    }
}

}  // namespace Quenra::Vexhold
