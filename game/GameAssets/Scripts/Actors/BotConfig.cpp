/*
 * Registers BotConfig with the engine as a JSON asset type.
 */
#include "GameAssets/Scripts/Actors/BotConfig.h"

#include "engine/resources/AssetRegistration.h"

ENGINE_JSON_ASSET(Morvent::Actors::BotConfig)
