/*
 * Drives the on-screen display of one firearm. Setup stores the gun and the crosshair template;
 * OnFirstFrame reads them to subscribe to fire-mode changes, show the labels and create the
 * crosshair, so Setup has to come first. UpdateUI polls the gun's counts and moves colours and
 * alphas one step per call toward the goals of the current state. The fire-mode message is driven
 * by the gun's event instead: ShowFireModeAlert raises it and UpdateUI schedules its hiding.
 */
#include "Vexhold/Scripts/UI/WeaponHUD.h"

#include <string>

#include "Vexhold/Scripts/Other/ExtensionMethods.h"
#include "Vexhold/Scripts/UI/Crosshair.h"
#include "Vexhold/Scripts/Weapons/AmmoProfile.h"
#include "Vexhold/Scripts/Weapons/Firearm.h"
#include "Vexhold/Scripts/Weapons/FirearmData.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistration.h"
#include "engine/math/Mathf.h"
#include "engine/resources/Instantiate.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

ENGINE_COMPONENT(Quenra::Vexhold::WeaponHUD)

namespace Quenra::Vexhold {

namespace {

void SetObjectActive(const Engine::Ref<Engine::Text>& label, bool active) {
    if (const Engine::Text* t = label.Get()) t->Owner()->SetActive(active);
}

// The names shown stay the same frame after frame: they are not copied to be compared.
void ShowName(Engine::Text* label, const std::string& name) {
    if (label->GetText() != name) label->SetText(name);
}

}  // namespace

// Stores values without applying them. The target must stay the same once OnFirstFrame has
// subscribed to it, because OnDestroy unsubscribes from whichever gun the target refers to then.
void WeaponHUD::Setup(Firearm* firearm, const std::shared_ptr<Engine::ObjectTemplate>& crosshairTemplate) {
    target = Engine::Ref<Firearm>(firearm);
    _ammoCount = true;
    _gernadesCount = true;
    _ammoName = true;
    defaultCrosshair = crosshairTemplate;
}

void WeaponHUD::OnFirstFrame() {
    // Both colours have to be read before UpdateUI tints the labels, as they are the goals it
    // eases back to.
    if (const Engine::Text* reserve = AmmoReserve.Get()) defaultAmmoReserveColor = reserve->GetColor();
    if (const Engine::Text* amount = AmmoAmount.Get()) defaultAmmoAmountColor = amount->GetColor();
    if (Engine::CanvasGroup* hint = reloadAlert.Get()) hint->SetAlpha(0.0f);
    if (Firearm* firearm = target.Get()) {
        firearm->Events().OnFireModeChange.handlers.Add(this, &WeaponHUD::ShowFireModeAlert);
        subscribed = true;
    }
    SetObjectActive(AmmoReserve, _ammoCount);
    SetObjectActive(AmmoAmount, _ammoCount);
    SetObjectActive(ammoName, _ammoName);
    if (defaultCrosshair != nullptr) {
        Engine::SceneObject* copy = Engine::Instantiate(defaultCrosshair, Owner());
        // Without a copy, or with one that has no Crosshair on its own object, the reference stays
        // empty and GetCrosshair returns null.
        crosshair = Engine::Ref<Crosshair>(copy != nullptr ? copy->GetComponent<Crosshair>() : nullptr);
    }
    PinToScreen();
}

void WeaponHUD::OnLateFrame() {
    PinToScreen();
}

void WeaponHUD::PinToScreen() {
    Engine::Canvas* canvas = Owner()->GetComponent<Engine::Canvas>();
    Engine::RectTransform* rect = Engine::GetRectTransform(Owner());
    // Only a root canvas is pinned; a nested one keeps the pose it has under its parent.
    if (canvas == nullptr || rect == nullptr || !canvas->IsRootCanvas()) return;
    const Engine::Vector2 screen = Engine::UiSystem::ScreenSize();
    const Engine::SceneObject* parentObject = Owner()->Parent();
    const Engine::Transform* parent = parentObject != nullptr ? parentObject->GetTransform() : nullptr;
    const float factor = canvas->ScaleFactor();
    // The pin depends only on the gun's world pose, the screen and the scale factor; the HUD's own pose
    // stamp tells whether anything else moved it since.
    if (lastPin.rect == rect && lastPin.parent == parent && lastPin.rectStamp == rect->PoseStamp() &&
        lastPin.parentStamp == (parent != nullptr ? parent->PoseStamp() : 0) && lastPin.screen == screen &&
        lastPin.factor == factor) {
        return;
    }
    const Engine::Vector3 above = parent != nullptr ? parent->LossyScale() : Engine::Vector3::One();
    auto divided = [](float value, float by) { return by != 0.0f ? value / by : value; };
    rect->SetRotation(Engine::Quaternion::Identity());
    // Dividing by the parent's scale cancels it, so the canvas ends up at the scale factor in
    // world terms: factor 1.5 under a parent scaled 0.5 gives a local 3, and 3 x 0.5 is 1.5. An
    // axis scaled to 0 skips the division.
    rect->SetLocalScale({divided(factor, above.x), divided(factor, above.y), divided(1.0f, above.z)});
    rect->SetPosition({screen.x * 0.5f, screen.y * 0.5f, 0.0f});
    // Stamps read after the poses they vouch for.
    lastPin = {rect, parent, rect->PoseStamp(), parent != nullptr ? parent->PoseStamp() : 0, screen, factor};
}

void WeaponHUD::OnDestroy() {
    // False when the HUD goes before its first frame or had no gun then, so there is no handler to
    // remove.
    if (!subscribed) return;
    if (Firearm* firearm = target.Get())
        firearm->Events().OnFireModeChange.handlers.Remove(this, &WeaponHUD::ShowFireModeAlert);
}

ICrosshair* WeaponHUD::GetCrosshair() const {
    return crosshair.Get();
}

float WeaponHUD::ReloadAlertAlpha() const {
    return reloadAlert.Get() != nullptr ? reloadAlert->Alpha() : 0.0f;
}

float WeaponHUD::FireModeAlertAlpha() const {
    return fireModeAlert.Get() != nullptr ? fireModeAlert->Alpha() : 0.0f;
}

void WeaponHUD::EaseColor(Engine::Text* label, Engine::Color goal) const {
    if (label == nullptr) return;
    const float t = Engine::Mathf::Clamp01(Engine::Time::Delta() * fadeSpeed);
    const Engine::Color c = label->GetColor();
    label->SetColor({c.r + (goal.r - c.r) * t, c.g + (goal.g - c.g) * t, c.b + (goal.b - c.b) * t,
                     c.a + (goal.a - c.a) * t});
}

void WeaponHUD::EaseAlpha(Engine::CanvasGroup* group, float goal) const {
    if (group == nullptr) return;
    const float a = group->Alpha();
    group->SetAlpha(a + (goal - a) * Engine::Mathf::Clamp01(Engine::Time::Delta() * fadeSpeed));
}

void WeaponHUD::UpdateUI() {
    const Firearm* firearm = target.Get();
    if (firearm == nullptr) return;
    const int m = firearm->RemainingAmmoCount();
    const int c = firearm->MagazineCapacity();
    const AmmoProfile* pool = firearm->GetAmmoProfile();
    // A gun without a pool counts as having an empty one: the label shows 0 and the reload hint is
    // not raised.
    const int r = pool != nullptr ? pool->amount : 0;

    if (Engine::Text* label = WeaponName.Get(); label != nullptr && firearm->Preset() != nullptr)
        ShowName(label, firearm->Preset()->Name);
    if (Engine::Text* label = ammoName.Get(); label != nullptr && pool != nullptr && pool->data != nullptr)
        ShowName(label, pool->data->Name);
    if (Engine::Text* label = AmmoReserve.Get()) label->SetText(std::to_string(m));
    if (Engine::Text* label = AmmoAmount.Get()) label->SetText(std::to_string(r));

    // Capacity 30 gives 9, so 9 rounds are low and 10 are not. Capacity 3 gives 0.9, so that
    // magazine goes straight from normal to empty.
    const float lowLimit = 0.3f * static_cast<float>(c);
    const bool low = m >= 1 && static_cast<float>(m) <= lowLimit;
    if (low) {
        if (_lowAmmoAlert) ammoAlerts.FadeIn("LOW AMMO", lowAmmo, fadeSpeed);
        EaseColor(AmmoReserve.Get(), noAmmo);
    }
    // The comparison is strict: with capacity 30, a pool of 30 still shows noAmmo and 31 shows the
    // label's own colour.
    EaseColor(AmmoAmount.Get(), r > c ? defaultAmmoAmountColor : noAmmo);
    // An empty magazine neither raises nor lowers the hint; it keeps the alpha it reached until
    // the count is above the limit again.
    if (low && r >= 1 && _reloadAlert) EaseAlpha(reloadAlert.Get(), 1.0f);
    if (m <= 0 && _noAmmoAlert) {
        ammoAlerts.FadeIn("NO AMMO", noAmmo, fadeSpeed);
        EaseColor(AmmoReserve.Get(), noAmmo);
    }
    // With a capacity of 0 or more this excludes both cases above, so the message never fades in
    // and out in the same frame.
    if (static_cast<float>(m) > lowLimit) {
        ammoAlerts.FadeOut(fadeSpeed);
        EaseAlpha(reloadAlert.Get(), 0.0f);
        EaseColor(AmmoReserve.Get(), defaultAmmoReserveColor);
    }
    // The alpha stays at 1 during the wait, so the pending check is what keeps this from
    // scheduling a call every frame. A mode change during the wait updates the text but does not
    // extend the time. The string is the name added in RegisterOperations.
    if (const Engine::CanvasGroup* mode = fireModeAlert.Get();
        mode != nullptr && mode->Alpha() >= 1.0f && !IsCallPending("HideFireModeAlert")) {
        CallLater("HideFireModeAlert", 1.5f);
    }
}

void WeaponHUD::ShowFireModeAlert() {
    Engine::CanvasGroup* mode = fireModeAlert.Get();
    if (mode == nullptr) return;
    const Firearm* firearm = target.Get();
    // Without a label or a gun the message still appears, with the text it already had.
    if (Engine::Text* label = ExtensionMethods::SearchFor<Engine::Text>(mode); label != nullptr && firearm) {
        const bool automatic = firearm->CurrentSelectiveFireMode() == FireMode::Auto;
        label->SetText(std::string("Fire Mode: ") + (automatic ? "Auto" : "SemiAuto"));
    }
    // Set at once rather than eased, because UpdateUI starts the hide delay only at full alpha.
    mode->SetAlpha(1.0f);
}

void WeaponHUD::HideFireModeAlert() {
    if (Engine::CanvasGroup* mode = fireModeAlert.Get()) mode->SetAlpha(0.0f);
}

// Changes only the colour's alpha. UpdateUI writes this label's text but not its colour, so the
// name stays hidden even when it changes.
void WeaponHUD::HideAmmoName() {
    if (Engine::Text* label = ammoName.Get()) {
        Engine::Color c = label->GetColor();
        c.a = 0.0f;
        label->SetColor(c);
    }
}

}  // namespace Quenra::Vexhold
