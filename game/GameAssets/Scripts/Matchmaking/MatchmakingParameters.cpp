/*
 * Registers MatchmakingParameters with the engine as an asset read from JSON.
 */
#include "GameAssets/Scripts/Matchmaking/MatchmakingParameters.h"

#include "engine/resources/AssetRegistration.h"

ENGINE_JSON_ASSET(Morvent::Matchmaking::MatchmakingParameters)
