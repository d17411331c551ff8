/*
 * Runs the render step of one world from lists that components add themselves to. Particle systems
 * are simulated with the scaled delta, trails sample the world clock, and cameras are then sorted
 * by depth and passed to the backend between BeginFrame and EndFrame. DrawCamera also receives
 * this system, so a backend reads the renderers from the same lists.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Outline.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/TrailRenderer.h"

namespace Engine {

RenderSystem* RenderSystem::Find() {
    // Creates nothing, so it suits callers that must not bring the system into being, such as a
    // renderer being disabled.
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

std::vector<Light*> RenderSystem::Lights() const {
    return lights.Items();
}

std::vector<ParticleSystem*> RenderSystem::ParticleSystems() const {
    return particles.Items();
}

std::vector<TrailRenderer*> RenderSystem::Trails() const {
    return trails.Items();
}

std::vector<LineRenderer*> RenderSystem::Lines() const {
    return lines.Items();
}

std::vector<Outline*> RenderSystem::Outlines() const {
    return outlines.Items();
}

namespace {

// The sort must be stable: cameras A, B, C enabled in that order with depths 1, 0, 1 draw as B, A,
// C, and A and C never trade places between frames.
void SortForDrawing(std::vector<Camera*>& cameras) {
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->Depth() < b->Depth(); });
}

}  // namespace

std::vector<Camera*> RenderSystem::DrawingCameras() const {
    std::vector<Camera*> out = cameras.Items();
    SortForDrawing(out);
    return out;
}

// The scratch lists are filled before the calls, so a component enabled or disabled by them changes
// only the next frame's walk, as with a fresh list.
void RenderSystem::Animate(float delta, float /*unscaledDelta*/) {
    particles.CollectItems(particleScratch);
    for (ParticleSystem* p : particleScratch) p->Simulate(delta);
}

void RenderSystem::AfterLateFrame(float /*unscaledDelta*/) {
    // Read once, so every trail samples the same instant.
    const double now = World::Get().GetClock().time;
    trails.CollectItems(trailScratch);
    for (TrailRenderer* t : trailScratch) t->Sample(now);
}

void RenderSystem::Render() {
    RenderBackend& backend = Render::Backend();
    backend.BeginFrame(Screen::Width(), Screen::Height());
    cameras.CollectItems(drawingScratch);
    SortForDrawing(drawingScratch);
    for (Camera* camera : drawingScratch) backend.DrawCamera(*camera, *this);
    backend.EndFrame();
}

// Compact drops only empty references. A component that is merely marked for destruction keeps its
// entry, and the walks skip it.
void RenderSystem::ObjectsRemoved() {
    cameras.Compact();
    renderers.Compact();
    lights.Compact();
    particles.Compact();
    trails.Compact();
    lines.Compact();
    outlines.Compact();
}

}  // namespace Engine
