/*
 * Builds small worlds from objects that each carry one collider. Box, Sphere and FloorMesh go
 * through Object, which creates the scene object and places it before the collider is added; Body
 * then puts a rigidbody on the object owning a given collider. Simulate rounds to the nearest
 * whole frame, so 0.05 s runs 3 frames and 0.1 s runs 6.
 */
#pragma once
// A fresh world with helpers that build small physics scenes in code.

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/CapsuleMover.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "tests/support/WorldFixture.h"

class PhysicsTest : public WorldTest {
protected:
    Engine::PhysicsWorld& Physics() { return world->GetSystem<Engine::PhysicsWorld>(); }

    // The position is in world space even under a parent: a child placed at x 10 below a parent at
    // x 10 stands at x 10, not 20.
    Engine::SceneObject* Object(const std::string& name, Engine::Vector3 position,
                                Engine::SceneObject* parent = nullptr) {
        Engine::SceneObject* o = Engine::SceneObject::Create(name, parent);
        o->GetTransform()->SetPosition(position);
        return o;
    }
    Engine::BoxCollider* Box(const std::string& name, Engine::Vector3 position,
                             Engine::Vector3 size = Engine::Vector3::One(), int layer = 0,
                             Engine::SceneObject* parent = nullptr) {
        Engine::SceneObject* o = Object(name, position, parent);
        o->SetLayer(layer);
        auto* box = o->AddComponent<Engine::BoxCollider>();
        box->SetSize(size);
        return box;
    }
    Engine::SphereCollider* Sphere(const std::string& name, Engine::Vector3 position, float radius = 0.5f,
                                   int layer = 0) {
        Engine::SceneObject* o = Object(name, position);
        o->SetLayer(layer);
        auto* sphere = o->AddComponent<Engine::SphereCollider>();
        sphere->SetRadius(radius);
        return sphere;
    }
    // A flat floor of two triangles facing up, `half` metres each way from its centre.
    Engine::MeshCollider* FloorMesh(const std::string& name, Engine::Vector3 position, float half = 5) {
        Engine::SceneObject* o = Object(name, position);
        auto* mesh = o->AddComponent<Engine::MeshCollider>();
        // The index order decides which side is the front. For 0, 3, 2 the edges run along +z and
        // then +x, whose cross product points up; reversing either triple would turn that triangle
        // face down.
        mesh->SetMesh({{-half, 0, -half}, {half, 0, -half}, {half, 0, half}, {-half, 0, half}},
                      {0, 3, 2, 0, 2, 1});
        return mesh;
    }
    Engine::Rigidbody* Body(Engine::Collider* collider, float mass = 1) {
        auto* rb = collider->Owner()->AddComponent<Engine::Rigidbody>();
        rb->SetMass(mass);
        return rb;
    }
    // Runs physics for `seconds` of game time at the fixture's 1/60 s frames.
    void Simulate(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }
};
