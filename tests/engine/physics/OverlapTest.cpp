// Sphere overlaps and the static geometry handed to the navigation baker.

#include <gtest/gtest.h>

#include <string>

#include "tests/engine/physics/PhysicsScene.h"

using namespace Engine;

namespace {

// Checks which colliders a sphere overlap returns and which triangles are collected from static
// colliders. Names turns a result into object names in the same order, so comparing lists checks
// membership, order and duplicates at once. The scenes mix layers, triggers and rigid bodies so
// that each filter has something to leave out.
std::vector<std::string> Names(const std::vector<Collider*>& colliders) {
    std::vector<std::string> out;
    for (Collider* c : colliders) out.push_back(c->Owner()->Name());
    return out;
}

using Strings = std::vector<std::string>;

TEST_F(PhysicsTest, OverlapSphereReturnsTouchingCollidersOnceInIdOrder) {
    // The expected lists follow the order of creation here, so reordering these lines changes
    // them.
    Sphere("Touching", {2.4f, 0, 0}, 0.5f);        // surface 1.9 m from the centre
    Box("Enclosing", {0, 0, 0}, {20, 20, 20}, 3);  // the query sphere lies inside it
    Box("Apart", {0, 0, 4});                       // 3.5 m away
    Box("Layered", {0, 1.5f, 0}, Vector3::One(), 7);
    Box("Sensor", {0, -1.5f, 0})->SetIsTrigger(true);
    Box("Quiet", {-1.5f, 0, 0}, Vector3::One(), Layers::IgnoreRaycast);

    // The default mask skips Quiet, though its near side is only 1 m away. Sensor is as close but
    // stays out even with every layer asked for, being a trigger.
    EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 0}, 2.0f)), (Strings{"Touching", "Enclosing", "Layered"}));
    EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 0}, 2.0f, LayerMask::Everything())),
              (Strings{"Touching", "Enclosing", "Layered", "Quiet"}));
    EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 0}, 2.0f, LayerMask::Of(7) | LayerMask::Of(3))),
              (Strings{"Enclosing", "Layered"}));
    // Touching is the nearest solid collider on layer 0, and its surface at 1.9 is beyond 1.8.
    EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 0}, 1.8f, LayerMask::Of(0))), Strings{});
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, 2.0f, LayerMask::Nothing()).empty());
}

TEST_F(PhysicsTest, OverlapSphereSeesMeshesAndBodyChildren) {
    FloorMesh("Floor", {0, 0, 0});
    SceneObject* crate = Object("Crate", {3, 2, 0});
    crate->AddComponent<Rigidbody>()->SetIsKinematic(true);
    Box("Lid", {3, 3, 0}, Vector3::One(), 0, crate);
    // The floor lies at y = 0: a radius of 0.5 reaches it from 0.4 but misses by 0.1 from 0.6.
    EXPECT_EQ(Names(Physics::OverlapSphere({1, 0.4f, 1}, 0.5f)), Strings{"Floor"});
    EXPECT_TRUE(Physics::OverlapSphere({1, 0.6f, 1}, 0.5f).empty());
    EXPECT_EQ(Names(Physics::OverlapSphere({3, 4, 0}, 0.6f)), Strings{"Lid"});
}

TEST_F(PhysicsTest, StaticTrianglesCoverStaticCollidersOnly) {
    Box("Ground", {0, -0.5f, 0}, {10, 1, 10});
    Box("Loose", {0, 3, 0})->Owner()->AddComponent<Rigidbody>();
    Box("Zone", {4, 0, 0})->SetIsTrigger(true);
    Box("OtherLayer", {-4, 0, 0}, Vector3::One(), 6);
    std::vector<Vector3> vertices;
    std::vector<int> indices;
    // Loose drops out for its rigid body, Zone as a trigger and OtherLayer through the mask, which
    // leaves Ground alone.
    Physics::CollectStaticTriangles(boot, vertices, indices, LayerMask::Everything().Without(6));
    ASSERT_EQ(indices.size(), 36u);  // one box, 12 triangles
    int up = 0;
    for (size_t i = 0; i < indices.size(); i += 3) {
        Vector3 a = vertices[static_cast<size_t>(indices[i])];
        Vector3 b = vertices[static_cast<size_t>(indices[i + 1])];
        Vector3 c = vertices[static_cast<size_t>(indices[i + 2])];
        Vector3 n = Vector3::Cross(b - a, c - a).Normalized();
        Vector3 centroid = (a + b + c) / 3.0f;
        // Each normal must point away from the box's centre at y = -0.5, since the navigation
        // solid fill leaves inward-facing shapes hollow.
        EXPECT_GT(Vector3::Dot(n, centroid - Vector3{0, -0.5f, 0}), 0);  // outward
        if (n.y > 0.99f) {
            ++up;
            EXPECT_NEAR(centroid.y, 0.0f, 1e-5f);
        }
    }
    EXPECT_EQ(up, 2);

    // Spheres, capsules and meshes add to what is there; indices continue past existing vertices.
    Sphere("Rock", {0, 2, 5});
    FloorMesh("Deck", {0, 1, -8}, 1);
    // The second call appends without clearing, so Ground's vertices are collected again. Growing
    // past double shows that the other shapes were added as well.
    size_t before = vertices.size();
    Physics::CollectStaticTriangles(boot, vertices, indices);
    EXPECT_GT(vertices.size(), before * 2);
    for (int i : indices) EXPECT_LT(static_cast<size_t>(i), vertices.size());
}

}  // namespace
