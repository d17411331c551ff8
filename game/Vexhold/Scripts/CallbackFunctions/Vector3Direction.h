#pragma once
// One of a transform's six axes, named by an authored value: the decal axis turned onto a hit surface, the
// ejection direction of cartridge cases. The values are stored in presets and never renumbered.

#include <cstdint>

namespace Quenra::Vexhold {

enum class Vector3Direction : std::int32_t {
    forward = 0,
    back = 1,
    right = 2,
    left = 3,
    up = 4,
    down = 5,
};

}  // namespace Quenra::Vexhold
