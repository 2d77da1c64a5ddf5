#pragma once

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace gatecrash::platform {

// Column-major 4x4 matrix acting on column vectors: m[column * 4 + row].
//
// Projections stay in engine space (left-handed, the camera looks along +Z): clip x right, y up, w = view
// depth, and after the divide z runs from -1 at the near plane to +1 at the far plane. The renderer converts
// to its API.
struct Matrix4x4 {
    float m[16] = {};

    static constexpr Matrix4x4 Zero() { return {}; }
    static constexpr Matrix4x4 Identity() {
        Matrix4x4 r;
        r.m[0] = r.m[5] = r.m[10] = r.m[15] = 1.0f;
        return r;
    }
    // Scale, then rotate, then translate.
    static Matrix4x4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale);
    // Throws std::invalid_argument unless 0 < fov < 180, aspect > 0 and 0 < near < far.
    static Matrix4x4 Perspective(float fovDegrees, float aspect, float nearPlane, float farPlane);
    // Throws std::invalid_argument for an empty box.
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float nearPlane, float farPlane);
    // Object-to-world matrix at eye whose +Z faces target; its inverse is a camera's view matrix.
    static Matrix4x4 LookAt(const Vector3& eye, const Vector3& target, const Vector3& up = Vector3::Up());

    constexpr float& operator()(int row, int column) { return m[column * 4 + row]; }
    constexpr float operator()(int row, int column) const { return m[column * 4 + row]; }

    Matrix4x4 operator*(const Matrix4x4& o) const;
    constexpr bool operator==(const Matrix4x4& o) const = default;

    // Full projective transform with the divide by w.
    Vector3 MultiplyPoint(const Vector3& p) const;
    // Affine transform (bottom row ignored); the fast path for TRS matrices.
    constexpr Vector3 MultiplyPoint3x4(const Vector3& p) const {
        return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
                m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
    }
    // Direction: rotation and scale only.
    constexpr Vector3 MultiplyVector(const Vector3& v) const {
        return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
                m[2] * v.x + m[6] * v.y + m[10] * v.z};
    }

    // Zero (with a warning line) when the matrix is singular.
    Matrix4x4 Inverse() const;
    Matrix4x4 Transpose() const;
    float Determinant() const;
};

} // namespace gatecrash::platform
