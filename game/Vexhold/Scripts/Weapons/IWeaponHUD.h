#pragma once
// What a firearm asks of its weapon HUD and crosshair. The firearm creates the preset's HUD template under
// itself and finds an IWeaponHUD on the copy's root; the framework HUD's weapon HUD and crosshair implement
// these.

#include <memory>

#include "engine/math/Vector3.h"
#include "engine/resources/ObjectTemplate.h"

namespace Quenra::Vexhold {

class Firearm;

class ICrosshair {
public:
    virtual ~ICrosshair() = default;
    // Lines spread by the firearm's current spray amount.
    virtual void UpdateSize(float currentSpray) = 0;
    virtual void Show() = 0;
    virtual void HideLines() = 0;
    virtual void HideAll() = 0;
    // Whether the crosshair has a floating rectangle that follows the muzzle's aim point.
    virtual bool HasFloatingRect() const = 0;
    virtual void SetFloatingTarget(const Engine::Vector3& worldPoint) = 0;
};

class IWeaponHUD {
public:
    virtual ~IWeaponHUD() = default;
    // Called once after creation: the firearm shown, with its ammunition count, grenade count and
    // ammunition name switched on, and the preset's crosshair as its default.
    virtual void Setup(Firearm* target, const std::shared_ptr<Engine::ObjectTemplate>& defaultCrosshair) = 0;
    virtual void UpdateUI() = 0;
    // The crosshair in use, or nullptr.
    virtual ICrosshair* GetCrosshair() const = 0;
};

}  // namespace Quenra::Vexhold
