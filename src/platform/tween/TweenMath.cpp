/*
 * Computes tween values from the start and end kept in the slot. Begin fixes those two once the
 * start value is known; after that Interpolate and Punch only read them, so any fraction can be
 * evaluated in any order. Vector and rotation math unpacks the shared four-component value and
 * packs the result again.
 */
#include "platform/tween/TweenMath.h"

#include "platform/math/Mathf.h"

#include <cmath>

namespace gatecrash::platform {
namespace {

Vector3 AsVector3(const TweenValue& value) {
    return TweenValueTraits<Vector3>::Unpack(value);
}
Quaternion AsQuaternion(const TweenValue& value) {
    return TweenValueTraits<Quaternion>::Unpack(value);
}
TweenValue Pack(const Quaternion& value) {
    return TweenValueTraits<Quaternion>::Pack(value);
}
TweenValue Pack(const Vector3& value) {
    return TweenValueTraits<Vector3>::Pack(value);
}

} // namespace

TweenValue TweenMath::Interpolate(const TweenState& tween, float eased) {
    switch (tween.kind) {
    case TweenKind::Quaternion:
        return Pack(Quaternion::SlerpUnclamped(AsQuaternion(tween.from), AsQuaternion(tween.to), eased));
    case TweenKind::AxisAddWorld:
        // The end holds Euler angles, scaled before they become a rotation, so full turns survive:
        // 360 degrees at 0.5 gives 180. Multiplying on the left turns about world axes, on the
        // right about own axes.
        return Pack(Quaternion::Euler(AsVector3(tween.to) * eased) * AsQuaternion(tween.from));
    case TweenKind::AxisAddLocal:
        return Pack(AsQuaternion(tween.from) * Quaternion::Euler(AsVector3(tween.to) * eased));
    default:
        return Lerp(tween.from, tween.to, eased);
    }
}

TweenValue TweenMath::Punch(const TweenState& tween, float eased, float vibrato, float elasticity) {
    return Pack(AsVector3(tween.from) + PunchOffset(AsVector3(tween.to), eased, vibrato, elasticity));
}

void TweenMath::Begin(TweenState& tween, const TweenValue& current) {
    tween.from = current;
    // Must run once per tween, as the end is overwritten: start 5 with relative end 3 becomes 8,
    // and a second call would add the start again.
    if (tween.relative) tween.to = Combine(tween.kind, current, tween.to);
}

TweenValue TweenMath::Combine(TweenKind kind, const TweenValue& base, const TweenValue& offset) {
    if (kind == TweenKind::Quaternion) return Pack(AsQuaternion(base) * AsQuaternion(offset));
    // Relies on the additive kinds coming first in TweenKind. Axis additions and punches already
    // store an offset, so theirs stays unchanged.
    if (!IsAdditive(kind)) return offset;
    TweenValue out;
    for (int i = 0; i < 4; ++i)
        out.v[i] = base.v[i] + offset.v[i];
    return out;
}

float TweenMath::Distance(const TweenState& tween) {
    switch (tween.kind) {
    case TweenKind::Quaternion:
        return Quaternion::Angle(AsQuaternion(tween.from), AsQuaternion(tween.to));
    case TweenKind::AxisAddWorld:
    case TweenKind::AxisAddLocal:
    case TweenKind::Punch:
        // These ends are offsets, so their own length is the way: angles (0, 30, 40) give 50.
        return AsVector3(tween.to).Magnitude();
    default: {
        float sum = 0;
        for (int i = 0; i < 4; ++i)
            sum += (tween.to.v[i] - tween.from.v[i]) * (tween.to.v[i] - tween.from.v[i]);
        return std::sqrt(sum);
    }
    }
}

Vector3 TweenMath::PunchOffset(const Vector3& punch, float t, float vibrato, float elasticity) {
    // Also covers eased fractions beyond 1, where the decay factor below would turn negative.
    if (t <= 0.0f || t >= 1.0f) return Vector3::Zero();
    // vibrato + 1 half waves over the duration; the backward swings are scaled by the elasticity.
    float wave = std::sin(Mathf::PI * (std::fmax(vibrato, 0.0f) + 1.0f) * t);
    if (wave < 0.0f) wave *= Mathf::Clamp01(elasticity);
    // With vibrato 3, elasticity 0.5 and t = 0.375, the sine is -1, scaled to -0.5, and the decay
    // of 0.625 leaves -0.3125 of the punch.
    return punch * (wave * (1.0f - t));
}

} // namespace gatecrash::platform
