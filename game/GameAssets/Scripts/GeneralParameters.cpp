/*
 * Registers GeneralParameters as a JSON asset; its fields are in the header.
 */
#include "GameAssets/Scripts/GeneralParameters.h"

#include "engine/resources/AssetRegistration.h"

ENGINE_JSON_ASSET(Morvent::GeneralParameters)
