#pragma once
// The makers' older floating damage number: it rises moveY over `duration` while it grows with the
// damage, waits, fades out over half the duration and removes itself. Nothing in the game creates it.

#include "engine/core/Component.h"
#include "engine/core/ObjectReference.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Client {

class DamagePopupUI : public Engine::Component {
public:
    DamagePopupUI() { SkipFrameCalls(); }

    // Shows `damage` and plays the rise, grow, wait and fade; the object is destroyed at the end.
    void Setup(int damage);

    template <class V>
    void Fields(V& v) {
        v("text", text);
        v("duration", duration);
        v("moveY", moveY);
        v("scaleUp", scaleUp);
        v("fadeOutDelay", fadeOutDelay);
        v("damageScaleMultiplier", damageScaleMultiplier);
        v("rectTransform", rectTransform);
        v("canvasGroup", canvasGroup);
    }

    // Authored.
    Engine::Ref<Engine::Text> text;
    float duration = 1.0f;               // seconds of the rise
    float moveY = 50.0f;                 // pixels of the canvas
    float scaleUp = 1.0f;                // scale reached with no damage
    float fadeOutDelay = 0.5f;           // seconds between the rise and the fade
    float damageScaleMultiplier = 0.1f;  // extra scale per point of damage
    Engine::Ref<Engine::RectTransform> rectTransform;
    Engine::Ref<Engine::CanvasGroup> canvasGroup;
};

}  // namespace Client
