/*
 * Registers TutorialsParameters with the engine as a JSON asset.
 */
#include "GameAssets/Scripts/Tutorials/TutorialsParameters.h"

#include "engine/resources/AssetRegistration.h"

ENGINE_JSON_ASSET(Morvent::Tutorials::TutorialsParameters)
