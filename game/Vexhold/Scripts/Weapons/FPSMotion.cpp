#include "Vexhold/Scripts/Weapons/FPSMotion.h"

#include "engine/core/TypeRegistration.h"

ENGINE_COMPONENT(Quenra::Vexhold::FPSMotion)
