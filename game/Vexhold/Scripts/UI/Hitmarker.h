#pragma once
// The framework HUD's hit marker. Declared here with what the HUD object and the kill confirmation use;
// the framework HUD completes the widget (strokes, fade, sounds).

#include "engine/core/Component.h"

namespace Quenra::Vexhold {

class Hitmarker : public Engine::Component {
public:
    template <class V>
    void Fields(V& v) {
        v("maxSize", maxSize);
        v("minSize", minSize);
    }

    // Shows the marker, highlighted or not, with a one-shot sound or not, at `size` (maxSize when <= 0).
    void Enable(bool highlight, bool sfxOneShot, float size);

    // Authored.
    float maxSize = 20.0f;
    float minSize = 10.0f;
    // Set every frame by the HUD object.
    bool useSFX = true;

    // Not saved: the last request.
    int shows = 0;
    bool lastHighlight = false;
    float lastSize = 0.0f;
};

}  // namespace Quenra::Vexhold
