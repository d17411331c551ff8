/*
 * Schedules the removal of its owner, at creation or on a call, with the same authored delay both
 * times.
 */
#include "Vexhold/Scripts/Other/Destroyer.h"

#include "engine/core/TypeRegistration.h"
#include "engine/core/World.h"

ENGINE_COMPONENT(Quenra::Vexhold::Destroyer)

namespace Quenra::Vexhold {

void Destroyer::OnCreate() {
    if (destroyOnCreate) Engine::Destroy(Owner(), destroyDelay);
}

void Destroyer::Destory(float /*unused*/) {
    Engine::Destroy(Owner(), destroyDelay);
}

}  // namespace Quenra::Vexhold
