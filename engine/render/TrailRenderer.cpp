/*
 * Lists each enabled trail with the render system and keeps its points, oldest first, by dropping
 * expired ones before adding the object's current position.
 */
#include "engine/render/TrailRenderer.h"

#include "engine/core/Transform.h"
#include "engine/core/TypeRegistration.h"
#include "engine/core/VisualChanges.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSystem.h"

ENGINE_COMPONENT(Engine::TrailRenderer)

namespace Engine {

void TrailRenderer::OnEnable() {
    RenderSystem::Get().TrailList().Add(this);
}

void TrailRenderer::OnDisable() {
    // Find() may return null, and then there is no list to leave.
    if (RenderSystem* system = RenderSystem::Find()) system->TrailList().Remove(this);
}

Vector3 TrailRenderer::GetPosition(int index) const {
    return index >= 0 && index < PositionCount() ? points[static_cast<size_t>(index)].position
                                                 : Vector3::Zero();
}

void TrailRenderer::SetWidths(float start, float end) {
    VisualChanges::Note();
    startWidth = start > 0 ? start : 0.0f;
    endWidth = end > 0 ? end : 0.0f;
}

// With time 1 and now 5, a point born at 3.9 goes and one born at 4 stays.
void TrailRenderer::Sample(double now) {
    while (!points.empty() && now - points.front().born > static_cast<double>(time)) points.pop_front();
    if (!emitting) return;
    const Vector3 here = GetTransform()->Position();
    if (points.empty() || (here - points.back().position).Magnitude() >= minVertexDistance) {
        points.push_back({here, now});
    }
}

}  // namespace Engine
