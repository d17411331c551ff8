// The toolbox's small scene components: AnimationOffEvent, DontDestroy and DestroyInReleaseBuild.

#include "DevTools/MyTools/AnimationOffEvent.h"
#include "DevTools/MyTools/DestroyInReleaseBuild.h"
#include "DevTools/MyTools/DontDestroy.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistration.h"
#include "engine/core/World.h"

ENGINE_COMPONENT(AnimationOffEvent)
ENGINE_COMPONENT(DontDestroy)
ENGINE_COMPONENT(Game::Debug::DestroyInReleaseBuild)

void AnimationOffEvent::Off() {
    Owner()->SetActive(false);
}

void DontDestroy::OnCreate() {
    // Passing the owner keeps the whole scene object across loads, not just this component.
    Engine::World::Get().KeepAcrossLoads(Owner());
}

namespace Game::Debug {

bool DestroyInReleaseBuild::IsDebugBuild() {
    // The test is for presence, not value: a set override that holds false still wins in a debug
    // build, and an unset one leaves the answer to the macro.
    if (debugOverride) return *debugOverride;
#if defined(MORVENT_DEBUG_BUILD) && MORVENT_DEBUG_BUILD
    return true;
#else
    return false;
#endif
}

void DestroyInReleaseBuild::OnCreate() {
    if (!IsDebugBuild()) Engine::Destroy(Owner());
}

}  // namespace Game::Debug
