#pragma once
// What kind of body a health component belongs to. Only Humanoid bodies book deaths, look up body parts,
// drive the player's health card and damage flash; Other is for props.

#include <cstdint>

namespace Quenra::Vexhold {

enum class HealthType : std::int32_t {
    Humanoid = 0,
    Other = 1,
};

}  // namespace Quenra::Vexhold
