/*
 * Registers AnalyticsSettings as an asset type read from JSON.
 */
#include "Modules/Analytics/Scripts/AnalyticsSettings.h"

#include "engine/resources/AssetRegistration.h"

ENGINE_JSON_ASSET(Tessil::Analytics::Helpers::AnalyticsSettings)
