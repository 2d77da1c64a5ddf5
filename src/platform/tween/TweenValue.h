/*
 * Converts each animatable type to and from one fixed block of four floats, so tween slots can
 * store start and end values without being templates themselves. Typed code picks the
 * TweenValueTraits specialisation for its type, which packs values on the way in, unpacks them on
 * the way out and names the TweenKind for the slot. A type with no specialisation fails to
 * compile, because the primary template is only declared.
 */
#pragma once

#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/tween/TweenKind.h"

namespace gatecrash::platform {

// Any value a tween animates, as up to four floats (x y z w, or r g b a).
struct TweenValue {
    float v[4] = {0.0f, 0.0f, 0.0f, 0.0f};
};

// How each animatable type packs into a TweenValue and which slot kind animates it.
template <class T> struct TweenValueTraits;

// Unused floats are packed as zero and ignored by Unpack, so 2.5 becomes {2.5, 0, 0, 0}.
template <> struct TweenValueTraits<float> {
    static constexpr TweenKind KIND = TweenKind::Float;
    static TweenValue Pack(float value) { return {{value, 0.0f, 0.0f, 0.0f}}; }
    static float Unpack(const TweenValue& value) { return value.v[0]; }
};

template <> struct TweenValueTraits<Vector2> {
    static constexpr TweenKind KIND = TweenKind::Vector2;
    static TweenValue Pack(const Vector2& value) { return {{value.x, value.y, 0.0f, 0.0f}}; }
    static Vector2 Unpack(const TweenValue& value) { return {value.v[0], value.v[1]}; }
};

template <> struct TweenValueTraits<Vector3> {
    static constexpr TweenKind KIND = TweenKind::Vector3;
    static TweenValue Pack(const Vector3& value) { return {{value.x, value.y, value.z, 0.0f}}; }
    static Vector3 Unpack(const TweenValue& value) { return {value.v[0], value.v[1], value.v[2]}; }
};

template <> struct TweenValueTraits<Color> {
    static constexpr TweenKind KIND = TweenKind::Color;
    static TweenValue Pack(const Color& value) { return {{value.r, value.g, value.b, value.a}}; }
    static Color Unpack(const TweenValue& value) { return {value.v[0], value.v[1], value.v[2], value.v[3]}; }
};

// The components are copied in x, y, z, w order with no normalising in either direction.
template <> struct TweenValueTraits<Quaternion> {
    static constexpr TweenKind KIND = TweenKind::Quaternion;
    static TweenValue Pack(const Quaternion& value) { return {{value.x, value.y, value.z, value.w}}; }
    static Quaternion Unpack(const TweenValue& value) {
        return {value.v[0], value.v[1], value.v[2], value.v[3]};
    }
};

} // namespace gatecrash::platform
