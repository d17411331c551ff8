/*
 * Generates, validates and serialises triangle meshes. The Make functions gather vertices and
 * triangles in a Builder, which settles the winding and hands its arrays to a new Mesh through the
 * setters. Each setter replaces one array without comparing it with the others, so IsValid() is
 * meaningful once all of them are in place; the asset loader works in that order. The JSON codec
 * writes the shared primitives by name and passes other meshes on as asset references.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "engine/core/VisualChanges.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/resources/Resources.h"
#include "engine/storage/Json.h"

namespace Engine {

bool IsDegenerateTriangle(Vector3 a, Vector3 b, Vector3 c) {
    // |e1 x e2| = |e1| |e2| sin(angle): compare the squares, in double so large meshes cannot overflow.
    constexpr double kMaxSquaredSine = 1e-10;
    const Vector3 e1 = b - a, e2 = c - a;
    const double face = Vector3::Cross(e1, e2).SqrMagnitude();
    // Scaling by both edge lengths makes this a test of angle, not size: a right angle with edges
    // of 0.001 is kept. The comparison includes equality so that a zero edge, 0 <= 0, counts as
    // degenerate.
    return face <= kMaxSquaredSine * static_cast<double>(e1.SqrMagnitude()) * e2.SqrMagnitude();
}

namespace {

// Collects vertices and triangles; every triangle is wound so that its face normal agrees with the normals
// of its vertices, which keeps the clockwise-from-outside rule however a generator walks its grid.
struct Builder {
    // Vertices, normals and uvs grow together in Vertex(), so one index fits all three.
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uvs;
    std::vector<std::uint32_t> indices;

    // Returns the index of the new vertex. The normal may have any non-zero length, since it is
    // normalised here.
    std::uint32_t Vertex(Vector3 position, Vector3 normal, Vector2 uv) {
        vertices.push_back(position);
        normals.push_back(normal.Normalized());
        uvs.push_back(uv);
        return static_cast<std::uint32_t>(vertices.size() - 1);
    }
    // The three vertices must already have been added; the indices are not range checked.
    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        if (IsDegenerateTriangle(vertices[a], vertices[b], vertices[c])) return;  // a pole's collapsed half
        const Vector3 face = Vector3::Cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        // Only the sign of the dot product matters, so the sum need not be normalised.
        const Vector3 wanted = normals[a] + normals[b] + normals[c];
        // Swapping two corners reverses the face normal. For a = (0,0,0), b = (1,0,0), c = (0,0,1)
        // the cross product is (0,-1,0); with normals pointing up the dot product is -3, and after
        // the swap the face points to +y.
        if (Vector3::Dot(face, wanted) < 0.0f) std::swap(b, c);
        indices.insert(indices.end(), {a, b, c});
    }
    // Corners must follow the perimeter, because the split runs along the diagonal a-c. If one
    // edge has collapsed to a point, only one of the two triangles is dropped.
    void Quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }
    // Moves the arrays out, so a builder is good for one mesh.
    std::shared_ptr<Mesh> Finish(const char* name) {
        auto mesh = std::make_shared<Mesh>();
        mesh->SetName(name);
        mesh->SetVertices(std::move(vertices));
        mesh->SetNormals(std::move(normals));
        mesh->SetUvs(std::move(uvs));
        mesh->SetIndices(std::move(indices));
        return mesh;
    }
};

// Rings of a surface of revolution about y: each ring has a height y, a radius r and a normal direction
// (radial part nr, vertical part ny), with `segments` + 1 vertices (the seam repeats for the uvs).
struct Ring {
    float y;
    float r;
    float nr;
    float ny;
    // Texture v shared by the whole ring; the profiles below run from 0 at the bottom to 1 at the
    // top.
    float v;
};

// Joins each ring to the next one in the list, so rings must be in order along the surface; the
// last is not joined back to the first.
void Revolve(Builder& b, const std::vector<Ring>& rings, int segments) {
    // Offsets the indices, so the surface can be appended to a builder that already holds
    // vertices.
    const std::uint32_t first = static_cast<std::uint32_t>(b.vertices.size());
    for (const Ring& ring : rings) {
        for (int s = 0; s <= segments; ++s) {
            const float u = static_cast<float>(s) / segments;
            const float a = u * 2.0f * Mathf::Pi;
            const float cx = std::cos(a), sz = std::sin(a);
            b.Vertex({ring.r * cx, ring.y, ring.r * sz}, {ring.nr * cx, ring.ny, ring.nr * sz}, {u, ring.v});
        }
    }
    const std::uint32_t stride = static_cast<std::uint32_t>(segments + 1);
    // Written as i + 1 < size because size - 1 would wrap around for an empty list.
    for (std::uint32_t i = 0; i + 1 < rings.size(); ++i) {
        for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
            // With 24 segments the stride is 25, so ring 1, segment 2 gives a = 27 and the quad
            // 27, 28, 53, 52.
            const std::uint32_t a = first + i * stride + s;
            b.Quad(a, a + 1, a + 1 + stride, a + stride);
        }
    }
}

// Adds a flat disc with its own rim vertices. Sharing the rim of a side wall would blend the flat
// and radial normals and lose the hard edge. `facing` is 1 or -1 and, through the normals, also
// decides the winding.
void Cap(Builder& b, float y, float radius, int segments, float facing) {
    const std::uint32_t centre = b.Vertex({0, y, 0}, {0, facing, 0}, {0.5f, 0.5f});
    const std::uint32_t first = static_cast<std::uint32_t>(b.vertices.size());
    for (int s = 0; s <= segments; ++s) {
        const float a = static_cast<float>(s) / segments * 2.0f * Mathf::Pi;
        const float cx = std::cos(a), sz = std::sin(a);
        // The uvs trace the circle inscribed in the unit square: cx = 1 gives u = 1 and cx = -1
        // gives u = 0.
        b.Vertex({radius * cx, y, radius * sz}, {0, facing, 0}, {0.5f + 0.5f * cx, 0.5f + 0.5f * sz});
    }
    for (int s = 0; s < segments; ++s) {
        b.Triangle(centre, first + static_cast<std::uint32_t>(s), first + static_cast<std::uint32_t>(s) + 1);
    }
}

// Zero, negative, infinite and NaN sizes all take the fallback.
float Positive(float value, float fallback) {
    return std::isfinite(value) && value > 0.0f ? value : fallback;
}

}  // namespace

void Mesh::SetVertices(std::vector<Vector3> value) {
    VisualChanges::Note();
    vertices = std::move(value);
    // Must follow the move, since the bounds are read from the member.
    RecalculateBounds();
    ++revision;
}

void Mesh::SetNormals(std::vector<Vector3> value) {
    VisualChanges::Note();
    normals = std::move(value);
    ++revision;
}

void Mesh::SetUvs(std::vector<Vector2> value) {
    VisualChanges::Note();
    uvs = std::move(value);
    ++revision;
}

// Indices are not checked against the vertices here, which lets the arrays be set in any order.
void Mesh::SetIndices(std::vector<std::uint32_t> value) {
    VisualChanges::Note();
    indices = std::move(value);
    ++revision;
}

// Sums the face normals at each vertex and normalises the sums. Vertices shared by several faces
// come out smooth, while duplicates at the same position stay separate.
void Mesh::RecalculateNormals() {
    std::vector<Vector3> sum(vertices.size());
    // The t + 2 bound skips an incomplete triangle at the end and copes with an empty list.
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        const std::uint32_t a = indices[t], b = indices[t + 1], c = indices[t + 2];
        // A triangle with an index out of range contributes nothing, so this can run on a mesh
        // that fails IsValid().
        if (a >= vertices.size() || b >= vertices.size() || c >= vertices.size()) continue;
        // The cross product's length is twice the area, so larger faces weigh more.
        const Vector3 face = Vector3::Cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        sum[a] += face;
        sum[b] += face;
        sum[c] += face;
    }
    for (Vector3& n : sum) n = n.Normalized();
    normals = std::move(sum);
    ++revision;
}

void Mesh::RecalculateBounds() {
    if (vertices.empty()) {
        boundsMin = boundsMax = Vector3::Zero();
        return;
    }
    // Starting from a real vertex matters: starting from zero would stretch the bounds to the
    // origin for a mesh that lies away from it.
    boundsMin = boundsMax = vertices[0];
    for (const Vector3& v : vertices) {
        boundsMin = Vector3::Min(boundsMin, v);
        boundsMax = Vector3::Max(boundsMax, v);
    }
}

// A mesh with no data at all passes.
bool Mesh::IsValid() const {
    if (indices.size() % 3 != 0) return false;
    if (!normals.empty() && normals.size() != vertices.size()) return false;
    if (!uvs.empty() && uvs.size() != vertices.size()) return false;
    return std::all_of(indices.begin(), indices.end(), [&](std::uint32_t i) { return i < vertices.size(); });
}

std::shared_ptr<Mesh> Mesh::MakeBox(Vector3 size) {
    // The fallback applies to each axis alone: size (2, 0, 4) gives half extents (1, 0.5, 2).
    const Vector3 h{Positive(size.x, 1) * 0.5f, Positive(size.y, 1) * 0.5f, Positive(size.z, 1) * 0.5f};
    Builder b;
    // Each face: its normal and two in-face axes (u, v) spanning it.
    const std::array<std::array<Vector3, 3>, 6> faces = {{
        {Vector3::Right(), Vector3::Forward(), Vector3::Up()},
        {Vector3::Left(), Vector3::Back(), Vector3::Up()},
        {Vector3::Up(), Vector3::Right(), Vector3::Forward()},
        {Vector3::Down(), Vector3::Right(), Vector3::Back()},
        {Vector3::Forward(), Vector3::Left(), Vector3::Up()},
        {Vector3::Back(), Vector3::Right(), Vector3::Up()},
    }};
    // Each face gets four vertices of its own, 24 in all, so that every corner keeps a flat normal
    // per face.
    for (const auto& f : faces) {
        const Vector3 n = f[0], u = f[1], v = f[2];
        auto corner = [&](float su, float sv) {
            // The three axes are perpendicular, so each component of p is -1 or 1 before scaling.
            // On the right face, corner (-1, -1) is (1, -1, -1), which half extents (1, 0.5, 2)
            // turn into (1, -0.5, -2).
            const Vector3 p = n + u * su + v * sv;
            return b.Vertex({p.x * h.x, p.y * h.y, p.z * h.z}, n, {(su + 1) * 0.5f, (sv + 1) * 0.5f});
        };
        const std::uint32_t a = corner(-1, -1), c1 = corner(1, -1), c2 = corner(1, 1), c3 = corner(-1, 1);
        b.Quad(a, c1, c2, c3);
    }
    return b.Finish("Box");
}

// `rings` counts the bands between the poles, so the profile holds one more entry than that.
std::shared_ptr<Mesh> Mesh::MakeSphere(float radius, int segments, int rings) {
    radius = Positive(radius, 0.5f);
    segments = std::max(3, segments);
    rings = std::max(2, rings);
    std::vector<Ring> profile;
    for (int i = 0; i <= rings; ++i) {
        const float t = static_cast<float>(i) / rings;  // 0 at the bottom pole
        // Latitude from -pi/2 to pi/2; halfway, t = 0.5 gives 0, the equator at full radius.
        const float a = -0.5f * Mathf::Pi + t * Mathf::Pi;
        const bool pole =
            i == 0 || i == rings;  // exactly zero radius, so the pole triangles collapse cleanly
        profile.push_back({radius * std::sin(a), pole ? 0.0f : radius * std::cos(a),
                           pole ? 0.0f : std::cos(a), std::sin(a), t});
    }
    Builder b;
    Revolve(b, profile, segments);
    return b.Finish("Sphere");
}

std::shared_ptr<Mesh> Mesh::MakeCylinder(float radius, float height, int segments) {
    radius = Positive(radius, 0.5f);
    const float half = Positive(height, 2.0f) * 0.5f;
    segments = std::max(3, segments);
    Builder b;
    // Two rings with purely radial normals form the side wall. With 24 segments it has 50 vertices
    // and each cap adds 26, making 102.
    Revolve(b, {{-half, radius, 1, 0, 0}, {half, radius, 1, 0, 1}}, segments);
    Cap(b, half, radius, segments, 1);
    Cap(b, -half, radius, segments, -1);
    return b.Finish("Cylinder");
}

std::shared_ptr<Mesh> Mesh::MakeCapsule(float radius, float height, int segments, int hemisphereRings) {
    radius = Positive(radius, 0.5f);
    // A height below the diameter is raised: radius 1 with height 1 gives half = 1 and straight =
    // 0, which is a sphere.
    const float half = std::max(Positive(height, 2.0f) * 0.5f, radius);
    const float straight = half - radius;  // half length of the cylindrical middle
    segments = std::max(3, segments);
    hemisphereRings = std::max(1, hemisphereRings);
    std::vector<Ring> profile;
    const float total = 2.0f * half;
    auto addRing = [&](float angle, float centreY, bool pole) {
        const float y = centreY + radius * std::sin(angle);
        const float c = pole ? 0.0f : std::cos(angle);
        // v follows the height, not the arc length. With radius 0.5 and height 2 the hemispheres
        // meet the middle at y = -0.5 and 0.5, where v is 0.25 and 0.75.
        profile.push_back({y, radius * c, c, std::sin(angle), (y + half) / total});
    };
    for (int i = 0; i <= hemisphereRings; ++i) {
        addRing(-0.5f * Mathf::Pi + 0.5f * Mathf::Pi * static_cast<float>(i) / hemisphereRings, -straight,
                i == 0);
    }
    // Starts with a second full-radius ring, so the strip between the two loops is the cylindrical
    // wall. When `straight` is 0 those rings coincide and Builder::Triangle drops the strip.
    for (int i = 0; i <= hemisphereRings; ++i) {
        addRing(0.5f * Mathf::Pi * static_cast<float>(i) / hemisphereRings, straight, i == hemisphereRings);
    }
    Builder b;
    Revolve(b, profile, segments);
    return b.Finish("Capsule");
}

std::shared_ptr<Mesh> Mesh::MakePlane(float width, float depth, int cells) {
    width = Positive(width, 1.0f);
    depth = Positive(depth, 1.0f);
    cells = std::max(1, cells);
    Builder b;
    // Vertices are stored row by row, with column i of row j at j * stride + i. Neighbouring cells
    // share them, so 2 cells per side need 9 vertices for 8 triangles.
    const std::uint32_t stride = static_cast<std::uint32_t>(cells + 1);
    for (int j = 0; j <= cells; ++j) {
        for (int i = 0; i <= cells; ++i) {
            const float u = static_cast<float>(i) / cells, v = static_cast<float>(j) / cells;
            b.Vertex({(u - 0.5f) * width, 0, (v - 0.5f) * depth}, Vector3::Up(), {u, v});
        }
    }
    for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(cells); ++j) {
        for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(cells); ++i) {
            const std::uint32_t a = j * stride + i;
            b.Quad(a, a + 1, a + 1 + stride, a + stride);
        }
    }
    return b.Finish("Plane");
}

std::shared_ptr<Mesh> Mesh::Primitive(PrimitiveMesh type) {
    // Built once, on the first call; initialisation of a local static is thread-safe in C++.
    static const std::array<std::shared_ptr<Mesh>, 5> shared = [] {
        // The order must match the values of PrimitiveMesh, which serve as indices into this
        // array.
        std::array<std::shared_ptr<Mesh>, 5> made = {
            MakeBox(), MakeSphere(), MakeCapsule(), MakeCylinder(), MakePlane(),
        };
        // This mark is what lets IsSharedPrimitive() tell these objects from other meshes of the
        // same shape.
        for (size_t i = 0; i < made.size(); ++i) made[i]->sharedPrimitive = static_cast<int>(i);
        return made;
    }();
    const auto index = static_cast<size_t>(type);
    // A value outside the enum gives null; a negative one becomes a huge size_t and fails the same
    // test.
    return index < shared.size() ? shared[index] : nullptr;
}

// `type` is left untouched when the result is false.
bool Mesh::IsSharedPrimitive(PrimitiveMesh& type) const {
    if (sharedPrimitive < 0) return false;
    type = static_cast<PrimitiveMesh>(sharedPrimitive);
    return true;
}

// The names must stay the same as in ParsePrimitive(), since the codec writes with one and reads
// with the other.
const char* Mesh::PrimitiveName(PrimitiveMesh type) {
    switch (type) {
        case PrimitiveMesh::Box:
            return "Box";
        case PrimitiveMesh::Sphere:
            return "Sphere";
        case PrimitiveMesh::Capsule:
            return "Capsule";
        case PrimitiveMesh::Cylinder:
            return "Cylinder";
        case PrimitiveMesh::Plane:
            return "Plane";
    }
    return "";
}

namespace {

constexpr std::string_view kPrimitivePrefix = "Primitive/";

// The file form of a mesh asset.
struct MeshFile {
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uvs;
    std::vector<std::uint32_t> indices;

    template <class V>
    void Fields(V& v) {
        v("vertices", vertices);
        v("normals", normals);
        v("uvs", uvs);
        v("indices", indices);
    }
};

// The initialiser runs for its side effect, registering the loader during static initialisation;
// the bool itself carries no information.
[[maybe_unused]] const bool meshAssetRegistered = [] {
    Resources::RegisterJsonAsset(
        "Mesh", typeid(Mesh), {},
        [](const JsonValue& json, const std::string& /*path*/, std::string& error) -> std::shared_ptr<Asset> {
            MeshFile file;
            ReadResult read = FromJson(json, file);
            if (!read.ok) {
                error = read.error;
                return nullptr;
            }
            // Must be noted before file.normals is moved from.
            const bool withNormals = !file.normals.empty();
            auto mesh = std::make_shared<Mesh>();
            mesh->SetVertices(std::move(file.vertices));
            mesh->SetNormals(std::move(file.normals));
            mesh->SetUvs(std::move(file.uvs));
            mesh->SetIndices(std::move(file.indices));
            // Checked once every array is set; on failure the mesh is discarded and only the error
            // text goes back.
            if (!mesh->IsValid()) {
                error = "indices out of range or not whole triangles, or normals/uvs not one per vertex";
                return nullptr;
            }
            if (!withNormals) mesh->RecalculateNormals();
            return mesh;
        });
    return true;
}();

}  // namespace

JsonValue JsonCodec<std::shared_ptr<Mesh>>::Write(const std::shared_ptr<Mesh>& value, JsonContext* context) {
    PrimitiveMesh type{};
    // The name form is used only outside an AssetReferenceContext. A null context also takes it,
    // as dynamic_cast of a null pointer gives null.
    if (value && !dynamic_cast<AssetReferenceContext*>(context) && value->IsSharedPrimitive(type)) {
        return JsonValue(std::string(kPrimitivePrefix) + Mesh::PrimitiveName(type));
    }
    return AssetJson::WriteReference(value, context);
}

// Mirrors Write(): the same context test decides whether a string may name a primitive.
bool JsonCodec<std::shared_ptr<Mesh>>::Read(const JsonValue& json, std::shared_ptr<Mesh>& value,
                                            JsonContext* context, std::string& error) {
    if (json.IsString() && !dynamic_cast<AssetReferenceContext*>(context)) {
        const std::string& text = json.AsString();
        // rfind with position 0 can match only at the start, so this is a prefix test.
        if (text.rfind(kPrimitivePrefix, 0) == 0) {
            PrimitiveMesh type{};
            if (!Mesh::ParsePrimitive(std::string_view(text).substr(kPrimitivePrefix.size()), type)) {
                error = "unknown primitive '" + text + "' (Box, Sphere, Capsule, Cylinder or Plane)";
                return false;
            }
            // Gives the shared object itself, so identity and the primitive mark survive saving
            // and loading.
            value = Mesh::Primitive(type);
            return true;
        }
    }
    std::shared_ptr<Asset> asset;
    if (!AssetJson::ReadReference(json, asset, context, error)) return false;
    // A reference that reads successfully but yields no asset is a valid null mesh, not an error.
    if (!asset) {
        value.reset();
        return true;
    }
    // An asset of another type leaves `value` null as well as reporting the error.
    value = std::dynamic_pointer_cast<Mesh>(asset);
    if (!value) {
        error = "the asset at '" + asset->Path() + "' is not a mesh";
        return false;
    }
    return true;
}

// The match is exact and case-sensitive: "box" is refused. `out` changes only on success.
bool Mesh::ParsePrimitive(std::string_view name, PrimitiveMesh& out) {
    static const std::array<std::pair<std::string_view, PrimitiveMesh>, 5> names = {{
        {"Box", PrimitiveMesh::Box},
        {"Sphere", PrimitiveMesh::Sphere},
        {"Capsule", PrimitiveMesh::Capsule},
        {"Cylinder", PrimitiveMesh::Cylinder},
        {"Plane", PrimitiveMesh::Plane},
    }};
    for (const auto& [n, type] : names) {
        if (n == name) {
            out = type;
            return true;
        }
    }
    return false;
}

}  // namespace Engine
