#include "Vexhold/Scripts/Weapons/Throwable.h"

#include "engine/core/TypeRegistration.h"

ENGINE_COMPONENT(Quenra::Vexhold::Throwable)
