#pragma once
// A fired projectile. Declared here as the kind an item's projectile list holds; the projectile completes
// it.

#include "engine/core/Component.h"

namespace Quenra::Vexhold {

class Projectile : public Engine::Component {};

}  // namespace Quenra::Vexhold
