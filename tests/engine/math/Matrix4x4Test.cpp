/*
 * Exercises the matrix type by sending points and directions through matrices it builds and
 * comparing the results with vector and quaternion arithmetic. Composition, inversion, projection
 * and look-at each get their own test, and singular or degenerate input is expected to give one
 * exact, fixed result. The random transforms come from a fixed seed, so a failure can be
 * reproduced.
 */
#include <gtest/gtest.h>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Random.h"
#include "tests/engine/math/MathTestSupport.h"

using namespace Engine;
using MathTest::Near;

namespace {

testing::AssertionResult NearIdentity(const Matrix4x4& m, float tolerance) {
    Matrix4x4 id = Matrix4x4::Identity();
    for (int i = 0; i < 16; ++i) {
        // The negated <= also rejects NaN, because a comparison with NaN is false; a plain > would
        // let a NaN element pass as identity.
        if (!(std::fabs(m.m[i] - id.m[i]) <= tolerance)) {
            return testing::AssertionFailure() << "element " << i << " is " << m.m[i];
        }
    }
    return testing::AssertionSuccess();
}

}  // namespace

TEST(Matrix4x4, IsColumnMajorWithRowColumnAccess) {
    Matrix4x4 t = Matrix4x4::Translate({1.0f, 2.0f, 3.0f});
    // An element sits at column * 4 + row, so the translation fills column 3: (2, 3) is m[14].
    EXPECT_EQ(t.m[12], 1.0f);
    EXPECT_EQ(t.m[13], 2.0f);
    EXPECT_EQ(t.m[14], 3.0f);
    EXPECT_EQ(t(0, 3), 1.0f);
    EXPECT_EQ(t(2, 3), 3.0f);
    EXPECT_EQ(t.Transpose()(3, 1), 2.0f);
    EXPECT_EQ(t.GetPosition(), Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(t.GetColumn(3), Vector4(1.0f, 2.0f, 3.0f, 1.0f));
    EXPECT_EQ(t.GetRow(0), Vector4(1.0f, 0.0f, 0.0f, 1.0f));
}

TEST(Matrix4x4, TrsScalesThenRotatesThenTranslates) {
    const Vector3 position{5.0f, -2.0f, 1.0f};
    const Quaternion rotation = Quaternion::Euler(30.0f, 120.0f, -15.0f);
    const Vector3 scale{2.0f, 3.0f, 0.5f};
    const Matrix4x4 trs = Matrix4x4::TRS(position, rotation, scale);
    const Matrix4x4 composed =
        Matrix4x4::Translate(position) * Matrix4x4::Rotate(rotation) * Matrix4x4::Scale(scale);
    const Vector3 points[] = {Vector3::Zero(), Vector3::One(), {-3.0f, 0.5f, 7.0f}};
    for (Vector3 p : points) {
        // The expected point uses no matrix, so it checks TRS and the composed product
        // independently. Vector3::One() becomes (2, 3, 0.5), is then rotated, and is moved last.
        Vector3 expected = position + rotation * Vector3::Scale(scale, p);
        EXPECT_TRUE(Near(trs.MultiplyPoint3x4(p), expected, 1e-4f));
        EXPECT_TRUE(Near(trs.MultiplyPoint(p), expected, 1e-4f));
        EXPECT_TRUE(Near(composed.MultiplyPoint3x4(p), expected, 1e-4f));
        // Directions get the rotation and scale but not the translation.
        EXPECT_TRUE(Near(trs.MultiplyVector(p), rotation * Vector3::Scale(scale, p), 1e-4f));
    }
}

TEST(Matrix4x4, InverseUndoesTheTransformAndSingularGivesZero) {
    RandomGenerator random(7);
    for (int i = 0; i < 50; ++i) {
        Vector3 position{random.Range(-100.0f, 100.0f), random.Range(-100.0f, 100.0f),
                         random.Range(-100.0f, 100.0f)};
        Quaternion rotation = Quaternion::Euler(random.Range(0.0f, 360.0f), random.Range(0.0f, 360.0f),
                                                random.Range(0.0f, 360.0f));
        // Scales stay at 0.1 or above, so the determinant can be as small as about 0.001 and the
        // matrix must still invert.
        Vector3 scale{random.Range(0.1f, 4.0f), random.Range(0.1f, 4.0f), random.Range(0.1f, 4.0f)};
        Matrix4x4 m = Matrix4x4::TRS(position, rotation, scale);
        EXPECT_TRUE(NearIdentity(m * m.Inverse(), 1e-4f));
        EXPECT_TRUE(NearIdentity(m.Inverse() * m, 1e-4f));
        // A rotation has determinant 1 and a translation adds nothing, which leaves the product of
        // the scales.
        EXPECT_NEAR(m.Determinant(), scale.x * scale.y * scale.z, 1e-3f);
    }
    Matrix4x4 projection = Matrix4x4::Perspective(60.0f, 16.0f / 9.0f, 0.3f, 1000.0f);
    EXPECT_TRUE(NearIdentity(projection * projection.Inverse(), 1e-4f));
    // The zero y scale makes the determinant 0, so no inverse exists.
    EXPECT_EQ(Matrix4x4::Scale({1.0f, 0.0f, 1.0f}).Inverse(), Matrix4x4::Zero());
}

TEST(Matrix4x4, PerspectiveMapsNearAndFarToMinusOneAndOne) {
    Matrix4x4 p = Matrix4x4::Perspective(90.0f, 2.0f, 1.0f, 100.0f);
    // MultiplyPoint includes the divide by w, and the view looks along positive z.
    EXPECT_NEAR(p.MultiplyPoint({0.0f, 0.0f, 1.0f}).z, -1.0f, 1e-5f);
    EXPECT_NEAR(p.MultiplyPoint({0.0f, 0.0f, 100.0f}).z, 1.0f, 1e-5f);
    // The top edge of a 90 degree view at depth 10 is at y = 10; the right edge at x = 20 (aspect 2).
    EXPECT_TRUE(Near(p.MultiplyPoint({20.0f, 10.0f, 10.0f}),
                     {1.0f, 1.0f, p.MultiplyPoint({0.0f, 0.0f, 10.0f}).z}, 1e-5f));
    // A near plane at 0, or one equal to the far plane, gives identity.
    EXPECT_EQ(Matrix4x4::Perspective(60.0f, 1.0f, 0.0f, 10.0f), Matrix4x4::Identity());
    EXPECT_EQ(Matrix4x4::Perspective(60.0f, 1.0f, 5.0f, 5.0f), Matrix4x4::Identity());

    Matrix4x4 o = Matrix4x4::Ortho(0.0f, 1920.0f, 0.0f, 1080.0f, -1.0f, 1.0f);
    EXPECT_TRUE(Near(o.MultiplyPoint({1920.0f, 1080.0f, 1.0f}), {1.0f, 1.0f, 1.0f}));
    EXPECT_TRUE(Near(o.MultiplyPoint({0.0f, 0.0f, -1.0f}), {-1.0f, -1.0f, -1.0f}));
}

TEST(Matrix4x4, LookAtPlacesTheObjectFacingTheTarget) {
    // The result is the object's own placement in the world: its origin lands on the first
    // argument and its forward axis points at the second.
    Matrix4x4 m = Matrix4x4::LookAt({0.0f, 0.0f, -10.0f}, {10.0f, 0.0f, -10.0f});
    EXPECT_TRUE(Near(m.MultiplyVector(Vector3::Forward()), Vector3::Right()));
    EXPECT_TRUE(Near(m.MultiplyPoint3x4(Vector3::Zero()), {0.0f, 0.0f, -10.0f}));
    // The view matrix (its inverse) puts the target straight ahead.
    EXPECT_TRUE(Near(m.Inverse().MultiplyPoint3x4({10.0f, 0.0f, -10.0f}), {0.0f, 0.0f, 10.0f}, 1e-4f));
}
