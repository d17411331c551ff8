/*
 * Registers MapsParameters as a JSON asset; its map list is in the header.
 */
#include "GameAssets/Scripts/Maps/MapsParameters.h"

#include "engine/resources/AssetRegistration.h"

ENGINE_JSON_ASSET(Morvent::Maps::MapsParameters)
