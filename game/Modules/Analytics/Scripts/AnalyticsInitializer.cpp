/*
 * Creates the persistent object that carries SocialAnalytics, at startup. The object is added to
 * the persistent scene first, and the world owns it from then on; the returned pointer is a plain
 * view of it.
 */
#include "Modules/Analytics/Scripts/AnalyticsInitializer.h"

#include <memory>

#include "Modules/Analytics/Scripts/SocialAnalytics.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Startup.h"
#include "engine/core/World.h"

namespace Tessil::Analytics::Helpers {

Engine::SceneObject* AnalyticsInitializer::Init() {
    Engine::World& world = Engine::World::Get();
    Engine::SceneObject* object =
        world.AddRoot(std::make_unique<Engine::SceneObject>(kObjectName), world.PersistentScene());
    object->AddComponent<SocialAnalytics>();
    world.KeepAcrossLoads(object);
    return object;
}

}  // namespace Tessil::Analytics::Helpers

ENGINE_STARTUP_FUNCTION(100, "AnalyticsInitializer",
                        [] { Tessil::Analytics::Helpers::AnalyticsInitializer::Init(); })
