#pragma once
// The player's health card in the framework HUD: a name, the health as a whole number rounded up, a bar
// and a trailing bar that follows it smoothly. Fed by the player's body every frame (with easing) and at
// its start (at once).

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectReference.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace Quenra::Vexhold {

class HealthDisplay : public Engine::Component {
public:
    template <class V>
    void Fields(V& v) {
        v("lerp", lerp);
        v("smoothness", smoothness);
        v("slider", slider);
        v("backgroundSlider", backgroundSlider);
        v("actorNameText", actorNameText);
        v("healthText", healthText);
    }

    // Name label, health label (rounded up: 101 for 100.2, 1 for 0.3) and the bar's target fraction; with
    // `lerpHealth` the frame update applies the target, otherwise both bars jump to it at once.
    void UpdateCard(float health, float maxHealth, const std::string& actorName, bool lerpHealth);
    void SetName(const std::string& actorName);
    // The target fraction of the bar.
    float TargetHealth() const { return health; }

protected:
    void OnFrame() override;

private:
    void UpdateHealth(float fraction);
    void UpdateHealthNoLerp(float fraction);

    // Authored.
    bool lerp = false;        // the trailing bar eases toward the target
    float smoothness = 5.0f;  // easing rate per second of the trailing bar
    Engine::Ref<Engine::Slider> slider;
    Engine::Ref<Engine::Slider> backgroundSlider;
    Engine::Ref<Engine::Text> actorNameText;
    Engine::Ref<Engine::Text> healthText;

    // Runtime.
    float health = 1.0f;  // target fraction 0..1
};

}  // namespace Quenra::Vexhold
