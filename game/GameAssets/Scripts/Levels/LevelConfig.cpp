/*
 * Registers LevelConfig with the engine as a JSON asset type.
 */
#include "GameAssets/Scripts/Levels/LevelConfig.h"

#include "engine/resources/AssetRegistration.h"

ENGINE_JSON_ASSET(Morvent::Levels::LevelConfig)
