#include "engine/navigation/NavMeshSolids.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <numeric>
#include <unordered_map>
#include <utility>

namespace Engine::NavMeshSolids {

namespace {

struct Point2 {
    double x = 0;
    double z = 0;
};

bool Less(const Point2& a, const Point2& b) {
    return a.x < b.x || (a.x == b.x && a.z < b.z);
}

// Orientation of p against the edge u -> v in the xz plane, evaluated with the edge's endpoints in a fixed
// order so two triangles sharing the edge see exactly opposite values.
double EdgeSide(const Point2& u, const Point2& v, const Point2& p) {
    if (Less(v, u)) return -EdgeSide(v, u, p);
    return (v.x - u.x) * (p.z - u.z) - (v.z - u.z) * (p.x - u.x);
}

// Whether triangle (a, b, c) claims the column point p: p lies strictly on the triangle's side of all
// three edges, or exactly on an edge whose fixed direction has the triangle on its positive side. Of two
// triangles meeting at an edge from opposite sides exactly one claims a point on it; around a vertex
// exactly one triangle of the fan does.
bool Claims(const Point2& a, const Point2& b, const Point2& c, const Point2& p) {
    const Point2* corners[3] = {&a, &b, &c};
    for (int i = 0; i < 3; ++i) {
        const Point2& u = *corners[i];
        const Point2& v = *corners[(i + 1) % 3];
        const Point2& w = *corners[(i + 2) % 3];
        const double inner = EdgeSide(u, v, w);
        const double side = EdgeSide(u, v, p);
        if (inner == 0) return false;
        if (side == 0) {
            // The side of the edge's fixed direction (lower endpoint first) the triangle lies on.
            const double innerFixed = Less(u, v) ? inner : -inner;
            if (innerFixed < 0) return false;
        } else if ((side > 0) != (inner > 0)) {
            return false;
        }
    }
    return true;
}

struct PositionKey {
    std::uint32_t x, y, z;
    bool operator==(const PositionKey&) const = default;
};
struct PositionHash {
    size_t operator()(const PositionKey& k) const {
        return (static_cast<size_t>(k.x) * 73856093u) ^ (static_cast<size_t>(k.y) * 19349663u) ^
               (static_cast<size_t>(k.z) * 83492791u);
    }
};

std::uint32_t Bits(float f) {
    if (f == 0.0f) f = 0.0f;  // -0 and +0 weld
    std::uint32_t u = 0;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

int Find(std::vector<int>& parent, int i) {
    while (parent[static_cast<size_t>(i)] != i) {
        parent[static_cast<size_t>(i)] = parent[static_cast<size_t>(parent[static_cast<size_t>(i)])];
        i = parent[static_cast<size_t>(i)];
    }
    return i;
}

struct Crossing {
    int column = 0;
    float y = 0;
};

// Triangles joined into sets through shared positions.
struct TriangleSets {
    std::vector<int> weldOf;  // vertex index -> welded position
    std::vector<int> parent;  // union-find over welded positions
    std::vector<int> setOf;   // triangle -> its set (the set's root position)
};

// The crossings of one set with the column centres, and the lowest and highest column index crossed.
struct SetCrossings {
    std::vector<Crossing> list;
    int first = 0;
    int last = -1;
};

const Vector3& Corner(const std::vector<Vector3>& vertices, const std::vector<int>& indices, int t, int k) {
    return vertices[static_cast<size_t>(indices[static_cast<size_t>(t * 3 + k)])];
}

// Step 1. Welds vertices by exact position, so exports that repeat corners per face still close, and joins
// triangles sharing a position into sets.
TriangleSets JoinTriangles(const std::vector<Vector3>& vertices, const std::vector<int>& indices,
                           int triangleCount) {
    TriangleSets sets;
    std::unordered_map<PositionKey, int, PositionHash> welded;
    sets.weldOf.resize(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        const PositionKey key{Bits(vertices[i].x), Bits(vertices[i].y), Bits(vertices[i].z)};
        sets.weldOf[i] = welded.emplace(key, static_cast<int>(welded.size())).first->second;
    }
    auto corner = [&](int t, int k) {
        return sets.weldOf[static_cast<size_t>(indices[static_cast<size_t>(t * 3 + k)])];
    };
    sets.parent.resize(welded.size());
    std::iota(sets.parent.begin(), sets.parent.end(), 0);
    for (int t = 0; t < triangleCount; ++t) {
        const int a = Find(sets.parent, corner(t, 0));
        sets.parent[static_cast<size_t>(Find(sets.parent, corner(t, 1)))] = a;
        sets.parent[static_cast<size_t>(Find(sets.parent, corner(t, 2)))] = a;
    }
    sets.setOf.resize(static_cast<size_t>(triangleCount));
    for (int t = 0; t < triangleCount; ++t)
        sets.setOf[static_cast<size_t>(t)] = Find(sets.parent, corner(t, 0));
    return sets;
}

// Step 2. The solid sets: closed (every undirected edge used an even number of times within its set) with a
// positive signed volume.
std::map<int, bool> FindSolidSets(const std::vector<Vector3>& vertices, const std::vector<int>& indices,
                                  int triangleCount, TriangleSets& sets) {
    std::map<std::pair<int, int>, int> edgeUse;
    for (int t = 0; t < triangleCount; ++t) {
        for (int k = 0; k < 3; ++k) {
            int u = sets.weldOf[static_cast<size_t>(indices[static_cast<size_t>(t * 3 + k)])];
            int v = sets.weldOf[static_cast<size_t>(indices[static_cast<size_t>(t * 3 + (k + 1) % 3)])];
            if (u == v) continue;
            if (u > v) std::swap(u, v);
            ++edgeUse[{u, v}];
        }
    }
    std::map<int, bool> open;
    std::map<int, double> volume;
    for (const auto& [edge, count] : edgeUse) {
        if (count % 2 != 0) open[Find(sets.parent, edge.first)] = true;
    }
    for (int t = 0; t < triangleCount; ++t) {
        const Vector3& a = Corner(vertices, indices, t, 0);
        const Vector3& b = Corner(vertices, indices, t, 1);
        const Vector3& c = Corner(vertices, indices, t, 2);
        const Vector3 n = Vector3::Cross(b - a, c - a);
        volume[sets.setOf[static_cast<size_t>(t)]] += static_cast<double>(Vector3::Dot(a, n)) / 6.0;
    }
    std::map<int, bool> solid;
    for (const auto& [set, v] : volume) solid[set] = open.count(set) == 0 && v > 0;
    return solid;
}

// Step 3. The crossings of column centres with the triangles of each solid set.
std::map<int, SetCrossings> CrossColumns(const std::vector<Vector3>& vertices,
                                         const std::vector<int>& indices, int triangleCount,
                                         const TriangleSets& sets, const std::map<int, bool>& solid,
                                         const Grid& grid) {
    std::map<int, SetCrossings> crossings;
    for (int t = 0; t < triangleCount; ++t) {
        const int set = sets.setOf[static_cast<size_t>(t)];
        if (!solid.at(set)) continue;
        const Vector3& a3 = Corner(vertices, indices, t, 0);
        const Vector3& b3 = Corner(vertices, indices, t, 1);
        const Vector3& c3 = Corner(vertices, indices, t, 2);
        const Point2 a{a3.x, a3.z}, b{b3.x, b3.z}, c{c3.x, c3.z};
        const double area2 = (b.x - a.x) * (c.z - a.z) - (b.z - a.z) * (c.x - a.x);
        if (area2 == 0) continue;  // vertical in plan: no column crosses it
        const double minX = std::min({a.x, b.x, c.x}), maxX = std::max({a.x, b.x, c.x});
        const double minZ = std::min({a.z, b.z, c.z}), maxZ = std::max({a.z, b.z, c.z});
        const double cs = grid.cellSize;
        const int x0 = std::max(0, static_cast<int>(std::floor((minX - grid.origin.x) / cs - 0.5)));
        const int x1 =
            std::min(grid.width - 1, static_cast<int>(std::ceil((maxX - grid.origin.x) / cs - 0.5)));
        const int z0 = std::max(0, static_cast<int>(std::floor((minZ - grid.origin.z) / cs - 0.5)));
        const int z1 =
            std::min(grid.depth - 1, static_cast<int>(std::ceil((maxZ - grid.origin.z) / cs - 0.5)));
        auto [entry, added] = crossings.try_emplace(set);
        SetCrossings& into = entry->second;
        if (added) into.first = grid.width * grid.depth;
        for (int z = z0; z <= z1; ++z) {
            for (int x = x0; x <= x1; ++x) {
                const Point2 p{grid.origin.x + (x + 0.5) * cs, grid.origin.z + (z + 0.5) * cs};
                if (!Claims(a, b, c, p)) continue;
                // Height of the triangle's plane at p, from barycentric weights.
                const double wa = ((b.x - p.x) * (c.z - p.z) - (b.z - p.z) * (c.x - p.x)) / area2;
                const double wb = ((c.x - p.x) * (a.z - p.z) - (c.z - p.z) * (a.x - p.x)) / area2;
                const double y = wa * a3.y + wb * b3.y + (1 - wa - wb) * c3.y;
                const int column = z * grid.width + x;
                into.list.push_back({column, static_cast<float>(y)});
                into.first = std::min(into.first, column);
                into.last = std::max(into.last, column);
            }
        }
    }
    return crossings;
}

// Step 4. Each column's crossings, sorted by height and paired bottom-top, as solid intervals.
void PairCrossings(const std::map<int, SetCrossings>& crossings, const Grid& grid, std::vector<Span>& out) {
    std::vector<int> start;
    std::vector<float> heights;
    for (const auto& [set, c] : crossings) {
        if (c.list.empty()) continue;
        // Bucket by column (a counting sort: a floor slab crosses a million columns), then sort each
        // column's few heights.
        start.assign(static_cast<size_t>(c.last - c.first + 2), 0);
        for (const Crossing& k : c.list) ++start[static_cast<size_t>(k.column - c.first + 1)];
        for (size_t i = 1; i < start.size(); ++i) start[i] += start[i - 1];
        heights.resize(c.list.size());
        std::vector<int> fill(start.begin(), start.end() - 1);
        for (const Crossing& k : c.list)
            heights[static_cast<size_t>(fill[static_cast<size_t>(k.column - c.first)]++)] = k.y;
        for (int column = c.first; column <= c.last; ++column) {
            const int from = start[static_cast<size_t>(column - c.first)];
            const int to = start[static_cast<size_t>(column - c.first + 1)];
            if (to - from < 2) continue;
            std::sort(heights.begin() + from, heights.begin() + to);
            // An odd count (only from float error at a grazing edge) leaves the top crossing unpaired.
            for (int i = from; i + 1 < to; i += 2) {
                const int b = static_cast<int>(
                    std::floor((heights[static_cast<size_t>(i)] - grid.origin.y) / grid.cellHeight));
                const int tp = static_cast<int>(
                    std::floor((heights[static_cast<size_t>(i + 1)] - grid.origin.y) / grid.cellHeight));
                if (tp > b) out.push_back({column % grid.width, column / grid.width, b, tp});
            }
        }
    }
}

}  // namespace

std::vector<Span> FindSolidSpans(const std::vector<Vector3>& vertices, const std::vector<int>& indices,
                                 const Grid& grid) {
    std::vector<Span> out;
    const int triangleCount = static_cast<int>(indices.size() / 3);
    if (triangleCount == 0 || grid.width <= 0 || grid.depth <= 0) return out;
    TriangleSets sets = JoinTriangles(vertices, indices, triangleCount);
    const std::map<int, bool> solid = FindSolidSets(vertices, indices, triangleCount, sets);
    PairCrossings(CrossColumns(vertices, indices, triangleCount, sets, solid, grid), grid, out);
    return out;
}

}  // namespace Engine::NavMeshSolids
