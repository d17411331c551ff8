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

}  // namespace

std::vector<Span> FindSolidSpans(const std::vector<Vector3>& vertices, const std::vector<int>& indices,
                                 const Grid& grid) {
    std::vector<Span> out;
    const int triangleCount = static_cast<int>(indices.size() / 3);
    if (triangleCount == 0 || grid.width <= 0 || grid.depth <= 0) return out;

    // Weld vertices by exact position, so exports that repeat corners per face still close.
    std::unordered_map<PositionKey, int, PositionHash> welded;
    std::vector<int> weldOf(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        const PositionKey key{Bits(vertices[i].x), Bits(vertices[i].y), Bits(vertices[i].z)};
        weldOf[i] = welded.emplace(key, static_cast<int>(welded.size())).first->second;
    }
    auto corner = [&](int t, int k) {
        return weldOf[static_cast<size_t>(indices[static_cast<size_t>(t * 3 + k)])];
    };

    // Sets of triangles joined through shared positions.
    std::vector<int> parent(welded.size());
    std::iota(parent.begin(), parent.end(), 0);
    for (int t = 0; t < triangleCount; ++t) {
        const int a = Find(parent, corner(t, 0));
        parent[static_cast<size_t>(Find(parent, corner(t, 1)))] = a;
        parent[static_cast<size_t>(Find(parent, corner(t, 2)))] = a;
    }
    std::vector<int> setOf(static_cast<size_t>(triangleCount));
    for (int t = 0; t < triangleCount; ++t) setOf[static_cast<size_t>(t)] = Find(parent, corner(t, 0));

    // Closed: every undirected edge used an even number of times within its set.
    std::map<std::pair<int, int>, int> edgeUse;
    for (int t = 0; t < triangleCount; ++t) {
        for (int k = 0; k < 3; ++k) {
            int u = corner(t, k);
            int v = corner(t, (k + 1) % 3);
            if (u == v) continue;
            if (u > v) std::swap(u, v);
            ++edgeUse[{u, v}];
        }
    }
    std::map<int, bool> open;
    std::map<int, double> volume;
    for (const auto& [edge, count] : edgeUse) {
        if (count % 2 != 0) open[Find(parent, edge.first)] = true;
    }
    for (int t = 0; t < triangleCount; ++t) {
        const Vector3& a = vertices[static_cast<size_t>(indices[static_cast<size_t>(t * 3)])];
        const Vector3& b = vertices[static_cast<size_t>(indices[static_cast<size_t>(t * 3 + 1)])];
        const Vector3& c = vertices[static_cast<size_t>(indices[static_cast<size_t>(t * 3 + 2)])];
        const Vector3 n = Vector3::Cross(b - a, c - a);
        volume[setOf[static_cast<size_t>(t)]] += static_cast<double>(Vector3::Dot(a, n)) / 6.0;
    }

    // Crossings of column centres with the triangles of each solid set, paired bottom-top per column.
    std::map<int, std::vector<Crossing>> crossings;
    std::map<int, std::pair<int, int>> columnRange;  // per set: lowest and highest column index crossed
    for (int t = 0; t < triangleCount; ++t) {
        const int set = setOf[static_cast<size_t>(t)];
        if (open.count(set) || volume[set] <= 0) continue;
        const Vector3& a3 = vertices[static_cast<size_t>(indices[static_cast<size_t>(t * 3)])];
        const Vector3& b3 = vertices[static_cast<size_t>(indices[static_cast<size_t>(t * 3 + 1)])];
        const Vector3& c3 = vertices[static_cast<size_t>(indices[static_cast<size_t>(t * 3 + 2)])];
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
        std::vector<Crossing>& list = crossings[set];
        auto& range = columnRange.try_emplace(set, grid.width * grid.depth, -1).first->second;
        for (int z = z0; z <= z1; ++z) {
            for (int x = x0; x <= x1; ++x) {
                const Point2 p{grid.origin.x + (x + 0.5) * cs, grid.origin.z + (z + 0.5) * cs};
                if (!Claims(a, b, c, p)) continue;
                // Height of the triangle's plane at p, from barycentric weights.
                const double wa = ((b.x - p.x) * (c.z - p.z) - (b.z - p.z) * (c.x - p.x)) / area2;
                const double wb = ((c.x - p.x) * (a.z - p.z) - (c.z - p.z) * (a.x - p.x)) / area2;
                const double y = wa * a3.y + wb * b3.y + (1 - wa - wb) * c3.y;
                const int column = z * grid.width + x;
                list.push_back({column, static_cast<float>(y)});
                range.first = std::min(range.first, column);
                range.second = std::max(range.second, column);
            }
        }
    }
    std::vector<int> start;
    std::vector<float> heights;
    for (auto& [set, list] : crossings) {
        if (list.empty()) continue;
        // Bucket by column (a counting sort: a floor slab crosses a million columns), then sort each
        // column's few heights.
        const auto [first, last] = columnRange[set];
        start.assign(static_cast<size_t>(last - first + 2), 0);
        for (const Crossing& k : list) ++start[static_cast<size_t>(k.column - first + 1)];
        for (size_t i = 1; i < start.size(); ++i) start[i] += start[i - 1];
        heights.resize(list.size());
        std::vector<int> fill(start.begin(), start.end() - 1);
        for (const Crossing& k : list)
            heights[static_cast<size_t>(fill[static_cast<size_t>(k.column - first)]++)] = k.y;
        for (int column = first; column <= last; ++column) {
            const int from = start[static_cast<size_t>(column - first)];
            const int to = start[static_cast<size_t>(column - first + 1)];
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
    return out;
}

}  // namespace Engine::NavMeshSolids
