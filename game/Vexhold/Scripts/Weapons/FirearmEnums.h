#pragma once
// The firearm's enumerations. Their values are stored in presets and never renumbered.

#include <cstdint>

namespace Quenra::Vexhold {

// Trigger behaviour. Selective switches between Auto and SemiAuto with the fire-mode switch input.
enum class FireMode : std::int32_t { Auto = 0, SemiAuto = 1, Selective = 2 };
// A ray that hits at once, or physical bullets.
enum class ShootingMechanism : std::int32_t { Hitscan = 0, Projectiles = 1 };
// The value is the number of seconds in the unit's period; it enters the fire-rate formula.
enum class FireRateUnit : std::int32_t { RoundPerMinute = 60, RoundPerSecond = 1 };
// GasPowerd ejects a case with every shot; Manual ejects cases by an animation event.
enum class RechargingType : std::int32_t { GasPowerd = 0, Manual = 1 };
// Default is a timed reload; Scripted is driven by the reload animation's events.
enum class ReloadType : std::int32_t { Default = 0, Scripted = 1 };

}  // namespace Quenra::Vexhold
