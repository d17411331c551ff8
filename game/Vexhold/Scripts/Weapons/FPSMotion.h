#pragma once
// Procedural motion of a carried firearm. Declared here as the component an item looks up; the weapon
// motion completes it (sway, bob, aim-down-sight amount).

#include "engine/core/Component.h"

namespace Quenra::Vexhold {

class FPSMotion : public Engine::Component {};

}  // namespace Quenra::Vexhold
