/*
 * Each frame OnFrame turns the turret toward its target, then decides on a shot from greenLight
 * and focusTimer. The delayed GreenLight call and OnAnyHit set these two from outside the frame
 * loop. Nothing here clears greenLight, so once it is given, only the focus time or the ray
 * decides.
 */
#include "Vexhold/Scripts/Examples/Turret.h"

#include "Vexhold/Scripts/Weapons/Firearm.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistration.h"
#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/physics/CapsuleMover.h"
#include "engine/physics/Physics.h"

ENGINE_COMPONENT(Quenra::Vexhold::Turret)

namespace Quenra::Vexhold {

void Turret::OnFirstFrame() {
    if (target.Get() == nullptr) {
        if (Engine::CapsuleMover* mover = Engine::FindFirst<Engine::CapsuleMover>()) {
            target = Engine::Ref<Engine::Transform>(mover->GetTransform());
        }
    }
    // The call is made by name, so the string must match the one added in RegisterOperations.
    CallLater("GreenLight", static_cast<float>(Engine::Random::Range(1, 10)));
}

void Turret::OnAnyHit(const HitInfo* /*hitInfo*/) {
    greenLight = true;
    // A new hit restarts the period instead of adding to it: with 0.5 seconds left and a duration
    // of 2, the timer goes back to 2.
    focusTimer = forceFocusDuration;
}

bool Turret::SeesTarget() const {
    const Firearm* gun = firearm.Get();
    const Engine::Transform* aim = target.Get();
    const Engine::Transform* muzzle = gun != nullptr ? gun->Muzzle() : nullptr;
    if (muzzle == nullptr || aim == nullptr) return false;
    Engine::RaycastHit hit;
    if (!Engine::Physics::Raycast(muzzle->Position(), muzzle->Forward(), hit)) return false;
    return hit.transform == aim || (hit.transform != nullptr && hit.transform->IsChildOf(aim));
}

void Turret::OnFrame() {
    Firearm* gun = firearm.Get();
    const Engine::Transform* aim = target.Get();
    if (gun == nullptr || aim == nullptr) return;
    const float dt = Engine::Time::Delta();
    Engine::Transform* own = GetTransform();
    const Engine::Vector3 toTarget = aim->Position() - own->Position();
    const Engine::Quaternion wanted = Engine::Quaternion::LookRotation(toTarget);
    // The step scales with frame time: 50 degrees per second over a 0.02 second frame turns at
    // most 1 degree.
    own->SetRotation(Engine::Quaternion::RotateTowards(own->Rotation(), wanted, lookSpeed * dt));
    if (focusTimer > 0.0f) focusTimer -= dt;
    if (greenLight && (focusTimer > 0.0f || SeesTarget())) {
        // The fallback to the gun's own transform matters only while focused, because SeesTarget
        // is false for a gun without a muzzle.
        const Engine::Transform* muzzle = gun->Muzzle() != nullptr ? gun->Muzzle() : gun->GetTransform();
        gun->Fire(muzzle->Forward());
    }
}

}  // namespace Quenra::Vexhold
