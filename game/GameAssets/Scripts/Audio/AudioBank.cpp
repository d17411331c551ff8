/*
 * Registers the sound bank as an asset type read from JSON.
 */
#include "GameAssets/Scripts/Audio/AudioBank.h"

#include "engine/resources/AssetRegistration.h"

ENGINE_JSON_ASSET(Morvent::Audio::AudioBank)
