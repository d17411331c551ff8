/*
 * Keeps a light in the RenderSystem's light list while it is enabled, and limits the spot angle
 * when it is set.
 */
#include "engine/render/Light.h"

#include "engine/core/TypeRegistration.h"
#include "engine/core/VisualChanges.h"
#include "engine/math/Mathf.h"
#include "engine/render/RenderSystem.h"

ENGINE_COMPONENT(Engine::Light)

namespace Engine {

void Light::SetSpotAngle(float degrees) {
    VisualChanges::Note();
    spotAngle = Mathf::Clamp(degrees, 1.0f, 179.0f);
}

void Light::OnEnable() {
    RenderSystem::Get().LightList().Add(this);
}

void Light::OnDisable() {
    // Without a render system there is nothing to leave.
    if (RenderSystem* system = RenderSystem::Find()) system->LightList().Remove(this);
}

}  // namespace Engine
