#pragma once
// The physics world of the running world: created on first use with World::GetSystem<PhysicsWorld>().
// It owns the simulation, the gravity vector, the layer names and the layer collision table, and runs one
// simulation step per fixed step (after the components' physics-step calls), then the contact and
// trigger calls. The simulation itself is private to the engine.
//
// Per step: colliders, bodies and movers are brought in line with their transforms (static colliders
// and kinematic bodies follow them, dynamic bodies whose transform was written are teleported), forces
// run, the step integrates, dynamic bodies write their objects' poses, contacts are delivered.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/World.h"
#include "engine/math/Vector3.h"
#include "engine/physics/LayerMask.h"

namespace Engine {

class PhysicsWorldImpl;

// The project's physics settings, authored as a configuration record.
struct PhysicsSettings {
    Vector3 gravity{0.0f, -9.81f, 0.0f};  // m/s^2
    // Names by layer number; missing or empty entries keep the built-in names (or stay unnamed).
    std::vector<std::string> layerNames;
    // Row per layer: bit j set when layer i collides with layer j. Missing rows collide with everything.
    // The table is made symmetric: a pair collides only when both rows allow it.
    std::vector<uint32_t> layerCollisions;

    template <class V>
    void Fields(V& v) {
        v("gravity", gravity);
        v("layerNames", layerNames);
        v("layerCollisions", layerCollisions);
    }
};

class PhysicsWorld final : public WorldSystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    Vector3 Gravity() const;
    void SetGravity(const Vector3& value);

    // The layer collision table used by the simulation and the capsule mover (queries use masks).
    // Default: every pair collides. Layers outside [0, 32) never collide.
    bool LayersCollide(int a, int b) const;
    void SetLayersCollide(int a, int b, bool collide);
    // The layers that `layer` collides with.
    LayerMask CollisionMaskOf(int layer) const;

    // Layer names: Default 0, TransparentFX 1, IgnoreRaycast 2, Water 4, UI 5; others empty until set.
    const std::string& LayerName(int layer) const;
    void SetLayerName(int layer, std::string name);
    // -1 when no layer has that name.
    int NameToLayer(std::string_view name) const;
    // The mask of the named layers; unknown names are skipped.
    LayerMask MaskOf(const std::vector<std::string_view>& names) const;

    void Apply(const PhysicsSettings& settings);
    PhysicsSettings Settings() const;

    // Brings the simulation in line with the scene at once (the world does this at every step, and
    // queries flush pending additions and removals themselves).
    void SyncTransforms();

    // Frame hooks.
    void PhysicsStep(float fixedDelta) override;
    // Runs after the frame's physics steps: blends interpolated bodies' transforms for drawing.
    void Input() override;

    PhysicsWorldImpl& Impl() { return *impl; }

private:
    std::unique_ptr<PhysicsWorldImpl> impl;
};

}  // namespace Engine
