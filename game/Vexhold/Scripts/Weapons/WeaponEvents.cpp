/*
 * Relays reload amounts, casing throws and camera shakes to the firearm found on the first frame,
 * the shakes going through its holder's camera manager. The magazine drop works from its own
 * template and throw point instead. Before the firearm is found, or once it is gone, the relays do
 * nothing.
 */
#include "Vexhold/Scripts/Weapons/WeaponEvents.h"

#include "Vexhold/Scripts/Camera/CameraManager.h"
#include "Vexhold/Scripts/Character/CharacterManager.h"
#include "Vexhold/Scripts/Weapons/Firearm.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistration.h"
#include "engine/resources/Instantiate.h"

ENGINE_COMPONENT(Quenra::Vexhold::WeaponEvents)

namespace Quenra::Vexhold {

void WeaponEvents::OnFirstFrame() {
    Firearm* found = Owner()->GetComponentInParent<Firearm>();
    if (found == nullptr) found = Owner()->GetComponentInChildren<Firearm>(true);
    weapon = Engine::Ref<Firearm>(found);
}

void WeaponEvents::Reload(int amount) {
    if (Firearm* gun = weapon.Get()) gun->ApplyReloadOnce(amount);
}

void WeaponEvents::ThrowShell() {
    if (Firearm* gun = weapon.Get()) gun->ThrowCasing();
}

void WeaponEvents::ThrowMag() {
    if (MagThrown) return;
    const Engine::Transform* point = magThrowPoint.Get();
    if (Mag != nullptr && point != nullptr) Engine::Instantiate(Mag, point->Position(), point->Rotation());
    // Set even when nothing was spawned, so later calls return at once until MagThrown is cleared.
    MagThrown = true;
}

void WeaponEvents::ShakeCameras(float amount) {
    const Firearm* gun = weapon.Get();
    const CharacterManager* hub = gun != nullptr ? gun->HolderCharacterManager() : nullptr;
    if (CameraManager* camera = hub != nullptr ? hub->cameraManager.Get() : nullptr) {
        camera->ShakeCameras(cameraShakeMultipler * amount, cameraShakeRoughness, cameraShakeFadeOutTime);
    }
}

}  // namespace Quenra::Vexhold
