/*
 * Registers both marker types as engine components, without further code.
 */
#include "Vexhold/Scripts/Other/Markers.h"

#include "engine/core/TypeRegistration.h"

ENGINE_COMPONENT(Quenra::Vexhold::IgnoreObstacleAvoidnace)
ENGINE_COMPONENT(Quenra::Vexhold::IgnoreFallDamage)
