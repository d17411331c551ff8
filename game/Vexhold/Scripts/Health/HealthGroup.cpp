/*
 * Resolves the body's health once, at OnFirstFrame, so moving the part under another parent later
 * does not change where its hits go.
 */
#include "Vexhold/Scripts/Health/HealthGroup.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistration.h"

ENGINE_COMPONENT(Quenra::Vexhold::HealthGroup)

namespace Quenra::Vexhold {

void HealthGroup::OnFirstFrame() {
    damageable = InterfaceRef<IDamageable>(Owner()->GetComponentInParent<IDamageable>());
}

}  // namespace Quenra::Vexhold
