/*
 * Turns health into a fraction of the maximum and shows it as labels and two bars. UpdateCard
 * writes the labels at once and stores the fraction in `health`; OnFrame then puts the main bar on
 * it and eases or snaps the trailing bar. Each widget reference is tested before use, so a card
 * may lack some of them.
 */
#include "Vexhold/Scripts/UI/HealthDisplay.h"

#include <cmath>
#include <string>

#include "engine/core/Time.h"
#include "engine/core/TypeRegistration.h"
#include "engine/math/Mathf.h"

ENGINE_COMPONENT(Quenra::Vexhold::HealthDisplay)

namespace Quenra::Vexhold {

void HealthDisplay::UpdateCard(float currentHealth, float maxHealth, const std::string& actorName,
                               bool lerpHealth) {
    SetName(actorName);
    if (Engine::Text* label = healthText.Get())
        label->SetText(std::to_string(Engine::Mathf::CeilToInt(currentHealth)));
    // A maximum of 0 (a body not started yet) shows an empty bar rather than a NaN.
    const float fraction = maxHealth > 0.0f ? currentHealth / maxHealth : 0.0f;
    if (lerpHealth) {
        // Only the target changes here; the bars move at the next OnFrame.
        UpdateHealth(fraction);
    } else {
        UpdateHealthNoLerp(fraction);
    }
}

void HealthDisplay::SetName(const std::string& actorName) {
    if (Engine::Text* label = actorNameText.Get()) label->SetText(actorName);
}

void HealthDisplay::UpdateHealth(float fraction) {
    health = fraction;
}

void HealthDisplay::UpdateHealthNoLerp(float fraction) {
    health = fraction;
    if (Engine::Slider* bar = slider.Get()) bar->SetValue(fraction);
    if (Engine::Slider* trail = backgroundSlider.Get()) trail->SetValue(fraction);
}

void HealthDisplay::OnFrame() {
    if (Engine::Slider* bar = slider.Get()) bar->SetValue(health);
    Engine::Slider* trail = backgroundSlider.Get();
    if (trail == nullptr) return;
    if (lerp) {
        // The clamp stops a long frame from overshooting: at smoothness 5, a 0.1 s frame closes
        // half the remaining gap and 0.2 s or more lands on the target.
        const float step = Engine::Mathf::Clamp01(Engine::Time::Delta() * smoothness);
        trail->SetValue(trail->Value() + (health - trail->Value()) * step);
    } else {
        trail->SetValue(health);
    }
}

}  // namespace Quenra::Vexhold
