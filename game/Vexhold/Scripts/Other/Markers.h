#pragma once
// Marker components of the framework that carry no fields and do nothing themselves; code looks for them
// on objects it meets.
// - IgnoreObstacleAvoidnace: a carried weapon does not pull back from the object (weapon motion).
// - IgnoreFallDamage: landing on the object causes no fall damage.
// The markers read on hit objects (IgnoreHitDetection, IgnoreLaserDetection) sit with the hit callbacks.

#include "engine/core/Component.h"

namespace Quenra::Vexhold {

class IgnoreObstacleAvoidnace : public Engine::Component {
public:
    IgnoreObstacleAvoidnace() { SkipFrameCalls(); }
};

class IgnoreFallDamage : public Engine::Component {
public:
    IgnoreFallDamage() { SkipFrameCalls(); }
};

}  // namespace Quenra::Vexhold
