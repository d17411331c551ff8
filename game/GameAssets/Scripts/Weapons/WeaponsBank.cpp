/*
 * Registers the weapon bank type as a JSON asset.
 */
#include "GameAssets/Scripts/Weapons/WeaponsBank.h"

#include "engine/resources/AssetRegistration.h"

ENGINE_JSON_ASSET(Morvent::Weapons::WeaponsBank)
