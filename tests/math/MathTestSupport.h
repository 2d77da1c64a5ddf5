/*
 * Gives the math tests readable printing of vectors, quaternions and colours, and comparisons with
 * a tolerance. The PrintTo overloads must stay in the namespace of the types they print, because
 * GoogleTest finds them by argument-dependent lookup. The comparisons return an AssertionResult,
 * so a failed EXPECT_TRUE shows both values rather than just "false". Everything is inline because
 * several test sources include this header.
 */
#pragma once

#include "platform/math/Color.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

#include <gtest/gtest.h>

#include <ostream>

namespace gatecrash::platform {

// Readable failure messages for the math value types.
inline void PrintTo(const Vector3& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
inline void PrintTo(const Vector2& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ")";
}
inline void PrintTo(const Quaternion& q, std::ostream* os) {
    *os << "(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")";
}
inline void PrintTo(const Color& c, std::ostream* os) {
    *os << "RGBA(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}

inline ::testing::AssertionResult VectorNear(const Vector3& expected, const Vector3& actual,
                                             float epsilon = 1e-5f) {
    if (ApproximatelyEqual(expected, actual, epsilon)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "expected " << ::testing::PrintToString(expected) << ", got "
                                         << ::testing::PrintToString(actual);
}

// Each axis within `epsilon` of the expected one.
inline ::testing::AssertionResult AxesNear(const Vector3& expected, const Vector3& actual, float epsilon) {
    // Each axis is judged alone and the limit itself passes: a difference of (0.9, 0.9, 0.9) is
    // accepted for epsilon 1 although its length is about 1.56. A NaN on an axis fails, since
    // comparisons with NaN are false.
    const Vector3 d = expected - actual;
    if (std::fabs(d.x) <= epsilon && std::fabs(d.y) <= epsilon && std::fabs(d.z) <= epsilon)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "expected " << ::testing::PrintToString(expected) << ", got "
                                         << ::testing::PrintToString(actual);
}

// Same rotation, whichever sign the quaternion has.
inline ::testing::AssertionResult SameRotation(const Quaternion& expected, const Quaternion& actual,
                                               float epsilon = 1e-5f) {
    // For unit quaternions the dot product is the cosine of half the angle between them, and q and
    // -q give 1 and -1, which fabs makes equal. The scale is not degrees: the default 1e-5 lets
    // through about half a degree. Both inputs must have unit length for the result to mean
    // anything.
    if (1.0f - std::fabs(Quaternion::Dot(expected, actual)) < epsilon) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "expected " << ::testing::PrintToString(expected) << ", got "
                                         << ::testing::PrintToString(actual);
}

inline ::testing::AssertionResult ColorNear(const Color& expected, const Color& actual,
                                            float epsilon = 1e-5f) {
    // Alpha is compared like the other channels. The test is strict, so an epsilon of 0 would
    // refuse even equal colours.
    const Color d = expected - actual;
    if (std::fabs(d.r) < epsilon && std::fabs(d.g) < epsilon && std::fabs(d.b) < epsilon &&
        std::fabs(d.a) < epsilon)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "expected " << ::testing::PrintToString(expected) << ", got "
                                         << ::testing::PrintToString(actual);
}

} // namespace gatecrash::platform
