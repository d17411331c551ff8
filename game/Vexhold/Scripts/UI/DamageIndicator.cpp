/*
 * Counts the requests to flash the damage overlay; nothing is drawn here.
 */
#include "Vexhold/Scripts/UI/DamageIndicator.h"

#include "engine/core/TypeRegistration.h"

ENGINE_COMPONENT(Quenra::Vexhold::DamageIndicator)

namespace Quenra::Vexhold {

void DamageIndicator::Show() {
    ++shows;
}

}  // namespace Quenra::Vexhold
