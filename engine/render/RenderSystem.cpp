#include "engine/render/RenderSystem.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"

namespace Engine {

RenderSystem* RenderSystem::Find() {
    World* world = World::Current();
    return world ? world->FindSystem<RenderSystem>() : nullptr;
}

RenderSystem& RenderSystem::Get() {
    return World::Get().GetSystem<RenderSystem>();
}

std::vector<Camera*> RenderSystem::Cameras() const {
    return cameras.Items();
}

std::vector<Renderer*> RenderSystem::Renderers() const {
    return renderers.Items();
}

std::vector<Camera*> RenderSystem::DrawingCameras() const {
    std::vector<Camera*> out = cameras.Items();
    std::stable_sort(out.begin(), out.end(),
                     [](const Camera* a, const Camera* b) { return a->Depth() < b->Depth(); });
    return out;
}

void RenderSystem::Animate(float /*delta*/, float /*unscaledDelta*/) {}

void RenderSystem::AfterLateFrame(float /*unscaledDelta*/) {}

void RenderSystem::Render() {
    RenderBackend& backend = Render::Backend();
    backend.BeginFrame(Screen::Width(), Screen::Height());
    for (Camera* camera : DrawingCameras()) backend.DrawCamera(*camera, *this);
    backend.EndFrame();
}

void RenderSystem::ObjectsRemoved() {
    cameras.Compact();
    renderers.Compact();
    lights.Compact();
    particles.Compact();
    trails.Compact();
    lines.Compact();
}

}  // namespace Engine
