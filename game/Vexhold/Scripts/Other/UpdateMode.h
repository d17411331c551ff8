#pragma once
// When a component of the framework does its work: every frame, every physics step, or late in every
// frame.

#include <cstdint>

namespace Quenra::Vexhold {

enum class UpdateMode : std::int32_t { Frame = 0, PhysicsStep = 1, LateFrame = 2 };

}  // namespace Quenra::Vexhold
