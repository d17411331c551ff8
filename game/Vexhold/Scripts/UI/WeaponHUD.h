#pragma once
// The weapon HUD a firearm creates under itself from its preset: the weapon's name, the magazine count
// (AmmoReserve, the big number) and the pool (AmmoAmount), the ammunition name, the LOW AMMO / NO AMMO
// message, the reload hint, the fire-mode message and the crosshair, a copy of the preset's crosshair
// made under the HUD before its first frame.
//
// UpdateUI, every frame, with m the magazine count, c its capacity and r the pool:
// - low (1 <= m <= 0.3 c): "LOW AMMO" in lowAmmo fades in (with _lowAmmoAlert), the magazine count eases
//   toward noAmmo, and the reload hint fades in while the pool holds a round (with _reloadAlert);
// - empty (m <= 0): "NO AMMO" in noAmmo fades in (with _noAmmoAlert), the magazine count eases to noAmmo;
// - otherwise (m > 0.3 c): the message and the hint fade out, the magazine count eases back to its colour;
// - the pool's count shows noAmmo unless the pool holds more than one magazine;
// - a fire-mode message at full alpha hides 1.5 s later.
// Every easing is clamp01(frame time x fadeSpeed) per frame.
//
// The HUD lives under its gun, so it goes and comes with it, but it is a screen overlay: late in every
// frame its canvas is put back over the screen, unturned, whatever the gun's pose.

#include <cstdint>
#include <memory>

#include "Vexhold/Scripts/UI/TextObject.h"
#include "Vexhold/Scripts/Weapons/IWeaponHUD.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/resources/ObjectTemplate.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace Quenra::Vexhold {

class Crosshair;
class Firearm;

class WeaponHUD : public Engine::Component, public IWeaponHUD {
public:
    template <class V>
    void Fields(V& v) {
        v("_reloadAlert", _reloadAlert);
        v("_lowAmmoAlert", _lowAmmoAlert);
        v("_noAmmoAlert", _noAmmoAlert);
        v("_ammoCount", _ammoCount);
        v("_gernadesCount", _gernadesCount);
        v("_ammoName", _ammoName);
        v("fadeSpeed", fadeSpeed);
        v("WeaponName", WeaponName);
        v("ammoName", ammoName);
        v("AmmoReserve", AmmoReserve);
        v("AmmoAmount", AmmoAmount);
        v("reloadAlert", reloadAlert);
        v("fireModeAlert", fireModeAlert);
        v("defaultCrosshair", defaultCrosshair);
        v("ammoAlerts", ammoAlerts);
        v("lowAmmo", lowAmmo);
        v("noAmmo", noAmmo);
    }
    template <class Table>
    static void RegisterOperations(Table& t) {
        t.Add("HideFireModeAlert", &WeaponHUD::HideFireModeAlert);
    }

    // IWeaponHUD.
    void Setup(Firearm* firearm, const std::shared_ptr<Engine::ObjectTemplate>& crosshair) override;
    void UpdateUI() override;
    ICrosshair* GetCrosshair() const override;

    // "Fire Mode: Auto" or "Fire Mode: SemiAuto" on the fire-mode message, at full alpha.
    void ShowFireModeAlert();
    void HideFireModeAlert();
    // Makes the ammunition name fully transparent.
    void HideAmmoName();

    Firearm* Target() const { return target.Get(); }
    Crosshair* GetCrosshairWidget() const { return crosshair.Get(); }
    const TextObject& AmmoAlerts() const { return ammoAlerts; }
    float ReloadAlertAlpha() const;
    float FireModeAlertAlpha() const;

protected:
    void OnFirstFrame() override;
    void OnLateFrame() override;
    void OnDestroy() override;

private:
    void PinToScreen();
    void EaseColor(Engine::Text* label, Engine::Color target) const;
    void EaseAlpha(Engine::CanvasGroup* group, float target) const;

    // Authored.
    bool _reloadAlert = true;
    bool _lowAmmoAlert = true;
    bool _noAmmoAlert = true;
    bool _ammoCount = false;  // switched on by the firearm
    bool _gernadesCount = false;
    bool _ammoName = false;
    float fadeSpeed = 10.0f;
    Engine::Ref<Engine::Text> WeaponName;
    Engine::Ref<Engine::Text> ammoName;
    Engine::Ref<Engine::Text> AmmoReserve;  // the magazine count
    Engine::Ref<Engine::Text> AmmoAmount;   // the pool's count
    Engine::Ref<Engine::CanvasGroup> reloadAlert;
    Engine::Ref<Engine::CanvasGroup> fireModeAlert;
    std::shared_ptr<Engine::ObjectTemplate> defaultCrosshair;
    TextObject ammoAlerts;
    Engine::Color lowAmmo{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};
    Engine::Color noAmmo{1, 0, 0, 1};

    // Runtime.
    Engine::Color defaultAmmoReserveColor;
    Engine::Color defaultAmmoAmountColor;
    Engine::Ref<Firearm> target;
    Engine::Ref<Crosshair> crosshair;
    bool subscribed = false;
    // What the last pin was worked out from: while none of it changed, pinning again would write the
    // values already there.
    struct Pin {
        const Engine::Transform* rect = nullptr;
        const Engine::Transform* parent = nullptr;
        std::uint64_t rectStamp = 0;
        std::uint64_t parentStamp = 0;
        Engine::Vector2 screen;
        float factor = 0.0f;
    } lastPin;
};

}  // namespace Quenra::Vexhold
