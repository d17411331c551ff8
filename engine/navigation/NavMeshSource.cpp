/*
 * Asks the current world's navigation system to look for sources again when a source is created or
 * enabled, and does nothing without a world or that system.
 */
#include "engine/navigation/NavMeshSource.h"

#include "engine/core/TypeRegistration.h"
#include "engine/core/World.h"
#include "engine/navigation/NavigationSystem.h"

ENGINE_COMPONENT(Engine::NavMeshSource)

namespace Engine {

namespace {

void Announce() {
    if (World* world = World::Current()) {
        if (NavigationSystem* navigation = world->FindSystem<NavigationSystem>())
            navigation->SourceAppeared();
    }
}

}  // namespace

void NavMeshSource::OnCreate() {
    Announce();
}

void NavMeshSource::OnEnable() {
    Announce();
}

}  // namespace Engine
