/*
 * Builds, blends and reads back rotations. LookRotation falls back to FromToRotation when its up
 * vector gives no sideways axis, and FromToRotation falls back to AngleAxis for opposite vectors.
 * Slerp and RotateTowards go through SlerpUnclamped, which hands nearly equal rotations to the
 * same linear blend that Lerp uses. Euler and EulerAngles are a pair and must keep the same axis
 * order. Degrees go in and out, while the trigonometry works in radians.
 */
#include "platform/math/Quaternion.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace gatecrash::platform {

namespace {

// Above this |dot| two rotations are blended linearly to avoid dividing by a vanishing sine.
constexpr float SLERP_LINEAR_DOT = 0.9995f;

Quaternion Scaled(const Quaternion& q, float s) {
    return {q.x * s, q.y * s, q.z * s, q.w * s};
}

Quaternion Sum(const Quaternion& a, const Quaternion& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
}

// b, or -b when that is the shorter way from a.
Quaternion Nearer(const Quaternion& a, const Quaternion& b) {
    // q and -q are the same rotation. From the identity to (0, 0.707, 0, -0.707), a 270 degree
    // turn about Y, the dot is negative, so the blend takes the 90 degree turn the other way.
    return Quaternion::Dot(a, b) < 0.0f ? Scaled(b, -1.0f) : b;
}

// Does not clamp t, because SlerpUnclamped may pass values outside 0..1; Lerp clamps before
// calling.
Quaternion NormalizedLerp(const Quaternion& a, const Quaternion& b, float t) {
    return Sum(Scaled(a, 1.0f - t), Scaled(Nearer(a, b), t)).Normalized();
}

// Orthonormal basis (columns right, up, forward) to quaternion.
Quaternion FromBasis(const Vector3& right, const Vector3& up, const Vector3& forward) {
    // For a rotation the trace is 4w² - 1. Each branch derives first a component that is well away
    // from zero, since the other three are divided by it.
    const float trace = right.x + up.y + forward.z;
    if (trace > 0.0f) {
        // s is 1 / (4w). The identity has trace 3, so s is 0.25 and w comes out as 1.
        const float s = 0.5f / std::sqrt(trace + 1.0f);
        return Quaternion((up.z - forward.y) * s, (forward.x - right.z) * s, (right.y - up.x) * s, 0.25f / s)
            .Normalized();
    }
    // Here s is 4x. A half turn about X has diagonal 1, -1, -1, which gives s = 4 and x = 1.
    if (right.x > up.y && right.x > forward.z) {
        const float s = 2.0f * std::sqrt(1.0f + right.x - up.y - forward.z);
        return Quaternion(0.25f * s, (up.x + right.y) / s, (forward.x + right.z) / s, (up.z - forward.y) / s)
            .Normalized();
    }
    if (up.y > forward.z) {
        const float s = 2.0f * std::sqrt(1.0f + up.y - right.x - forward.z);
        return Quaternion((up.x + right.y) / s, 0.25f * s, (forward.y + up.z) / s, (forward.x - right.z) / s)
            .Normalized();
    }
    const float s = 2.0f * std::sqrt(1.0f + forward.z - right.x - up.y);
    return Quaternion((forward.x + right.z) / s, (forward.y + up.z) / s, 0.25f * s, (right.y - up.x) / s)
        .Normalized();
}

double WrapDegrees(double radians) {
    double degrees = std::fmod(radians * 180.0 / std::numbers::pi, 360.0);
    // fmod keeps the sign of its input, so -30 stays -30 here and becomes 330.
    if (degrees < 0.0) degrees += 360.0;
    // A tiny negative angle plus 360 can round to exactly 360, which must read as 0.
    return degrees >= 360.0 ? 0.0 : degrees;
}

} // namespace

Quaternion Quaternion::Euler(const Vector3& degrees) {
    // A quaternion stores the sine and cosine of half the angle, so 90 degrees about Y gives (0,
    // 0.707, 0, 0.707).
    const Vector3 half = degrees * (0.5f * Mathf::Deg2Rad);
    const Quaternion qx(std::sin(half.x), 0.0f, 0.0f, std::cos(half.x));
    const Quaternion qy(0.0f, std::sin(half.y), 0.0f, std::cos(half.y));
    const Quaternion qz(0.0f, 0.0f, std::sin(half.z), std::cos(half.z));
    // The rightmost factor acts first. EulerAngles reads its matrix terms for this order, so the
    // two must change together.
    return qy * qx * qz;
}

Quaternion Quaternion::AngleAxis(float degrees, const Vector3& axis) {
    const Vector3 unit = axis.Normalized();
    if (unit == Vector3::Zero()) return Identity();
    const float half = degrees * 0.5f * Mathf::Deg2Rad;
    const Vector3 v = unit * std::sin(half);
    return {v.x, v.y, v.z, std::cos(half)};
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up) {
    const Vector3 f = forward.Normalized();
    if (f == Vector3::Zero()) return Identity();
    const Vector3 right = Vector3::Cross(up, f).Normalized();
    if (right == Vector3::Zero()) return FromToRotation(Vector3::Forward(), f);
    // up need not be at right angles to forward; crossing f with right rebuilds an up that is,
    // already of unit length.
    return FromBasis(right, Vector3::Cross(f, right), f);
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
    const Vector3 a = from.Normalized();
    const Vector3 b = to.Normalized();
    if (a == Vector3::Zero() || b == Vector3::Zero()) return Identity();
    const float dot = Vector3::Dot(a, b);
    // For opposite vectors both the cross product and 1 + dot vanish, leaving no axis to
    // normalise, so a half turn about some perpendicular is used.
    if (dot < -1.0f + 1e-6f) return AngleAxis(180.0f, Vector3::AnyPerpendicular(a));
    const Vector3 axis = Vector3::Cross(a, b);
    // The parts are sin and 1 + cos of the full angle, which normalising turns into sin and cos of
    // half of it. At 90 degrees, lengths 1 and 1 become 0.707 and 0.707.
    return Quaternion(axis.x, axis.y, axis.z, 1.0f + dot).Normalized();
}

Quaternion Quaternion::Inverse(const Quaternion& q) {
    const float sqrNorm = Dot(q, q);
    if (sqrNorm < Mathf::Epsilon) return Identity();
    // Dividing the conjugate by the squared norm also inverts quaternions that are not of unit
    // length.
    return Scaled(Quaternion(-q.x, -q.y, -q.z, q.w), 1.0f / sqrNorm);
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    // fabs treats q and -q as equal, and fmin keeps rounding from pushing acos out of its domain.
    const float dot = std::fmin(std::fabs(Dot(a, b)), 1.0f);
    // Turns below about 0.16 degrees read as exactly 0, which RotateTowards tests before it
    // divides by the angle.
    return dot > 1.0f - EQUAL_EPSILON ? 0.0f : std::acos(dot) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    const Quaternion to = Nearer(a, b);
    const float dot = Dot(a, to);
    // Nearer has made the dot non-negative, so the sine can vanish only near 1. The limit matches
    // a turn of about 3.6 degrees.
    if (dot > SLERP_LINEAR_DOT) return NormalizedLerp(a, to, t);
    const float angle = std::acos(Mathf::Clamp(dot, -1.0f, 1.0f));
    const float sinAngle = std::sin(angle);
    const float weightA = std::sin((1.0f - t) * angle) / sinAngle;
    const float weightB = std::sin(t * angle) / sinAngle;
    return Sum(Scaled(a, weightA), Scaled(to, weightB)).Normalized();
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
    return NormalizedLerp(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
    const float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    // With 90 degrees to go and a step of 30, t is 1/3. The cap stops overshoot, while a negative
    // step gives a negative t and turns away from the target.
    return SlerpUnclamped(from, to, std::fmin(1.0f, maxDegreesDelta / angle));
}

Quaternion Quaternion::Normalized() const {
    const float length = std::sqrt(Dot(*this, *this));
    if (length < Mathf::Epsilon) return Identity();
    return Scaled(*this, 1.0f / length);
}

Vector3 Quaternion::EulerAngles() const {
    const Quaternion q = Normalized();
    const double qx = q.x, qy = q.y, qz = q.z, qw = q.w;
    // Rows of the rotation matrix R = Ry * Rx * Rz that the angles are read from.
    const double m12 = 2.0 * (qy * qz - qw * qx);
    // m12 equals -sin X; the clamp keeps rounding from making asin return NaN.
    const double sinX = std::clamp(-m12, -1.0, 1.0);
    const double angleX = std::asin(sinX);
    if (std::fabs(sinX) > 0.9999995) {
        // Gimbal lock: only Y +- Z is defined, so Z is taken as 0.
        const double m00 = 1.0 - 2.0 * (qy * qy + qz * qz);
        const double m20 = 2.0 * (qx * qz - qw * qy);
        return Vector3(static_cast<float>(WrapDegrees(angleX)),
                       static_cast<float>(WrapDegrees(std::atan2(-m20, m00))), 0.0f);
    }
    // These four terms share the factor cos X, which is positive here and cancels in atan2. The
    // angles may differ from those given to Euler: (100, 0, 0) reads back as (80, 180, 180), the
    // same rotation.
    const double m02 = 2.0 * (qx * qz + qw * qy);
    const double m22 = 1.0 - 2.0 * (qx * qx + qy * qy);
    const double m10 = 2.0 * (qx * qy + qw * qz);
    const double m11 = 1.0 - 2.0 * (qx * qx + qz * qz);
    return Vector3(static_cast<float>(WrapDegrees(angleX)),
                   static_cast<float>(WrapDegrees(std::atan2(m02, m22))),
                   static_cast<float>(WrapDegrees(std::atan2(m10, m11))));
}

void Quaternion::ToAngleAxis(float& angleDegrees, Vector3& axis) const {
    const Quaternion q = Normalized();
    const float sinHalf = std::sqrt(std::fmax(0.0f, 1.0f - q.w * q.w));
    if (sinHalf < 1e-6f) {
        angleDegrees = 0.0f;
        axis = Vector3::Right();
        return;
    }
    // A negative w gives an angle above 180: w = -0.707 reads as 270 degrees.
    angleDegrees = 2.0f * std::acos(Mathf::Clamp(q.w, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    axis = Vector3(q.x, q.y, q.z) / sinHalf;
}

} // namespace gatecrash::platform
