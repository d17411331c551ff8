// Primitive meshes: valid indices, unit normals pointing outward, clockwise-from-outside winding, extents.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/render/Mesh.h"

using Engine::Mesh;
using Engine::Vector3;

namespace {

// One row per shape. The name labels failures and also selects the plane's special rule for which
// way is outward.
struct PrimitiveCase {
    const char* name;
    std::shared_ptr<Mesh> mesh;
    Vector3 extents;  // half sizes of the expected bounds
};

}  // namespace

TEST(Meshes, PrimitivesAreClosedOutwardFacingShapesOfTheirSize) {
    // The extents are half the full sizes: a capsule of height 3 with its caps included gives 1.5,
    // and a flat plane gives 0 in y. Twelve segments put a vertex every 30 degrees, so the x and z
    // extremes can both be met exactly; ten would miss one of them.
    const std::vector<PrimitiveCase> cases = {
        {"box", Mesh::MakeBox({2, 1, 4}), {1, 0.5f, 2}},
        {"sphere", Mesh::MakeSphere(0.5f, 12, 8), {0.5f, 0.5f, 0.5f}},
        {"cylinder", Mesh::MakeCylinder(0.5f, 2, 12), {0.5f, 1, 0.5f}},
        {"capsule", Mesh::MakeCapsule(0.5f, 3, 12, 4), {0.5f, 1.5f, 0.5f}},
        {"plane", Mesh::MakePlane(2, 3, 4), {1, 0, 1.5f}},
    };
    for (const PrimitiveCase& k : cases) {
        const Mesh& m = *k.mesh;
        // Fatal, because the loops below index the vertices directly and an index out of range
        // would read past the end.
        ASSERT_TRUE(m.IsValid()) << k.name;
        ASSERT_GT(m.TriangleCount(), 0) << k.name;
        ASSERT_EQ(m.Normals().size(), m.Vertices().size()) << k.name;
        EXPECT_NEAR(m.BoundsMax().x, k.extents.x, 1e-4f) << k.name;
        EXPECT_NEAR(m.BoundsMax().y, k.extents.y, 1e-4f) << k.name;
        EXPECT_NEAR(m.BoundsMax().z, k.extents.z, 1e-4f) << k.name;
        EXPECT_NEAR(m.BoundsMin().y, -k.extents.y, 1e-4f) << k.name;
        for (size_t t = 0; t < m.Indices().size(); t += 3) {
            const Vector3 a = m.Vertices()[m.Indices()[t]];
            const Vector3 b = m.Vertices()[m.Indices()[t + 1]];
            const Vector3 c = m.Vertices()[m.Indices()[t + 2]];
            // The cross product points to the side from which a, b, c run clockwise in this
            // coordinate system. Its length is twice the triangle's area.
            const Vector3 face = Vector3::Cross(b - a, c - a);
            const Vector3 centroid = (a + b + c) / 3.0f;
            // Every primitive is convex around the origin, so outward is away from it (up for the plane).
            const Vector3 outward = std::string(k.name) == "plane" ? Vector3::Up() : centroid;
            // Strictly greater than zero also turns down triangles without area, whose cross
            // product is zero, and not just those facing inward.
            EXPECT_GT(Vector3::Dot(face, outward), 0.0f)
                << k.name << " triangle " << t / 3 << " winds inward";
        }
        for (size_t i = 0; i < m.Normals().size(); ++i) {
            EXPECT_NEAR(m.Normals()[i].Magnitude(), 1.0f, 1e-4f) << k.name << " normal " << i;
        }
    }
}

TEST(Meshes, SharedPrimitivesAreOneObjectEachAndNamesParse) {
    // Compares pointers: asking for the same primitive twice must return the same mesh, not an
    // equal one.
    EXPECT_EQ(Mesh::Primitive(Engine::PrimitiveMesh::Box), Mesh::Primitive(Engine::PrimitiveMesh::Box));
    EXPECT_NE(Mesh::Primitive(Engine::PrimitiveMesh::Box), Mesh::Primitive(Engine::PrimitiveMesh::Sphere));
    Engine::PrimitiveMesh p{};
    EXPECT_TRUE(Mesh::ParsePrimitive("Capsule", p));
    EXPECT_EQ(p, Engine::PrimitiveMesh::Capsule);
    // Names are matched with their case, so the lower-case spelling is refused.
    EXPECT_FALSE(Mesh::ParsePrimitive("capsule", p));
}

TEST(Meshes, RecalculatedNormalsFollowTheWinding) {
    Mesh m;
    // The edges are (0, 1, 0) and (1, 0, 0), and their cross product is (0, 0, -1). Swapping the
    // last two indices would flip the normal.
    m.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
    m.SetIndices({0, 1, 2});
    m.RecalculateNormals();
    // Clockwise seen from -z, so the face looks toward -z.
    EXPECT_EQ(m.Normals()[0], (Vector3{0, 0, -1}));
    // Index 7 points past the three vertices. Setting it is accepted, and IsValid is what reports
    // it.
    m.SetIndices({0, 1, 7});
    EXPECT_FALSE(m.IsValid());
}

TEST(Meshes, TrianglesWithoutAreaAreToldApartFromThinOnes) {
    const Vector3 b{0.3f, 0.7f, 0.2f};
    // Two edges one rounding step apart: an exact zero-area test keeps it, as it keeps the residue a fused
    // multiply-add leaves when a generator's pole makes two edges equal.
    const Vector3 nudged{std::nextafter(0.3f, 1.0f), 0.7f, 0.2f};
    // Makes sure the nudged case is a real one: if this cross product came out as exactly zero, a
    // plain test against zero would pass it too.
    ASSERT_NE(Vector3::Cross(b, nudged).SqrMagnitude(), 0.0f);
    struct Case {
        const char* name;
        Vector3 a, b, c;
        bool degenerate;
    };
    // The slivers bound the test from the other side. An angle of 0.001 is tens of thousands of
    // times larger than a rounding step near 0.3, so it must count as a triangle. The one near
    // 1000 has edges of 0.5 and 0.01, so a limit that grew with the coordinates, not the edges,
    // could wrongly drop it.
    const Case cases[] = {
        {"three equal points", b, b, b, true},
        {"two equal points", {}, b, b, true},
        {"points on a line", {}, b, b * 2.5f, true},
        {"edges a rounding step apart", {}, b, nudged, true},
        {"a sliver of a milliradian", {}, {1, 0, 0}, {1, 0.001f, 0}, false},
        {"a small sliver far out",
         {1000, 1000, 1000},
         {1000.5f, 1000, 1000},
         {1000.5f, 1000.01f, 1000},
         false},
        {"an ordinary triangle", {}, {1, 0, 0}, {0, 0, 1}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Engine::IsDegenerateTriangle(c.a, c.b, c.c), c.degenerate) << c.name;
    }
}
