#pragma once
// The framework HUD's red vignette, flashed when the player's body takes a hit: every applied hit sets
// its fading group's alpha to `alpha`, and every frame the alpha eases back toward 0 by
// clamp01(frame time x fadeSpeed). The group (on the same object) starts at 0.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"

namespace Quenra::Vexhold {

class DamageIndicator : public Engine::Component {
public:
    template <class V>
    void Fields(V& v) {
        v("alpha", alpha);
        v("fadeSpeed", fadeSpeed);
    }

    // Called on every applied hit on the player's body.
    void Show();
    // The overlay's alpha now (0 without a fading group).
    float Alpha() const;

protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    Engine::CanvasGroup* Group();

    // Authored.
    float alpha = 0.4f;      // overlay alpha right after a hit
    float fadeSpeed = 2.0f;  // easing rate per second back to 0

    // Runtime.
    Engine::Ref<Engine::CanvasGroup> screenEffects;
};

}  // namespace Quenra::Vexhold
