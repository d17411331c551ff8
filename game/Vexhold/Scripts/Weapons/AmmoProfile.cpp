/*
 * Registers AmmoProfileData with the engine as a JSON asset type.
 */
#include "Vexhold/Scripts/Weapons/AmmoProfile.h"

#include "engine/resources/AssetRegistration.h"

ENGINE_JSON_ASSET(Quenra::Vexhold::AmmoProfileData)
