/*
 * Registers TalentsParameters with the engine as a JSON asset type.
 */
#include "GameAssets/Scripts/Talents/TalentsParameters.h"

#include "engine/resources/AssetRegistration.h"

ENGINE_JSON_ASSET(Morvent::Talents::TalentsParameters)
