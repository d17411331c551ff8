#pragma once
// 4x4 float matrix, column-major (m[col * 4 + row]), acting on column vectors: p' = M * p. So
// TRS = Translate * Rotate * Scale scales first and translates last.
//
// Projections map a left-handed view space (x right, y up, looking down +z) to clip space with normalised
// depth -1 at the near plane and +1 at the far plane (the GL convention); no axis flip is needed because
// that clip space is left-handed too.

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace Engine {

struct Matrix4x4 {
    float m[16] = {};

    static constexpr Matrix4x4 Zero() { return {}; }
    static constexpr Matrix4x4 Identity() {
        Matrix4x4 r;
        r.m[0] = r.m[5] = r.m[10] = r.m[15] = 1.0f;
        return r;
    }
    // Scale, then rotate, then translate.
    static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
    static Matrix4x4 Translate(Vector3 offset);
    static Matrix4x4 Rotate(Quaternion rotation);
    static Matrix4x4 Scale(Vector3 scale);
    // Perspective projection: fovDegrees is the full vertical field of view, aspect = width / height,
    // 0 < near < far (distances along +z). Invalid arguments give the identity.
    static Matrix4x4 Perspective(float fovDegrees, float aspect, float near, float far);
    // Orthographic projection of the box [left, right] x [bottom, top] x [near, far]; a degenerate box
    // gives the identity.
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float near, float far);
    // Object-to-world matrix of an object at eye whose forward (z) points at target and whose up is as
    // close to `up` as possible (see Quaternion::LookRotation). A view matrix is its Inverse().
    static Matrix4x4 LookAt(Vector3 eye, Vector3 target, Vector3 up = Vector3::Up());

    float operator()(int row, int col) const { return m[col * 4 + row]; }
    float& operator()(int row, int col) { return m[col * 4 + row]; }
    Vector4 GetColumn(int col) const { return {m[col * 4], m[col * 4 + 1], m[col * 4 + 2], m[col * 4 + 3]}; }
    Vector4 GetRow(int row) const { return {m[row], m[4 + row], m[8 + row], m[12 + row]}; }
    void SetColumn(int col, Vector4 v);
    void SetRow(int row, Vector4 v);
    // Translation part (the last column).
    Vector3 GetPosition() const { return {m[12], m[13], m[14]}; }

    float Determinant() const;
    // The inverse; a singular matrix (determinant 0 or not finite) gives the zero matrix.
    Matrix4x4 Inverse() const;
    Matrix4x4 Transpose() const;

    // Full transform of a point with the perspective divide; when w is 0 the point is returned undivided.
    Vector3 MultiplyPoint(Vector3 p) const;
    // Affine transform of a point (the bottom row is ignored): fast path for TRS matrices.
    Vector3 MultiplyPoint3x4(Vector3 p) const;
    // Transform of a direction: the upper 3x3 part, no translation.
    Vector3 MultiplyVector(Vector3 v) const;
};

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
Vector4 operator*(const Matrix4x4& a, Vector4 v);
bool operator==(const Matrix4x4& a, const Matrix4x4& b);
inline bool operator!=(const Matrix4x4& a, const Matrix4x4& b) {
    return !(a == b);
}

}  // namespace Engine
