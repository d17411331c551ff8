/*
 * Gathers the events of the touch widgets into one shared state and passes them on as the hub's
 * own events. OnCreate publishes the hub and subscribes it to whichever widgets are set; from then
 * on the handlers are driven by those events, not by a frame call. Both fire buttons feed one held
 * count, so they act as a single trigger. Move and look directions are not stored here but read
 * from their sticks on request.
 */
#include "MobileInput/Scripts/MobileInputController.h"

#include "GameAssets/Scripts/EventBus.h"
#include "GameAssets/Scripts/Weapons/WeaponConfig.h"
#include "GameAssets/Scripts/Weapons/WeaponsManager.h"
#include "MobileInput/Scripts/AimButton.h"
#include "MobileInput/Scripts/FireButton.h"
#include "MobileInput/Scripts/JumpButton.h"
#include "MobileInput/Scripts/LookJoystick.h"
#include "MobileInput/Scripts/ReloadButton.h"
#include "Vexhold/Scripts/Actor/Actor.h"
#include "engine/core/TypeRegistration.h"

ENGINE_COMPONENT(Kettrel::MobileInput::MobileInputController)

namespace Kettrel::MobileInput {

using Morvent::EventBus;

MobileInputController* MobileInputController::Instance() {
    return instance.IsAlive() ? instance.Get() : nullptr;
}

Engine::Vector2 MobileInputController::MoveDirection() const {
    const Engine::OnScreenJoystick* stick = moveJoystick.Get();
    return stick != nullptr ? stick->Direction() : Engine::Vector2::Zero();
}

Engine::Vector2 MobileInputController::LookDirection() const {
    const LookJoystick* look = lookJoystick.Get();
    return look != nullptr ? look->Direction() : Engine::Vector2::Zero();
}

void MobileInputController::OnCreate() {
    instance = Engine::Ref<MobileInputController>(this);

    // Both buttons share the same handlers; a layout may leave either one out.
    for (FireButton* button : {fireButton.Get(), additionalFireButton.Get()}) {
        if (button == nullptr) continue;
        button->Started.Add(this, &MobileInputController::OnFireStarted);
        button->Ended.Add(this, &MobileInputController::OnFireEnded);
    }
    if (JumpButton* jump = jumpButton.Get()) {
        jump->Down.Add(this, &MobileInputController::OnJumpDown);
        jump->Up.Add(this, &MobileInputController::OnJumpUp);
    }
    if (ReloadButton* reload = reloadButton.Get()) {
        reload->Down.Add(this, &MobileInputController::OnReloadDown);
        reload->Up.Add(this, &MobileInputController::OnReloadUp);
    }
    if (AimButton* aim = aimButton.Get()) aim->Pressed.Add(this, &MobileInputController::OnAimPressed);
    for (std::size_t i = 0; i < weaponsButtons.size(); ++i) {
        Engine::Button* button = weaponsButtons[i].Get();
        if (button == nullptr) continue;
        // The slot is copied into the handler and stays the index in the list even when entries
        // are empty: with entry 1 empty, the third button still sends 2.
        const int slot = static_cast<int>(i);
        button->onClick.Add([this, slot] { WeaponChanged.Invoke(slot); }, this);
    }
    ShowPrimaryWeaponIcon();

    // These events are static and not owned by the hub, so OnDestroy has to take it off them
    // again.
    EventBus::ActorDeath.AddListener(this, &MobileInputController::OnActorDeath);
    EventBus::PlayerSpawned.AddListener(this, &MobileInputController::OnPlayerSpawned);
}

void MobileInputController::OnDestroy() {
    EventBus::ActorDeath.RemoveListener(this, &MobileInputController::OnActorDeath);
    EventBus::PlayerSpawned.RemoveListener(this, &MobileInputController::OnPlayerSpawned);
    // Another hub may have published itself since; clearing the reference without this test would
    // hide that hub from its callers.
    if (instance.Get() == this) instance.Reset();
}

void MobileInputController::ShowPrimaryWeaponIcon() {
    Engine::Image* image = primaryWeaponImage.Get();
    if (image == nullptr) return;
    // The shop always has a valid selection; a bad saved id is reported (and replaced) by the shop.
    const Morvent::Weapons::WeaponConfig* weapon =
        Morvent::Weapons::WeaponsManager::GetWeaponConfig(Morvent::Weapons::WeaponsManager::SelectedWeapon());
    // Without a configuration the image keeps the sprite it already has.
    if (weapon != nullptr) image->SetSprite(weapon->SimpleIcon());
}

void MobileInputController::OnFireStarted() {
    // The count is tested before it is raised: the first button finds 0 and starts the fire, the
    // second finds 1 and only raises the count to 2. FireStarted listeners run before the flag and
    // the count change, so they still read isFiring as false.
    if (pressedFireCount == 0) {
        FireStarted.Invoke();
        isFiring = true;
    }
    ++pressedFireCount;
}

void MobileInputController::OnFireEnded() {
    --pressedFireCount;
    // With both buttons held, the first release takes the count from 2 to 1 and the fire goes on;
    // the second reaches 0 and ends it. Every call must match an earlier OnFireStarted, or the
    // count would drop below zero.
    if (pressedFireCount == 0) {
        FireEnded.Invoke();
        isFiring = false;
    }
}

void MobileInputController::OnJumpDown() {
    // Listeners run before the flag is set, so inside Jumped isJumping is still false; the reload
    // handlers keep the same order.
    Jumped.Invoke();
    isJumping = true;
}

void MobileInputController::OnJumpUp() {
    isJumping = false;
}

void MobileInputController::OnReloadDown() {
    ReloadStarted.Invoke();
    isReloading = true;
}

void MobileInputController::OnReloadUp() {
    ReloadEnded.Invoke();
    isReloading = false;
}

void MobileInputController::OnAimPressed() {
    Aimed.Invoke();
    // Taken after Aimed, whose listeners still see the old state, and before the flip, so it picks
    // the matching event. AimStarted and AimEnded listeners already read the new state.
    const bool wasAiming = isAiming;
    isAiming = !isAiming;
    if (wasAiming) {
        AimEnded.Invoke();
    } else {
        AimStarted.Invoke();
    }
}

void MobileInputController::OnActorDeath(Quenra::Vexhold::Actor* actor) {
    // Deaths of other actors leave the aim alone, and a null actor is ignored.
    if (actor != nullptr && actor->IsPlayerMember()) isAiming = false;
}

void MobileInputController::OnPlayerSpawned() {
    isAiming = false;
}

}  // namespace Kettrel::MobileInput
