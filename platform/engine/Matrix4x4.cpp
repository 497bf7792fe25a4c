/*
 * Builds, combines and applies 4x4 transforms for column vectors, so in a product the right-hand
 * matrix acts first. Translation sits in the last column, which point transforms add and
 * MultiplyVector leaves out. A default-constructed matrix is the identity, and the builders rely
 * on that for the entries they do not write.
 */
#include "platform/engine/Matrix4x4.h"

#include <cmath>
#include <utility>

namespace engine {

Matrix4x4 Matrix4x4::zero() {
    Matrix4x4 r;
    for (auto& row : r.m)
        for (float& v : row) v = 0.0f;
    return r;
}

Matrix4x4 Matrix4x4::TRS(Vector3 p, Quaternion q, Vector3 s) {
    // The products below describe a pure rotation only when the quaternion has unit length.
    q = q.normalized();
    Matrix4x4 r;
    float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    // Each component of s multiplies one whole column of the rotation, so a point is scaled first,
    // then rotated, then moved by p.
    r.m[0][0] = (1.0f - 2.0f * (yy + zz)) * s.x;
    r.m[0][1] = 2.0f * (xy - wz) * s.y;
    r.m[0][2] = 2.0f * (xz + wy) * s.z;
    r.m[1][0] = 2.0f * (xy + wz) * s.x;
    r.m[1][1] = (1.0f - 2.0f * (xx + zz)) * s.y;
    r.m[1][2] = 2.0f * (yz - wx) * s.z;
    r.m[2][0] = 2.0f * (xz - wy) * s.x;
    r.m[2][1] = 2.0f * (yz + wx) * s.y;
    r.m[2][2] = (1.0f - 2.0f * (xx + yy)) * s.z;
    r.m[0][3] = p.x;
    r.m[1][3] = p.y;
    r.m[2][3] = p.z;
    return r;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    Matrix4x4 r;
    float w = right - left, h = top - bottom, d = zFar - zNear;
    // A box with no extent along an axis would divide by zero, so the identity is returned
    // instead.
    if (w == 0.0f || h == 0.0f || d == 0.0f) return r;
    // With left = 0 and right = 800, x = 200 maps to 200 * 2 / 800 - 1 = -0.5. The z scale is
    // negative, so z = -zNear maps to -1 and z = -zFar to 1.
    r.m[0][0] = 2.0f / w;
    r.m[1][1] = 2.0f / h;
    r.m[2][2] = -2.0f / d;
    r.m[0][3] = -(right + left) / w;
    r.m[1][3] = -(top + bottom) / h;
    r.m[2][3] = -(zFar + zNear) / d;
    return r;
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
    // The loops accumulate into r, so it must start from zeros rather than the default identity.
    Matrix4x4 r = zero();
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            for (int k = 0; k < 4; ++k) r.m[i][j] += m[i][k] * o.m[k][j];
    return r;
}

Vector4 Matrix4x4::operator*(Vector4 v) const {
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z + m[0][3] * v.w,
            m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z + m[1][3] * v.w,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z + m[2][3] * v.w,
            m[3][0] * v.x + m[3][1] * v.y + m[3][2] * v.z + m[3][3] * v.w};
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    Vector4 r = *this * Vector4{p.x, p.y, p.z, 1.0f};
    // With w at zero there is nothing to divide by, so the undivided coordinates are returned.
    if (r.w == 0.0f) return {r.x, r.y, r.z};
    return {r.x / r.w, r.y / r.w, r.z / r.w};
}

Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
    return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3],
            m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
            m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]};
}

Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

Matrix4x4 Matrix4x4::inverse() const {
    // Gauss-Jordan elimination with partial pivoting.
    double a[4][8];
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            // The left half holds this matrix and the right half the identity; the row operations
            // that reduce the left half to the identity turn the right half into the inverse.
            a[i][j] = m[i][j];
            a[i][j + 4] = i == j ? 1.0 : 0.0;
        }
    for (int c = 0; c < 4; ++c) {
        int pivot = c;
        for (int r = c + 1; r < 4; ++r)
            if (std::fabs(a[r][c]) > std::fabs(a[pivot][c])) pivot = r;
        // The limit is absolute, not relative to the size of the entries, so a uniform scale of
        // 1e-13 also counts as singular.
        if (std::fabs(a[pivot][c]) < 1e-12) return zero();
        if (pivot != c) std::swap(a[pivot], a[c]);
        double inv = 1.0 / a[c][c];
        for (double& v : a[c]) v *= inv;
        for (int r = 0; r < 4; ++r) {
            if (r == c) continue;
            // Copied before the loop, because a[r][c] is itself overwritten when j reaches c.
            double f = a[r][c];
            if (f == 0.0) continue;
            for (int j = 0; j < 8; ++j) a[r][j] -= f * a[c][j];
        }
    }
    Matrix4x4 r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) r.m[i][j] = static_cast<float>(a[i][j + 4]);
    return r;
}

Matrix4x4 Matrix4x4::transpose() const {
    Matrix4x4 r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) r.m[i][j] = m[j][i];
    return r;
}

}  // namespace engine
