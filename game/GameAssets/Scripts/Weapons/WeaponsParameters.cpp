/*
 * Registers the weapons shop's configuration with the engine as a JSON asset.
 */
#include "GameAssets/Scripts/Weapons/WeaponsParameters.h"

#include "engine/resources/AssetRegistration.h"

ENGINE_JSON_ASSET(Morvent::Weapons::WeaponsParameters)
