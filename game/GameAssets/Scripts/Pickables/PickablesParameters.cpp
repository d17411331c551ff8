/*
 * Registers PickablesParameters with the engine as a JSON asset type.
 */
#include "GameAssets/Scripts/Pickables/PickablesParameters.h"

#include "engine/resources/AssetRegistration.h"

ENGINE_JSON_ASSET(Morvent::Pickables::PickablesParameters)
