#pragma once
// The framework HUD's red vignette, flashed when the player's body takes a hit. Declared here with the
// operation the player's health calls; the framework HUD completes the widget (fade, alpha).

#include "engine/core/Component.h"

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

    // Authored.
    float alpha = 0.4f;      // overlay alpha right after a hit
    float fadeSpeed = 2.0f;  // fade-out rate per second

    // Not saved.
    int shows = 0;
};

}  // namespace Quenra::Vexhold
