/*
 * Feeds a character's name, colour, health and armour into the authored labels and images, and
 * keeps a world-space widget turned with the camera. UpdateHealthCanvas stores the player flag
 * that UpdateInfo reads, so it has to run first if the player's canvas is to stay visible at zero
 * health. Each widget reference is tested before use, so a layout may leave parts out.
 */
#include "GameAssets/Scripts/Client/CharacterCanvas.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/core/TypeRegistration.h"
#include "engine/math/Quaternion.h"

ENGINE_COMPONENT(Client::CharacterCanvas)

namespace Client {

std::string CharacterCanvas::ValueText(float value, float maximum) {
    return std::to_string(std::lround(value)) + "/" + std::to_string(std::lround(maximum));
}

// The test avoids a division by zero. The result is not clamped: 120 of 100 gives 1.2.
float CharacterCanvas::Fraction(float value, float maximum) {
    return maximum > 0.0f ? value / maximum : 0.0f;
}

void CharacterCanvas::OnFirstFrame() {
    mainCamera = Engine::Ref<Engine::Camera>(Engine::Camera::Main());
}

void CharacterCanvas::OnLateFrame() {
    if (IsUiCanvas) return;
    // The camera found on the first frame may be gone later, so a dead reference is looked up
    // again.
    if (!mainCamera.IsAlive()) mainCamera = Engine::Ref<Engine::Camera>(Engine::Camera::Main());
    const Engine::Camera* view = mainCamera.Get();
    if (view == nullptr) return;
    const Engine::Vector3 away = GetTransform()->Position() - view->GetTransform()->Position();
    // With the canvas exactly at the camera there is no direction to look along, so the last
    // rotation stays.
    if (away.SqrMagnitude() > 0.0f) GetTransform()->SetRotation(Engine::Quaternion::LookRotation(away));
}

void CharacterCanvas::UpdateHealthCanvas(Engine::Color color, const std::string& characterName,
                                         bool isPlayer) {
    isPlayerCanvas = isPlayer;
    if (Engine::Image* heart = HeartImage.Get()) heart->SetColor(color);
    if (Engine::Image* bar = HpBar.Get()) bar->SetColor(color);
    if (Engine::Text* label = NameText.Get()) label->SetText(characterName);
}

Engine::Tween CharacterCanvas::FillSequence(Engine::Image* bar, Engine::Image* highlight, float fraction) {
    auto fill = [](Engine::Image* image, float end, float seconds) {
        // A missing image still takes up its time, so the highlight starts 0.05 s in with or
        // without a bar.
        if (image == nullptr) return Engine::Tween::Sequence().AppendInterval(seconds);
        // The tween can outlive the image, so the lambdas hold a checked reference instead of the
        // raw pointer.
        const Engine::Ref<Engine::Image> target(image);
        return Engine::Tween::To<float>([target] { return target ? target->FillAmount() : 0.0f; },
                                        [target](float amount) {
                                            if (target) target->SetFillAmount(amount);
                                        },
                                        end, seconds)
            .SetTarget(image);
    };
    Engine::Tween sequence = Engine::Tween::Sequence();
    sequence.Append(fill(bar, fraction, kBarSeconds));
    sequence.Append(fill(highlight, fraction, kHighlightSeconds));
    return sequence;
}

void CharacterCanvas::UpdateInfo(float health, float maxHealth, float armor, float maxArmor) {
    if (Engine::SceneObject* panel = ArmorPanel.Get()) panel->SetActive(armor > 0.0f);
    if (Engine::Text* label = ArmorText.Get())
        label->SetText(armor < 0.0f ? "0" : ValueText(armor, maxArmor));
    if (Engine::Text* label = HpText.Get()) {
        label->SetText(health < 0.0f ? "0" : ValueText(health, maxHealth));
        // Health of 0.4 would round to "0/100" on a living character, so this replaces the whole
        // label.
        if (health > 0.0f && health < 1.0f) label->SetText("1");
    }
    FillSequence(HpBar.Get(), HpHighlightBar.Get(), Fraction(health, maxHealth));
    FillSequence(ArmorBar.Get(), ArmorHighlightBar.Get(), Fraction(armor, maxArmor));
    if (health <= 0.0f && !isPlayerCanvas) {
        if (Engine::SceneObject* canvas = Canvas.Get()) canvas->SetActive(false);
    }
}

}  // namespace Client
