#pragma once
// Test geometry for navigation: a square floor with box obstacles standing on it, as one triangle soup
// the way the physics export hands static geometry over.

#include <vector>

#include "engine/math/Vector3.h"
#include "engine/navigation/NavMeshBuildSettings.h"

struct NavTestBox {
    Engine::Vector3 min;
    Engine::Vector3 max;
};

struct NavTestGeometry {
    std::vector<Engine::Vector3> vertices;
    std::vector<int> indices;

    // Quad at height y over [x0, x1] x [z0, z1], wound clockwise seen from above unless `flip`.
    void AddQuad(float x0, float z0, float x1, float z1, float y, bool flip = false) {
        const int base = static_cast<int>(vertices.size());
        vertices.insert(vertices.end(), {{x0, y, z0}, {x0, y, z1}, {x1, y, z1}, {x1, y, z0}});
        if (flip) {
            indices.insert(indices.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
        } else {
            indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        }
    }

    void AddBox(const NavTestBox& b) {
        const int base = static_cast<int>(vertices.size());
        for (int i = 0; i < 8; ++i) {
            vertices.push_back(
                {(i & 1) ? b.max.x : b.min.x, (i & 2) ? b.max.y : b.min.y, (i & 4) ? b.max.z : b.min.z});
        }
        const int faces[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1},
                                 {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
        for (const auto& f : faces) {
            // Wound so Cross(b - a, c - a) points out of the box: the bake treats it as solid.
            indices.insert(indices.end(),
                           {base + f[0], base + f[2], base + f[1], base + f[0], base + f[3], base + f[2]});
        }
    }
};

// The map most tests walk on: a 20 x 20 floor centred on the origin with two 2 x 2 x 3 boxes across the
// middle, north and south of the x axis. The 0.6 slit between them is narrower than an agent, so the way
// from west to east leads around their ends (|z| > 3.3 + radius).
inline std::vector<NavTestBox> TwoBoxes() {
    return {{{-1, 0, 0.3f}, {1, 2, 3.3f}}, {{-1, 0, -3.3f}, {1, 2, -0.3f}}};
}

inline NavTestGeometry FloorWithBoxes(const std::vector<NavTestBox>& boxes, float half = 10.0f) {
    NavTestGeometry g;
    g.AddQuad(-half, -half, half, half, 0.0f);
    for (const NavTestBox& b : boxes) g.AddBox(b);
    return g;
}

// A fine grid and an agent radius of a whole number of cells, so outlines are exact in the grid.
inline Engine::NavMeshBuildSettings TestSettings() {
    Engine::NavMeshBuildSettings s;
    s.cellSize = 0.1f;
    s.agentRadius = 0.4f;
    return s;
}
