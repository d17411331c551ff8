/*
 * Registers the three marker components with the engine under their full type names.
 */
#include "Vexhold/Scripts/CallbackFunctions/HitMarkers.h"

#include "engine/core/TypeRegistration.h"

ENGINE_COMPONENT(Quenra::Vexhold::IgnoreHitDetection)
ENGINE_COMPONENT(Quenra::Vexhold::IgnoreLaserDetection)
ENGINE_COMPONENT(Quenra::Vexhold::CustomDecal)
