#pragma once

#include "platform/tween/RotateMode.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"

namespace gatecrash::platform {

class Transform;

// Tween shortcuts on the engine's objects, and the current engine's tween operations. A shortcut's tween
// belongs to the object it animates (its target), reads its start value when it starts (after its delay) and
// stops silently when that object is destroyed.
class Tweens {
public:
    // Any value through a getter and a setter: float, Vector2, Vector3, Color or Quaternion (shortest way).
    // When the value belongs to a scene object, give the tween that object as its target so it stops with it.
    template <class T, class Getter, class Setter>
    static Tween To(Getter&& getter, Setter&& setter, const T& end, float duration) {
        return TweenEngine::Get().To<T>(std::forward<Getter>(getter), std::forward<Setter>(setter), end,
                                        duration);
    }

    static Tween Move(Transform& transform, const Vector3& end, float duration);
    static Tween MoveX(Transform& transform, float end, float duration);
    static Tween MoveY(Transform& transform, float end, float duration);
    static Tween MoveZ(Transform& transform, float end, float duration);
    static Tween LocalMove(Transform& transform, const Vector3& end, float duration);
    static Tween LocalMoveX(Transform& transform, float end, float duration);
    static Tween LocalMoveY(Transform& transform, float end, float duration);
    static Tween LocalMoveZ(Transform& transform, float end, float duration);

    // World rotation to Euler angles (degrees), or by them for the axis-add modes.
    static Tween Rotate(Transform& transform, const Vector3& euler, float duration,
                        RotateMode mode = RotateMode::Fast);
    static Tween Rotate(Transform& transform, const Quaternion& end, float duration);
    static Tween LocalRotate(Transform& transform, const Vector3& euler, float duration,
                             RotateMode mode = RotateMode::Fast);
    static Tween LocalRotate(Transform& transform, const Quaternion& end, float duration);

    // Local scale.
    static Tween Scale(Transform& transform, const Vector3& end, float duration);
    static Tween Scale(Transform& transform, float end, float duration);

    // Local scale or position pushed by `punch` and springing back: `vibrato` swings, backward swings scaled
    // by `elasticity` (0 to 1). It ends exactly at the value it started from.
    static Tween PunchScale(Transform& transform, const Vector3& punch, float duration, int vibrato = 10,
                            float elasticity = 1.0f);
    static Tween PunchPosition(Transform& transform, const Vector3& punch, float duration, int vibrato = 10,
                               float elasticity = 1.0f);

    static Sequence NewSequence() { return TweenEngine::Get().NewSequence(); }
    static int Kill(const EngineObject& target, bool complete = false) {
        return TweenEngine::Get().Kill(target, complete);
    }
    static bool IsTweening(const EngineObject& target) { return TweenEngine::Get().IsTweening(target); }
    static void KillAll(bool complete = false) { TweenEngine::Get().KillAll(complete); }

private:
    static Tween Axis(Transform& transform, int axis, bool local, float end, float duration);
    static Tween Euler(Transform& transform, const Vector3& euler, float duration, RotateMode mode,
                       bool local);
    static Tween Punch(Transform& transform, const Vector3& punch, float duration, int vibrato,
                       float elasticity, bool scale);
};

} // namespace gatecrash::platform
