#pragma once
// What a world pickup gives.

#include <cstdint>

namespace Quenra::Vexhold {

enum class PickableType : std::int32_t {
    Item = 0,
    Ammo = 1,
};

}  // namespace Quenra::Vexhold
