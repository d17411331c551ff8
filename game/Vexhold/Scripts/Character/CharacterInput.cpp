#include "Vexhold/Scripts/Character/CharacterInput.h"

#include "engine/core/TypeRegistration.h"

ENGINE_COMPONENT(Quenra::Vexhold::CharacterInput)
