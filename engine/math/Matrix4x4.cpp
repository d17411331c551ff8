/*
 * Builds, combines, inverts and applies 4x4 transforms stored column by column, with element (row,
 * col) at m[col * 4 + row]. Vectors are columns multiplied on the right, so translation sits in
 * m[12] to m[14] and a product applies its right factor first. Determinant and Inverse share one
 * double-precision expansion. The point and vector methods differ in whether they use translation
 * and the perspective divide.
 */
#include "engine/math/Matrix4x4.h"

#include <cmath>

namespace Engine {

// Translate(t) * Scale(s) therefore scales a point before moving it. The sum goes into a separate
// r, because writing into an operand would corrupt entries still to be read.
Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    Matrix4x4 r;
    for (int col = 0; col < 4; ++col) {
        for (int row = 0; row < 4; ++row) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) sum += a.m[k * 4 + row] * b.m[col * 4 + k];
            r.m[col * 4 + row] = sum;
        }
    }
    return r;
}

Vector4 operator*(const Matrix4x4& a, Vector4 v) {
    const float* m = a.m;
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z + m[12] * v.w,
            m[1] * v.x + m[5] * v.y + m[9] * v.z + m[13] * v.w,
            m[2] * v.x + m[6] * v.y + m[10] * v.z + m[14] * v.w,
            m[3] * v.x + m[7] * v.y + m[11] * v.z + m[15] * v.w};
}

// Exact comparison without tolerance: a matrix holding a NaN is not equal even to itself, while 0
// and -0 match.
bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
    for (int i = 0; i < 16; ++i) {
        if (a.m[i] != b.m[i]) return false;
    }
    return true;
}

// Expects a unit quaternion; q is not normalised here, and another length would distort the
// result. With z = w = 0.7071 (90 degrees about z), (0, 0) becomes 0 and (1, 0) becomes 1, so the
// x axis turns onto y.
Matrix4x4 Matrix4x4::Rotate(Quaternion q) {
    float x = q.x, y = q.y, z = q.z, w = q.w;
    Matrix4x4 r = Identity();
    r(0, 0) = 1.0f - 2.0f * (y * y + z * z);
    r(0, 1) = 2.0f * (x * y - z * w);
    r(0, 2) = 2.0f * (x * z + y * w);
    r(1, 0) = 2.0f * (x * y + z * w);
    r(1, 1) = 1.0f - 2.0f * (x * x + z * z);
    r(1, 2) = 2.0f * (y * z - x * w);
    r(2, 0) = 2.0f * (x * z - y * w);
    r(2, 1) = 2.0f * (y * z + x * w);
    r(2, 2) = 1.0f - 2.0f * (x * x + y * y);
    return r;
}

Matrix4x4 Matrix4x4::Translate(Vector3 offset) {
    Matrix4x4 r = Identity();
    r.m[12] = offset.x;
    r.m[13] = offset.y;
    r.m[14] = offset.z;
    return r;
}

Matrix4x4 Matrix4x4::Scale(Vector3 scale) {
    Matrix4x4 r = Identity();
    r.m[0] = scale.x;
    r.m[5] = scale.y;
    r.m[10] = scale.z;
    return r;
}

// Equals Translate * Rotate * Scale without the two full products. Scaling the columns, not the
// rows, makes the scale act along the local axes before rotation.
Matrix4x4 Matrix4x4::TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
    Matrix4x4 r = Rotate(rotation);
    for (int row = 0; row < 3; ++row) {
        r(row, 0) *= scale.x;
        r(row, 1) *= scale.y;
        r(row, 2) *= scale.z;
    }
    r.m[12] = position.x;
    r.m[13] = position.y;
    r.m[14] = position.z;
    return r;
}

Matrix4x4 Matrix4x4::Perspective(float fovDegrees, float aspect, float near, float far) {
    // Written as negated comparisons so that NaN arguments also fall back to identity.
    if (!(fovDegrees > 0.0f && fovDegrees < 180.0f) || !(aspect > 0.0f) || !(near > 0.0f) || !(far > near)) {
        return Identity();
    }
    float f = 1.0f / std::tan(fovDegrees * Mathf::Deg2Rad * 0.5f);
    Matrix4x4 r;
    r(0, 0) = f / aspect;
    r(1, 1) = f;
    // With the next entry this maps near to -1 and far to 1 after the divide by w. For near 1 and
    // far 3 the entries are 2 and -3: z = 1 gives -1 / 1, and z = 3 gives 3 / 3.
    r(2, 2) = (far + near) / (far - near);
    r(2, 3) = -2.0f * far * near / (far - near);
    // Copies z into w, so the later divide shrinks distant points; visible points have positive z.
    r(3, 2) = 1.0f;
    return r;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float near, float far) {
    // Only empty ranges are refused, since they would divide by zero; swapped bounds pass and
    // mirror that axis.
    if (right == left || top == bottom || far == near) return Identity();
    Matrix4x4 r = Identity();
    r(0, 0) = 2.0f / (right - left);
    r(1, 1) = 2.0f / (top - bottom);
    r(2, 2) = 2.0f / (far - near);
    r(0, 3) = -(right + left) / (right - left);
    r(1, 3) = -(top + bottom) / (top - bottom);
    r(2, 3) = -(far + near) / (far - near);
    return r;
}

// The result takes local coordinates to world space, with eye as its translation. Use its Inverse
// to go from world to eye space.
Matrix4x4 Matrix4x4::LookAt(Vector3 eye, Vector3 target, Vector3 up) {
    return TRS(eye, Quaternion::LookRotation(target - eye, up), Vector3::One());
}

void Matrix4x4::SetColumn(int col, Vector4 v) {
    m[col * 4] = v.x;
    m[col * 4 + 1] = v.y;
    m[col * 4 + 2] = v.z;
    m[col * 4 + 3] = v.w;
}

void Matrix4x4::SetRow(int row, Vector4 v) {
    m[row] = v.x;
    m[4 + row] = v.y;
    m[8 + row] = v.z;
    m[12 + row] = v.w;
}

namespace {

// Cofactor expansion through the 2x2 minors of the top two and bottom two rows. Fills `adj` with the
// adjugate (transposed cofactors) in column-major order and returns the determinant. Computed in double
// so nearly singular transforms keep their digits.
double Adjugate(const float* m, double* adj) {
    auto at = [m](int row, int col) { return static_cast<double>(m[col * 4 + row]); };
    // s0 to s5 are minors of rows 0 and 1, c0 to c5 of rows 2 and 3. In both sets the indices 0 to
    // 5 stand for column pairs 01, 02, 03, 12, 13 and 23.
    double s0 = at(0, 0) * at(1, 1) - at(1, 0) * at(0, 1);
    double s1 = at(0, 0) * at(1, 2) - at(1, 0) * at(0, 2);
    double s2 = at(0, 0) * at(1, 3) - at(1, 0) * at(0, 3);
    double s3 = at(0, 1) * at(1, 2) - at(1, 1) * at(0, 2);
    double s4 = at(0, 1) * at(1, 3) - at(1, 1) * at(0, 3);
    double s5 = at(0, 2) * at(1, 3) - at(1, 2) * at(0, 3);
    double c5 = at(2, 2) * at(3, 3) - at(3, 2) * at(2, 3);
    double c4 = at(2, 1) * at(3, 3) - at(3, 1) * at(2, 3);
    double c3 = at(2, 1) * at(3, 2) - at(3, 1) * at(2, 2);
    double c2 = at(2, 0) * at(3, 3) - at(3, 0) * at(2, 3);
    double c1 = at(2, 0) * at(3, 2) - at(3, 0) * at(2, 2);
    double c0 = at(2, 0) * at(3, 1) - at(3, 0) * at(2, 1);
    // Entry (row, col) receives the cofactor of (col, row), so Inverse needs no separate
    // transpose.
    auto set = [adj](int row, int col, double v) { adj[col * 4 + row] = v; };
    set(0, 0, at(1, 1) * c5 - at(1, 2) * c4 + at(1, 3) * c3);
    set(0, 1, -at(0, 1) * c5 + at(0, 2) * c4 - at(0, 3) * c3);
    set(0, 2, at(3, 1) * s5 - at(3, 2) * s4 + at(3, 3) * s3);
    set(0, 3, -at(2, 1) * s5 + at(2, 2) * s4 - at(2, 3) * s3);
    set(1, 0, -at(1, 0) * c5 + at(1, 2) * c2 - at(1, 3) * c1);
    set(1, 1, at(0, 0) * c5 - at(0, 2) * c2 + at(0, 3) * c1);
    set(1, 2, -at(3, 0) * s5 + at(3, 2) * s2 - at(3, 3) * s1);
    set(1, 3, at(2, 0) * s5 - at(2, 2) * s2 + at(2, 3) * s1);
    set(2, 0, at(1, 0) * c4 - at(1, 1) * c2 + at(1, 3) * c0);
    set(2, 1, -at(0, 0) * c4 + at(0, 1) * c2 - at(0, 3) * c0);
    set(2, 2, at(3, 0) * s4 - at(3, 1) * s2 + at(3, 3) * s0);
    set(2, 3, -at(2, 0) * s4 + at(2, 1) * s2 - at(2, 3) * s0);
    set(3, 0, -at(1, 0) * c3 + at(1, 1) * c1 - at(1, 2) * c0);
    set(3, 1, at(0, 0) * c3 - at(0, 1) * c1 + at(0, 2) * c0);
    set(3, 2, -at(3, 0) * s3 + at(3, 1) * s1 - at(3, 2) * s0);
    set(3, 3, at(2, 0) * s3 - at(2, 1) * s1 + at(2, 2) * s0);
    // Each top minor meets the bottom minor of the other two columns, hence indices that add up to
    // 5: s0 on columns 01 pairs with c5 on 23.
    return s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
}

}  // namespace

float Matrix4x4::Determinant() const {
    double adj[16];
    return static_cast<float>(Adjugate(m, adj));
}

Matrix4x4 Matrix4x4::Inverse() const {
    double adj[16];
    double det = Adjugate(m, adj);
    // A singular or non-finite matrix yields the zero matrix, which callers can test for. Only an
    // exact zero counts as singular, so a tiny determinant still gives an inverse, possibly with
    // huge entries.
    if (det == 0.0 || !std::isfinite(det)) return Zero();
    Matrix4x4 r;
    // For Scale({2, 4, 5}) the determinant is 40 and the first adjugate entry 20, giving 0.5.
    double inv = 1.0 / det;
    for (int i = 0; i < 16; ++i) r.m[i] = static_cast<float>(adj[i] * inv);
    return r;
}

Matrix4x4 Matrix4x4::Transpose() const {
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) r(row, col) = (*this)(col, row);
    }
    return r;
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    Vector4 r = *this * Vector4{p.x, p.y, p.z, 1.0f};
    // With w = 0 there is no finite point to divide out, so the undivided coordinates are
    // returned.
    if (r.w == 0.0f) return {r.x, r.y, r.z};
    return {r.x / r.w, r.y / r.w, r.z / r.w};
}

// Skips the bottom row and the divide. It matches MultiplyPoint when that row is (0, 0, 0, 1), as
// TRS produces, but not for a Perspective matrix.
Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

// Leaves out the translation column, as suits directions and offsets. Scale still applies, so a
// unit vector may change length, and surface normals under non-uniform scale need the inverse
// transpose instead.
Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
            m[2] * v.x + m[6] * v.y + m[10] * v.z};
}

}  // namespace Engine
