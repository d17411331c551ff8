/*
 * Keeps the render system's outline list matched to the enabled outlines; disabling tolerates a
 * render system that no longer exists.
 */
#include "engine/render/Outline.h"

#include "engine/core/TypeRegistration.h"
#include "engine/render/RenderSystem.h"

ENGINE_COMPONENT(Engine::Outline)

namespace Engine {

void Outline::OnEnable() {
    RenderSystem::Get().OutlineList().Add(this);
}

void Outline::OnDisable() {
    if (RenderSystem* system = RenderSystem::Find()) system->OutlineList().Remove(this);
}

}  // namespace Engine
