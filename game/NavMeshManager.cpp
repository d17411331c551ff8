/*
 * Picks random points on the navigation mesh. OnCreate publishes the component and fills two
 * parallel lists, triangles and their areas; GetRandomPoint then uses the areas as weights to
 * choose a triangle and places a point inside it. Both lists must change together, since a weight
 * belongs to the triangle at the same position.
 */
#include "NavMeshManager.h"

#include <cmath>

#include "GameAssets/Scripts/Common/Extensions.h"
#include "engine/core/Object.h"
#include "engine/core/TypeRegistration.h"
#include "engine/core/World.h"
#include "engine/math/Random.h"
#include "engine/navigation/NavigationSystem.h"

ENGINE_COMPONENT(Kettrel::AI::NavMeshManager)

namespace Kettrel::AI {

namespace {

Engine::Ref<NavMeshManager>& Published() {
    static Engine::Ref<NavMeshManager> instance;
    return instance;
}

}  // namespace

NavMeshManager* NavMeshManager::Instance() {
    return Published().Get();
}

void NavMeshManager::OnCreate() {
    Published() = Engine::Ref<NavMeshManager>(this);
    Refresh();
}

void NavMeshManager::Refresh() {
    Refresh(Engine::World::Get().GetSystem<Engine::NavigationSystem>().Triangulation());
}

void NavMeshManager::Refresh(const Engine::NavMeshTriangulation& triangulation) {
    cachedTriangles.clear();
    cachedWeights.clear();
    const std::vector<Engine::Vector3>& vertices = triangulation.vertices;
    const std::vector<int>& indices = triangulation.indices;
    const auto vertex = [&](int index, Engine::Vector3& out) {
        if (index < 0 || static_cast<std::size_t>(index) >= vertices.size()) return false;
        out = vertices[static_cast<std::size_t>(index)];
        return true;
    };
    // Takes three indices at a time; an incomplete group at the end is ignored, so 7 indices give
    // the triangles starting at 0 and 3.
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        Triangle triangle;
        if (!vertex(indices[i], triangle.P1) || !vertex(indices[i + 1], triangle.P2) ||
            !vertex(indices[i + 2], triangle.P3)) {
            continue;
        }
        const float area = Area(triangle.P1, triangle.P2, triangle.P3);
        if (!(area > kMinTriangleArea)) continue;
        cachedTriangles.push_back(triangle);
        cachedWeights.push_back(area);
    }
}

float NavMeshManager::Area(const Engine::Vector3& p1, const Engine::Vector3& p2, const Engine::Vector3& p3) {
    const float a = (p1 - p2).Magnitude();
    const float b = (p2 - p3).Magnitude();
    const float c = (p3 - p1).Magnitude();
    const float s = (a + b + c) / 2.0f;
    const float product = s * (s - a) * (s - b) * (s - c);
    // Rounding can push the product of a very thin triangle slightly below zero, where the root
    // would be NaN; such a product, or a NaN one, gives 0.
    return product > 0.0f ? std::sqrt(product) : 0.0f;
}

bool NavMeshManager::GetRandomPoint(Engine::Vector3& point) const {
    point = Engine::Vector3::Zero();
    if (cachedTriangles.empty()) return false;
    const Triangle triangle = Morvent::Extensions::GetRandom(cachedTriangles, cachedWeights);
    const float r1 = Engine::Random::Value01();
    const float r2 = Engine::Random::Value01();
    // The root keeps points from crowding towards P1. With r1 = 0.25 and r2 = 0.5, s is 0.5 and
    // the corner weights are 0.5, 0.25 and 0.25, which add up to 1.
    const float s = std::sqrt(r1);
    point = triangle.P1 * (1.0f - s) + triangle.P2 * (s * (1.0f - r2)) + triangle.P3 * (s * r2);
    return true;
}

}  // namespace Kettrel::AI
