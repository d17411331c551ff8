/*
 * Stores a line's points and widths, and keeps the line in the RenderSystem's list while it is
 * enabled. SetPositionCount must make room first, because SetPosition only overwrites existing
 * points.
 */
#include "engine/render/LineRenderer.h"

#include <string>

#include "engine/core/Transform.h"
#include "engine/core/TypeRegistration.h"
#include "engine/core/VisualChanges.h"
#include "engine/log/Log.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSystem.h"

ENGINE_COMPONENT(Engine::LineRenderer)

namespace Engine {

void LineRenderer::OnEnable() {
    RenderSystem::Get().LineList().Add(this);
}

void LineRenderer::OnDisable() {
    if (RenderSystem* system = RenderSystem::Find()) system->LineList().Remove(this);
}

void LineRenderer::SetPositionCount(int count) {
    VisualChanges::Note();
    // Resizing keeps the earlier points that still fit; a negative count empties the line.
    positions.resize(count > 0 ? static_cast<size_t>(count) : 0u);
}

void LineRenderer::SetPosition(int index, Vector3 position) {
    VisualChanges::Note();
    if (index < 0 || index >= PositionCount()) {
        Log::Error("LineRenderer::SetPosition: index " + std::to_string(index) + " is outside 0.." +
                   std::to_string(PositionCount() - 1) + "; set the position count first.");
        return;
    }
    positions[static_cast<size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
    // Unlike SetPosition, a bad index is not logged here.
    return index >= 0 && index < PositionCount() ? positions[static_cast<size_t>(index)] : Vector3::Zero();
}

Vector3 LineRenderer::WorldPosition(int index) const {
    const Vector3 p = GetPosition(index);
    // In local mode a bad index gives the object's own position, since the zero point is
    // transformed too.
    return useWorldSpace ? p : GetTransform()->TransformPoint(p);
}

void LineRenderer::SetWidths(float start, float end) {
    VisualChanges::Note();
    // NaN fails the comparison, so it is stored as 0 like a negative width.
    startWidth = start > 0 ? start : 0.0f;
    endWidth = end > 0 ? end : 0.0f;
}

}  // namespace Engine
