/*
 * Registers the NavMeshSource component; its members are all defined inline.
 */
#include "engine/navigation/NavMeshSource.h"

#include "engine/core/TypeRegistration.h"

ENGINE_COMPONENT(Engine::NavMeshSource)
