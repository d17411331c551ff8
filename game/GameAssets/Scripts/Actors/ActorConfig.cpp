/*
 * Registers ActorConfig with the engine as a JSON asset type.
 */
#include "GameAssets/Scripts/Actors/ActorConfig.h"

#include "engine/resources/AssetRegistration.h"

ENGINE_JSON_ASSET(Morvent::Actors::ActorConfig)
