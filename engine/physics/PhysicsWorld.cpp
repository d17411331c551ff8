/*
 * Holds the simulation behind one PhysicsWorldImpl and passes settings and stepping calls on to
 * it. Layer collisions are a table with one row of bits per layer, which the writers here keep
 * symmetric. A change that affects the simulation is also pushed to Bullet: new gravity wakes the
 * bodies, and new layer rules refresh the broadphase proxies. Apply loads a whole settings object
 * along the same paths, and Settings reads one back.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/Rigidbody.h"

namespace Engine {

PhysicsWorld::PhysicsWorld() : impl(std::make_unique<PhysicsWorldImpl>()) {}

PhysicsWorld::~PhysicsWorld() = default;

Vector3 PhysicsWorld::Gravity() const {
    return impl->gravity;
}

void PhysicsWorld::SetGravity(const Vector3& value) {
    impl->gravity = value;
    impl->world->setGravity(ToBt(value));
    for (auto& b : impl->bodies) {
        impl->ApplyBodySettings(b.get());
        // Bullet does not move a sleeping body, so without this a resting one would ignore the new
        // gravity until something touched it.
        if (b->body && b->inWorld) b->body->activate(true);
    }
}

bool PhysicsWorld::LayersCollide(int a, int b) const {
    return impl->LayersCollide(a, b);
}

void PhysicsWorld::SetLayersCollide(int a, int b, bool collide) {
    if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) {
        Log::Error("SetLayersCollide: layers are numbered 0 to 31.");
        return;
    }
    // Both rows change together: for layers 3 and 5, bit 5 of row 3 and bit 3 of row 5. When a
    // equals b, both references name the same row.
    uint32_t& rowA = impl->collisionRows[a];
    uint32_t& rowB = impl->collisionRows[b];
    if (collide) {
        rowA |= 1u << b;
        rowB |= 1u << a;
    } else {
        rowA &= ~(1u << b);
        rowB &= ~(1u << a);
    }
    // Existing broadphase pairs were admitted under the old table.
    for (auto& c : impl->colliders) {
        if (c->object) impl->world->refreshBroadphaseProxy(c->object.get());
    }
    for (auto& body : impl->bodies) {
        if (body->inWorld) impl->world->refreshBroadphaseProxy(body->body.get());
    }
}

LayerMask PhysicsWorld::CollisionMaskOf(int layer) const {
    if (layer < 0 || layer >= kLayerCount) return LayerMask::Nothing();
    return LayerMask(impl->collisionRows[layer]);
}

const std::string& PhysicsWorld::LayerName(int layer) const {
    static const std::string none;
    if (layer < 0 || layer >= kLayerCount) return none;
    return impl->layerNames[layer];
}

void PhysicsWorld::SetLayerName(int layer, std::string name) {
    if (layer < 0 || layer >= kLayerCount) {
        Log::Error("SetLayerName: layers are numbered 0 to 31.");
        return;
    }
    impl->layerNames[layer] = std::move(name);
}

int PhysicsWorld::NameToLayer(std::string_view name) const {
    if (name.empty()) return -1;
    for (int i = 0; i < kLayerCount; ++i) {
        if (impl->layerNames[i] == name) return i;
    }
    return -1;
}

LayerMask PhysicsWorld::MaskOf(const std::vector<std::string_view>& names) const {
    LayerMask mask;
    for (std::string_view n : names) mask = mask.With(NameToLayer(n));
    return mask;
}

void PhysicsWorld::Apply(const PhysicsSettings& settings) {
    SetGravity(settings.gravity);
    for (size_t i = 0; i < settings.layerNames.size() && i < static_cast<size_t>(kLayerCount); ++i) {
        // An empty name in the settings means no change, so the layer keeps the name it had.
        if (!settings.layerNames[i].empty()) impl->layerNames[i] = settings.layerNames[i];
    }
    for (int i = 0; i < kLayerCount; ++i) {
        for (int j = 0; j < kLayerCount; ++j) {
            auto allows = [&](int row, int bit) {
                // A row absent from the settings allows everything. A pair collides only if both
                // directions allow it, so a table that clears bit 5 of row 3 alone still separates
                // the two layers.
                return static_cast<size_t>(row) >= settings.layerCollisions.size() ||
                       ((settings.layerCollisions[static_cast<size_t>(row)] >> bit) & 1u) != 0;
            };
            bool collide = allows(i, j) && allows(j, i);
            if (collide) {
                impl->collisionRows[i] |= 1u << j;
            } else {
                impl->collisionRows[i] &= ~(1u << j);
            }
        }
    }
    // Writes back the value already there; the call is made once, after the whole table is filled,
    // for its refresh alone.
    SetLayersCollide(0, 0, LayersCollide(0, 0));  // refreshes the broadphase pairs
}

PhysicsSettings PhysicsWorld::Settings() const {
    PhysicsSettings s;
    s.gravity = impl->gravity;
    s.layerNames.assign(std::begin(impl->layerNames), std::end(impl->layerNames));
    s.layerCollisions.assign(std::begin(impl->collisionRows), std::end(impl->collisionRows));
    return s;
}

void PhysicsWorld::SyncTransforms() {
    impl->SyncAll();
}

void PhysicsWorld::PhysicsStep(float fixedDelta) {
    impl->Step(fixedDelta);
}

void PhysicsWorld::Input() {
    impl->Interpolate();
}

}  // namespace Engine
