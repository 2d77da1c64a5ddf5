#pragma once

#include "platform/tween/TweenState.h"

namespace gatecrash::platform {

// How a slot's start and end values turn into the value at an eased fraction, per kind.
class TweenMath {
public:
    static TweenValue Lerp(const TweenValue& from, const TweenValue& to, float eased) {
        TweenValue out;
        for (int i = 0; i < 4; ++i)
            out.v[i] = from.v[i] + (to.v[i] - from.v[i]) * eased;
        return out;
    }
    static bool IsAdditive(TweenKind kind) { return kind <= TweenKind::Color; }

    // The value at `eased` (Incremental loops pass the loop index added to it); punches use Punch.
    static TweenValue Interpolate(const TweenState& tween, float eased);
    static TweenValue Punch(const TweenState& tween, float eased, float vibrato, float elasticity);
    // Start value read after the delay: keeps it, and turns a relative end into an absolute one.
    static void Begin(TweenState& tween, const TweenValue& current);
    // `offset` applied on top of `base` (relative ends).
    static TweenValue Combine(TweenKind kind, const TweenValue& base, const TweenValue& offset);
    // Length of the way from start to end, for speed-based tweens (degrees for rotations).
    static float Distance(const TweenState& tween);
    // Punch displacement at fraction t: oscillates with decaying size and is exactly zero at t = 1.
    static Vector3 PunchOffset(const Vector3& punch, float t, float vibrato, float elasticity);
};

} // namespace gatecrash::platform
