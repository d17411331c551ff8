#pragma once
// A triangle mesh: vertex positions, normals and texture coordinates, and triangle indices. Front faces wind
// clockwise seen from outside (our world is left-handed), so for a triangle (a, b, c) the outward normal
// points along Cross(b - a, c - a). Primitive generators make the shapes scenes use most; Primitive() gives
// one shared unit instance of each.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/resources/Asset.h"

namespace Engine {

enum class PrimitiveMesh { Box = 0, Sphere = 1, Capsule = 2, Cylinder = 3, Plane = 4 };

// True when the triangle a, b, c has no area worth drawing: its two edges from `a` are parallel to within
// float rounding (about 1e-5 radians), or one of them is zero. An exact zero test would keep the rounding
// residue that a fused multiply-add leaves in the cross product of two equal edges.
bool IsDegenerateTriangle(Vector3 a, Vector3 b, Vector3 c);

class Mesh : public Asset {
public:
    const std::vector<Vector3>& Vertices() const { return vertices; }
    const std::vector<Vector3>& Normals() const { return normals; }
    const std::vector<Vector2>& Uvs() const { return uvs; }
    // Three indices per triangle.
    const std::vector<std::uint32_t>& Indices() const { return indices; }
    int VertexCount() const { return static_cast<int>(vertices.size()); }
    int TriangleCount() const { return static_cast<int>(indices.size() / 3); }

    // Setting the vertices recalculates the bounds; normals and uvs must then match their count.
    void SetVertices(std::vector<Vector3> value);
    void SetNormals(std::vector<Vector3> value);
    void SetUvs(std::vector<Vector2> value);
    void SetIndices(std::vector<std::uint32_t> value);
    // Area-weighted vertex normals from the triangles.
    void RecalculateNormals();
    // Axis-aligned bounds of the vertices in the mesh's own space (zero for an empty mesh).
    Vector3 BoundsMin() const { return boundsMin; }
    Vector3 BoundsMax() const { return boundsMax; }
    // Indices in range and a whole number of triangles; normals and uvs empty or one per vertex.
    bool IsValid() const;
    // Bumped on every change, so a GPU backend knows to upload again.
    unsigned Revision() const { return revision; }

    // Generators, centred on the origin. Counts below their minimum are raised to it.
    // A box of `size` (full edge lengths).
    static std::shared_ptr<Mesh> MakeBox(Vector3 size = Vector3::One());
    // A sphere of `radius` with `segments` around the y axis (>= 3) and `rings` from pole to pole (>= 2).
    static std::shared_ptr<Mesh> MakeSphere(float radius = 0.5f, int segments = 24, int rings = 16);
    // A cylinder along y of full `height` with caps.
    static std::shared_ptr<Mesh> MakeCylinder(float radius = 0.5f, float height = 2.0f, int segments = 24);
    // A capsule along y of full `height` (hemispheres included; at least 2 * radius).
    static std::shared_ptr<Mesh> MakeCapsule(float radius = 0.5f, float height = 2.0f, int segments = 24,
                                             int hemisphereRings = 8);
    // A flat rectangle in the x-z plane facing +y, `width` along x and `depth` along z, `cells` per side.
    static std::shared_ptr<Mesh> MakePlane(float width = 1.0f, float depth = 1.0f, int cells = 1);

    // The shared unit primitive: box 1 x 1 x 1, sphere of diameter 1, capsule and cylinder of radius 0.5
    // and height 2, plane 1 x 1. The same object on every call: read it, never modify it.
    static std::shared_ptr<Mesh> Primitive(PrimitiveMesh type);
    // "Box", "Sphere", "Capsule", "Cylinder", "Plane"; false for any other name.
    static bool ParsePrimitive(std::string_view name, PrimitiveMesh& out);
    static const char* PrimitiveName(PrimitiveMesh type);
    // True for the shared primitives of Primitive(), with their type.
    bool IsSharedPrimitive(PrimitiveMesh& type) const;

private:
    void RecalculateBounds();

    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uvs;
    std::vector<std::uint32_t> indices;
    Vector3 boundsMin;
    Vector3 boundsMax;
    unsigned revision = 0;
    int sharedPrimitive = -1;  // PrimitiveMesh of the shared instances, else -1
};

// Mesh fields: the shared primitives are written as "Primitive/<Name>" ("Primitive/Box") and read back as
// the same shared object; other meshes are asset references ("Meshes/Door" -> assets/Meshes/Door.json,
// {"type": "Mesh", "vertices": [...], "normals": [...], "uvs": [...], "indices": [...]}, normals
// recalculated when absent).
template <>
struct JsonCodec<std::shared_ptr<Mesh>> {
    static JsonValue Write(const std::shared_ptr<Mesh>& value, JsonContext* context);
    static bool Read(const JsonValue& json, std::shared_ptr<Mesh>& value, JsonContext* context,
                     std::string& error);
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace Engine
