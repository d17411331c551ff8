#include "Vexhold/Scripts/Weapons/Projectile.h"

#include "engine/core/TypeRegistration.h"

ENGINE_COMPONENT(Quenra::Vexhold::Projectile)
