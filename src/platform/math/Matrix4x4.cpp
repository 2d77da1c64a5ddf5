/*
 * Builds transform and projection matrices, and multiplies, inverts and transposes them. Points
 * are columns on the right of the matrix, so translation sits in the fourth column, and m is
 * stored column by column. LookAt goes through TRS, while Inverse and Determinant share
 * ComputeMinors. The projection builders throw std::invalid_argument on ranges they refuse,
 * whereas Inverse logs a warning and returns the zero matrix.
 */
#include "platform/math/Matrix4x4.h"

#include "platform/core/Log.h"

#include <cmath>
#include <stdexcept>

namespace gatecrash::platform {

namespace {

// The 2x2 minors of the top two rows (s) and the bottom two rows (c) that the determinant and the adjugate
// share.
struct Minors {
    double s[6];
    double c[6];
    double determinant;
};

Minors ComputeMinors(const Matrix4x4& a) {
    // Widening before the products keeps more digits when nearly equal products are subtracted.
    auto at = [&a](int row, int column) { return static_cast<double>(a(row, column)); };
    auto minor = [&at](int r0, int r1, int c0, int c1) {
        return at(r0, c0) * at(r1, c1) - at(r1, c0) * at(r0, c1);
    };
    // Column pairs (0,1) (0,2) (0,3) (1,2) (1,3) (2,3), the same order for both row pairs.
    static constexpr int PAIRS[6][2] = {{0, 1}, {0, 2}, {0, 3}, {1, 2}, {1, 3}, {2, 3}};
    Minors n{};
    for (int i = 0; i < 6; ++i) {
        n.s[i] = minor(0, 1, PAIRS[i][0], PAIRS[i][1]);
        n.c[i] = minor(2, 3, PAIRS[i][0], PAIRS[i][1]);
    }
    // Each top minor is paired with the bottom minor of the two remaining columns: s[0] uses
    // columns 0 and 1, so it goes with c[5], columns 2 and 3.
    n.determinant = n.s[0] * n.c[5] - n.s[1] * n.c[4] + n.s[2] * n.c[3] + n.s[3] * n.c[2] - n.s[4] * n.c[1] +
                    n.s[5] * n.c[0];
    return n;
}

void Require(bool condition, const char* what) {
    if (!condition) throw std::invalid_argument(what);
}

} // namespace

Matrix4x4 Matrix4x4::TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
    // The products below form a pure rotation only for a unit quaternion.
    const Quaternion q = rotation.Normalized();
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    Matrix4x4 r;
    // Each inner list is a column, the image of one axis. For 90 degrees about z, z and w are
    // about 0.707, so the first list is about (0, 1, 0) and x turns to y.
    const float columns[3][3] = {{1.0f - 2.0f * (yy + zz), 2.0f * (xy + wz), 2.0f * (xz - wy)},
                                 {2.0f * (xy - wz), 1.0f - 2.0f * (xx + zz), 2.0f * (yz + wx)},
                                 {2.0f * (xz + wy), 2.0f * (yz - wx), 1.0f - 2.0f * (xx + yy)}};
    // Scaling whole columns applies the scale before the rotation. The bottom row's first three
    // cells are not assigned here, so the result relies on a new matrix starting at zero.
    for (int column = 0; column < 3; ++column)
        for (int row = 0; row < 3; ++row)
            r(row, column) = columns[column][row] * scale[column];
    r(0, 3) = position.x;
    r(1, 3) = position.y;
    r(2, 3) = position.z;
    r(3, 3) = 1.0f;
    return r;
}

Matrix4x4 Matrix4x4::Perspective(float fovDegrees, float aspect, float nearPlane, float farPlane) {
    // A NaN argument fails these comparisons too, so it throws.
    Require(fovDegrees > 0.0f && fovDegrees < 180.0f,
            "Perspective field of view must be in (0, 180) degrees");
    Require(aspect > 0.0f, "Perspective aspect must be positive");
    Require(nearPlane > 0.0f && farPlane > nearPlane, "Perspective needs 0 < near < far");
    // 90 degrees gives a focal factor of 1; a narrower angle gives a larger one.
    const float focal = 1.0f / std::tan(fovDegrees * 0.5f * Mathf::Deg2Rad);
    const float depth = farPlane - nearPlane;
    Matrix4x4 r;
    r(0, 0) = focal / aspect;
    r(1, 1) = focal;
    // After the division by w, which the 1 in the bottom row sets to z, near maps to -1 and far to
    // 1. With near 1 and far 3 the two cells are 2 and -3, so z = 1 gives -1 / 1 and z = 3 gives 3
    // / 3.
    r(2, 2) = (farPlane + nearPlane) / depth;
    r(2, 3) = -2.0f * farPlane * nearPlane / depth;
    r(3, 2) = 1.0f;
    return r;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float nearPlane,
                           float farPlane) {
    // Only equal edges are refused; swapped ones pass and mirror that axis.
    Require(right != left && top != bottom && farPlane != nearPlane, "Ortho needs a box of non-zero size");
    Matrix4x4 r = Identity();
    // Scale and offset together map the box to -1..1: left 0 and right 10 give 0.2 and -1, so x =
    // 10 lands on 1.
    r(0, 0) = 2.0f / (right - left);
    r(1, 1) = 2.0f / (top - bottom);
    r(2, 2) = 2.0f / (farPlane - nearPlane);
    r(0, 3) = -(right + left) / (right - left);
    r(1, 3) = -(top + bottom) / (top - bottom);
    r(2, 3) = -(farPlane + nearPlane) / (farPlane - nearPlane);
    return r;
}

Matrix4x4 Matrix4x4::LookAt(const Vector3& eye, const Vector3& target, const Vector3& up) {
    // This places an object at eye, going from local to world space; a view matrix is the inverse
    // of it.
    return TRS(eye, Quaternion::LookRotation(target - eye, up), Vector3::One());
}

// The right operand acts on a point first. Writing to a separate result leaves both operands
// intact, even when they are the same matrix.
Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
    Matrix4x4 r;
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k)
                sum += (*this)(row, k) * o(k, column);
            r(row, column) = sum;
        }
    return r;
}

Vector3 Matrix4x4::MultiplyPoint(const Vector3& p) const {
    const Vector3 affine = MultiplyPoint3x4(p);
    // The bottom row times the point. It is 1 for the matrices TRS builds, so the division matters
    // for projections.
    const float w = m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15];
    return affine / w;
}

Matrix4x4 Matrix4x4::Inverse() const {
    const Minors n = ComputeMinors(*this);
    // The zero test is exact, so a nearly singular matrix is still inverted and may give very
    // large entries.
    if (n.determinant == 0.0 || !std::isfinite(n.determinant)) {
        Log::Warning("Matrix4x4.Inverse: the matrix is singular, returning the zero matrix");
        return Zero();
    }
    const double* s = n.s;
    const double* c = n.c;
    auto a = [this](int row, int column) { return static_cast<double>((*this)(row, column)); };
    // Already transposed: the first two columns combine entries of rows 1 and 0 with the bottom
    // minors, the last two combine rows 3 and 2 with the top minors.
    const double adjugate[4][4] = {
        {a(1, 1) * c[5] - a(1, 2) * c[4] + a(1, 3) * c[3], -a(0, 1) * c[5] + a(0, 2) * c[4] - a(0, 3) * c[3],
         a(3, 1) * s[5] - a(3, 2) * s[4] + a(3, 3) * s[3], -a(2, 1) * s[5] + a(2, 2) * s[4] - a(2, 3) * s[3]},
        {-a(1, 0) * c[5] + a(1, 2) * c[2] - a(1, 3) * c[1], a(0, 0) * c[5] - a(0, 2) * c[2] + a(0, 3) * c[1],
         -a(3, 0) * s[5] + a(3, 2) * s[2] - a(3, 3) * s[1], a(2, 0) * s[5] - a(2, 2) * s[2] + a(2, 3) * s[1]},
        {a(1, 0) * c[4] - a(1, 1) * c[2] + a(1, 3) * c[0], -a(0, 0) * c[4] + a(0, 1) * c[2] - a(0, 3) * c[0],
         a(3, 0) * s[4] - a(3, 1) * s[2] + a(3, 3) * s[0], -a(2, 0) * s[4] + a(2, 1) * s[2] - a(2, 3) * s[0]},
        {-a(1, 0) * c[3] + a(1, 1) * c[1] - a(1, 2) * c[0], a(0, 0) * c[3] - a(0, 1) * c[1] + a(0, 2) * c[0],
         -a(3, 0) * s[3] + a(3, 1) * s[1] - a(3, 2) * s[0],
         a(2, 0) * s[3] - a(2, 1) * s[1] + a(2, 2) * s[0]}};
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            r(row, column) = static_cast<float>(adjugate[row][column] / n.determinant);
    return r;
}

Matrix4x4 Matrix4x4::Transpose() const {
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            r(column, row) = (*this)(row, column);
    return r;
}

float Matrix4x4::Determinant() const {
    // Narrowing can turn a tiny determinant into 0 although Inverse, which tests the double, still
    // accepts the matrix.
    return static_cast<float>(ComputeMinors(*this).determinant);
}

} // namespace gatecrash::platform
