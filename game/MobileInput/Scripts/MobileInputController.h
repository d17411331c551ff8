#pragma once
// The hub of the touch controls: it keeps the state of every control as flags and raises one event per
// press or release, so the player's input, the carried firearm, the per-item input flags and the inventory
// can poll or listen. It sits on the HUD beside its widgets, which must exist before the player's body
// starts (the body's items subscribe to the hub before their first frame).
//
// Events and when they are raised:
// - FireStarted / FireEnded: the first of the two fire buttons goes down (held count 0 -> 1) / the last
//   held one goes up (1 -> 0); isFiring follows.
// - Aimed, then AimStarted or AimEnded: every press of the aim button flips isAiming; Aimed comes first.
// - WeaponChanged(slot): weapon button number slot was clicked.
// - Jumped: the jump button went down (isJumping until it goes up, without an event).
// - ReloadStarted / ReloadEnded: the reload button went down / up; isReloading follows.
// The player's death and a new player body clear isAiming without AimEnded.
//
// Instance() is the hub published last while it is alive; callers test it before every use.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/OnScreenJoystick.h"

namespace Quenra::Vexhold {
class Actor;
}

namespace Kettrel::MobileInput {

class AimButton;
class FireButton;
class JumpButton;
class LookJoystick;
class ReloadButton;

class MobileInputController : public Engine::Component {
public:
    MobileInputController() { SkipFrameCalls(); }

    template <class V>
    void Fields(V& v) {
        v("moveJoystick", moveJoystick);
        v("lookJoystick", lookJoystick);
        v("fireButton", fireButton);
        v("additionalFireButton", additionalFireButton);
        v("jumpButton", jumpButton);
        v("reloadButton", reloadButton);
        v("aimButton", aimButton);
        v("weaponsButtons", weaponsButtons);
        v("primaryWeaponImage", primaryWeaponImage);
    }

    // The hub published last, while it is alive (not destroyed or being destroyed); nullptr otherwise.
    static MobileInputController* Instance();

    Engine::Event<> Jumped;
    Engine::Event<> FireStarted;
    Engine::Event<> FireEnded;
    Engine::Event<> ReloadStarted;
    Engine::Event<> ReloadEnded;
    Engine::Event<> Aimed;
    Engine::Event<> AimStarted;
    Engine::Event<> AimEnded;
    // A weapon button was clicked: its slot (index in weaponsButtons).
    Engine::Event<int> WeaponChanged;

    // The move stick's direction: x right, y forward, length at most 1; zero without a stick.
    Engine::Vector2 MoveDirection() const;
    // The look area's delta of this frame (degrees of yaw and pitch); zero without a look area.
    Engine::Vector2 LookDirection() const;
    bool IsFiring() const { return isFiring; }
    bool IsReloading() const { return isReloading; }
    bool IsJumping() const { return isJumping; }
    bool IsAiming() const { return isAiming; }
    int PressedFireCount() const { return pressedFireCount; }

    LookJoystick* GetLookJoystick() const { return lookJoystick.Get(); }
    Engine::OnScreenJoystick* GetMoveJoystick() const { return moveJoystick.Get(); }

    // Runtime control state, read by the player's input (isJumping), the firearm (isFiring, isReloading)
    // and the per-item input flags and fire buttons (isAiming).
    bool isFiring = false;
    bool isReloading = false;
    bool isJumping = false;
    bool isAiming = false;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void OnFireStarted();
    void OnFireEnded();
    void OnJumpDown();
    void OnJumpUp();
    void OnReloadDown();
    void OnReloadUp();
    void OnAimPressed();
    void OnActorDeath(Quenra::Vexhold::Actor* actor);
    void OnPlayerSpawned();
    void ShowPrimaryWeaponIcon();

    // Authored.
    Engine::Ref<Engine::OnScreenJoystick> moveJoystick;
    Engine::Ref<LookJoystick> lookJoystick;
    Engine::Ref<FireButton> fireButton;
    Engine::Ref<FireButton> additionalFireButton;
    Engine::Ref<JumpButton> jumpButton;
    Engine::Ref<ReloadButton> reloadButton;
    Engine::Ref<AimButton> aimButton;
    std::vector<Engine::Ref<Engine::Button>> weaponsButtons;  // slot = index
    Engine::Ref<Engine::Image> primaryWeaponImage;            // the weapon chosen in the shop

    // Runtime.
    int pressedFireCount = 0;  // fire buttons held now

    static inline Engine::Ref<MobileInputController> instance;
};

}  // namespace Kettrel::MobileInput
