/*
 * Registers the bot controller component with the engine; nothing else happens here.
 */
#include "GameAssets/Scripts/AI/AIActor.h"

#include "engine/core/TypeRegistration.h"

ENGINE_COMPONENT(Morvent::AI::AIActor)
