#pragma once
// The map's sampler of random navigation points, one per map scene: the bots' wandering picks its goals
// here. It keeps the triangles of the baked navigation mesh with their areas and draws points spread
// evenly over the surface (each triangle with probability proportional to its area, then a uniform point
// inside it). Triangles of 1.0 square unit or less (slivers, steps, small patches) are never chosen.
//
// The cache is built once, when the component is created (Refresh), from the world's current mesh; later
// changes of the mesh are seen only after another Refresh. Draws come from the engine's process-wide
// random source, so a seed repeats the same points on the same mesh. Main thread only.

#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"
#include "engine/navigation/NavMesh.h"

namespace Kettrel::AI {

class NavMeshManager : public Engine::Component {
public:
    // A kept triangle of the mesh: corner positions in world space.
    struct Triangle {
        Engine::Vector3 P1;
        Engine::Vector3 P2;
        Engine::Vector3 P3;
    };

    // Triangles at or below this area (square units) are left out of the cache.
    static constexpr float kMinTriangleArea = 1.0f;

    // The sampler created last; nullptr before and once it is destroyed.
    static NavMeshManager* Instance();

    // Rebuilds the cache from the world's navigation mesh (empty without a mesh).
    void Refresh();
    // Rebuilds the cache from `triangulation`: its triangles in order, each kept with its area when that
    // is above kMinTriangleArea. Indices outside the vertices drop their triangle.
    void Refresh(const Engine::NavMeshTriangulation& triangulation);

    // Sets `point` to the zero vector, then returns false when the cache is empty; otherwise sets `point`
    // to a random point of the kept triangles and returns true. Draws three values: the triangle, then
    // two for the point inside it.
    bool GetRandomPoint(Engine::Vector3& point) const;

    // Area by Heron's formula in single precision; 0 for a degenerate triangle.
    static float Area(const Engine::Vector3& p1, const Engine::Vector3& p2, const Engine::Vector3& p3);

    const std::vector<Triangle>& CachedTriangles() const { return cachedTriangles; }
    const std::vector<float>& CachedWeights() const { return cachedWeights; }

protected:
    void OnCreate() override;

private:
    // Runtime (not saved).
    std::vector<Triangle> cachedTriangles;  // kept triangles in mesh order
    std::vector<float> cachedWeights;       // square units: the area of each kept triangle, same order
};

}  // namespace Kettrel::AI
