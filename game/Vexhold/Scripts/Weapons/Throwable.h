#pragma once
// A carried throwable (grenade). Declared here as the kind the items refer to; the throwable completes it.

#include "Vexhold/Scripts/Inventory/Weapon.h"

namespace Quenra::Vexhold {

class Throwable : public Weapon {};

}  // namespace Quenra::Vexhold
