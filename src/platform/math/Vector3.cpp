/*
 * Holds the longer Vector3 operations: indexing, projection, angles, limited steps and smoothing.
 * Lengths are often compared squared, and inputs with no usable direction are handled before a
 * division. SmoothDamp carries state between calls through its velocity argument, so a caller must
 * pass the same variable back on each step.
 */
#include "platform/math/Vector3.h"

#include <stdexcept>
#include <string>

namespace gatecrash::platform {

namespace {

// Below this product of lengths the angle between two vectors is taken as 0.
constexpr float ANGLE_LENGTH_EPSILON = 1e-15f;
// Directions closer than this (in radians) are blended linearly.
constexpr float SLERP_MIN_ANGLE = 1e-5f;

// Being a template, one switch serves both index operators: a const vector yields a pointer to
// const float.
template <class V> auto* Component(V& v, int index) {
    switch (index) {
    case 0:
        return &v.x;
    case 1:
        return &v.y;
    case 2:
        return &v.z;
    default:
        throw std::out_of_range("Vector3 index " + std::to_string(index) + " is outside 0..2");
    }
}

} // namespace

float& Vector3::operator[](int index) {
    return *Component(*this, index);
}

float Vector3::operator[](int index) const {
    return *Component(*this, index);
}

Vector3 Vector3::AnyPerpendicular(const Vector3& v) {
    const Vector3 axis = Cross(v, Right());
    // The cross product with Right vanishes when v lies along X, and Up then works: v = Right
    // gives Forward.
    return axis.SqrMagnitude() > 1e-6f ? axis.Normalized() : Cross(v, Up()).Normalized();
}

Vector3 Vector3::MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
    const Vector3 toTarget = target - current;
    const float sqrDistance = toTarget.SqrMagnitude();
    // Squaring would lose the sign of a negative step, which is meant to move away from the
    // target, so the sign is tested first. The zero test also protects the division below.
    if (sqrDistance == 0.0f ||
        (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta))
        return target;
    return current + toTarget / std::sqrt(sqrDistance) * maxDistanceDelta;
}

Vector3 Vector3::Project(const Vector3& v, const Vector3& onNormal) {
    const float sqrLength = onNormal.SqrMagnitude();
    if (sqrLength < Mathf::Epsilon) return Zero();
    // Dividing by the squared length means onNormal need not be a unit vector: (3, 4, 0) onto (2,
    // 0, 0) gives 6 / 4 = 1.5 and so (3, 0, 0).
    return onNormal * (Dot(v, onNormal) / sqrLength);
}

float Vector3::Angle(const Vector3& from, const Vector3& to) {
    const float lengths = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
    if (lengths < ANGLE_LENGTH_EPSILON) return 0.0f;
    return std::acos(Mathf::Clamp(Dot(from, to) / lengths, -1.0f, 1.0f)) * Mathf::Rad2Deg;
}

float Vector3::SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
}

Vector3 Vector3::ClampMagnitude(const Vector3& v, float maxLength) {
    const float sqrLength = v.SqrMagnitude();
    if (sqrLength <= maxLength * maxLength) return v;
    return v / std::sqrt(sqrLength) * maxLength;
}

Vector3 Vector3::Slerp(const Vector3& a, const Vector3& b, float t) {
    t = Mathf::Clamp01(t);
    const float lengthA = a.Magnitude();
    const float lengthB = b.Magnitude();
    // A vector this short has no usable direction to turn.
    if (lengthA < NORMALIZE_EPSILON || lengthB < NORMALIZE_EPSILON) return LerpUnclamped(a, b, t);
    const Vector3 fromDir = a / lengthA;
    const Vector3 toDir = b / lengthB;
    const float angle = std::acos(Mathf::Clamp(Dot(fromDir, toDir), -1.0f, 1.0f));
    const float length = Mathf::LerpUnclamped(lengthA, lengthB, t);
    if (angle < SLERP_MIN_ANGLE) return LerpUnclamped(fromDir, toDir, t).Normalized() * length;
    Vector3 axis = Cross(fromDir, toDir);
    // Opposite directions have no cross product to serve as axis, so a perpendicular one is
    // chosen.
    axis = axis.SqrMagnitude() > 1e-12f ? axis.Normalized() : AnyPerpendicular(fromDir);
    // Rodrigues' rotation; the axis is at right angles to fromDir, so its parallel term vanishes.
    const float turn = angle * t;
    // Halfway from 2 * Forward to 4 * Right the turn is 45 degrees and the length 3, giving about
    // (2.12, 0, 2.12).
    return (fromDir * std::cos(turn) + Cross(axis, fromDir) * std::sin(turn)) * length;
}

Vector3 Vector3::SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity,
                            float smoothTime, float maxSpeed, float deltaTime) {
    smoothTime = std::fmax(smoothTime, 0.0001f);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Approximates exp(-x) without calling it: x = 1 gives 1 / 2.715, about 0.368.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

    // Capping the remaining distance limits the pull of the spring, and with it the speed.
    const Vector3 change = ClampMagnitude(current - target, maxSpeed * smoothTime);
    const Vector3 reachableTarget = current - change;

    // Needs the old velocity, so it must come before the update below.
    const Vector3 temp = (velocity + change * omega) * deltaTime;
    velocity = (velocity - temp * omega) * decay;
    Vector3 result = reachableTarget + (change + temp) * decay;

    // Never step past the real target.
    if (Dot(target - current, result - target) > 0.0f) {
        result = target;
        velocity = Zero();
    }
    return result;
}

} // namespace gatecrash::platform
