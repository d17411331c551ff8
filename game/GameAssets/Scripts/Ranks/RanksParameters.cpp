/*
 * Registers the ranks configuration with the engine as a JSON asset.
 */
#include "GameAssets/Scripts/Ranks/RanksParameters.h"

#include "engine/resources/AssetRegistration.h"

ENGINE_JSON_ASSET(Morvent::Ranks::RanksParameters)
