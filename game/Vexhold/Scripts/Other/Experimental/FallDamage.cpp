/*
 * Turns a mover hit into at most one damage request: references are settled at creation, then each
 * hit passes the mover, marker and speed tests before the amount is worked out.
 */
#include "Vexhold/Scripts/Other/Experimental/FallDamage.h"

#include "Vexhold/Scripts/Actor/Actor.h"
#include "Vexhold/Scripts/Health/HealthSystem.h"
#include "Vexhold/Scripts/Other/Markers.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistration.h"

ENGINE_COMPONENT(Quenra::Vexhold::Experimental::FallDamage)

namespace Quenra::Vexhold::Experimental {

void FallDamage::OnCreate() {
    if (controller.Get() == nullptr)
        controller = Engine::Ref<Engine::CapsuleMover>(Owner()->GetComponent<Engine::CapsuleMover>());
    if (actor.Get() == nullptr) actor = Engine::Ref<Actor>(Owner()->GetComponent<Actor>());
    if (healthSystem.Get() == nullptr)
        healthSystem = Engine::Ref<HealthSystem>(Owner()->GetComponent<HealthSystem>());
}

void FallDamage::OnMoverHit(const Engine::MoverHit& hit) {
    HealthSystem* health = healthSystem.Get();
    // A threshold of zero or less switches the rule off, which also keeps the division by velocity
    // below defined.
    if (hit.mover != controller.Get() || health == nullptr || velocity <= 0.0f) return;
    if (hit.object != nullptr && hit.object->GetComponent<IgnoreFallDamage>() != nullptr) return;
    // The speed the body fell at: the move it asked for, before the ground cut it short.
    const float dt = Engine::Time::Delta();
    // Falling has a negative y, hence the sign flip: direction y -1, length 0.3 and dt 0.02 give
    // 15. An upward move comes out negative and fails the next test.
    const float fallSpeed = dt > 0.0f ? -hit.moveDirection.y * hit.moveLength / dt : 0.0f;
    if (fallSpeed <= velocity) return;
    // With the default fields a fall speed of 15 asks for 30 * 15 / 10 = 45.
    health->Damage(damage * fallSpeed / velocity, actor.Get());
}

}  // namespace Quenra::Vexhold::Experimental
