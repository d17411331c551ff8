/*
 * Registers the touch controls' tuning with the engine as a JSON asset.
 */
#include "MobileInput/Scripts/InputParameters.h"

#include "engine/resources/AssetRegistration.h"

ENGINE_JSON_ASSET(Kettrel::MobileInput::InputParameters)
