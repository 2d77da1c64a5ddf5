/*
 * Builds the Transform tweens: moves, rotations, scales and punches. Plain cases go through
 * ComponentTween::Bind with a getter and setter for one property. Single-axis moves, axis-add
 * rotations and punches need extra state, so they capture a raw Transform pointer, create the
 * tween on that Transform's own engine and then call SetTarget. That last step matters, because
 * the target is what stops the tween once the Transform is destroyed and the captured pointer no
 * longer holds.
 */
#include "platform/tween/Tweens.h"

#include "platform/core/Transform.h"
#include "platform/tween/ComponentTween.h"

namespace gatecrash::platform {
namespace {

TweenEngine& EngineOf(Transform& transform) {
    return TweenEngine::Get(transform.GetEngine());
}

Vector3 PositionIn(const Transform& transform, bool local) {
    return local ? transform.LocalPosition() : transform.Position();
}

void SetPositionIn(Transform& transform, bool local, const Vector3& position) {
    if (local)
        transform.SetLocalPosition(position);
    else
        transform.SetPosition(position);
}

} // namespace

Tween Tweens::Move(Transform& transform, const Vector3& end, float duration) {
    return ComponentTween::Bind(
        transform, end, duration, [](const Transform& t) { return t.Position(); },
        [](Transform& t, const Vector3& value) { t.SetPosition(value); });
}

Tween Tweens::LocalMove(Transform& transform, const Vector3& end, float duration) {
    return ComponentTween::Bind(
        transform, end, duration, [](const Transform& t) { return t.LocalPosition(); },
        [](Transform& t, const Vector3& value) { t.SetLocalPosition(value); });
}

Tween Tweens::MoveX(Transform& transform, float end, float duration) {
    return Axis(transform, 0, false, end, duration);
}
Tween Tweens::MoveY(Transform& transform, float end, float duration) {
    return Axis(transform, 1, false, end, duration);
}
Tween Tweens::MoveZ(Transform& transform, float end, float duration) {
    return Axis(transform, 2, false, end, duration);
}
Tween Tweens::LocalMoveX(Transform& transform, float end, float duration) {
    return Axis(transform, 0, true, end, duration);
}
Tween Tweens::LocalMoveY(Transform& transform, float end, float duration) {
    return Axis(transform, 1, true, end, duration);
}
Tween Tweens::LocalMoveZ(Transform& transform, float end, float duration) {
    return Axis(transform, 2, true, end, duration);
}

// The axis index is 0 for x, 1 for y and 2 for z, and local chooses between local and world
// position for both reading and writing.
Tween Tweens::Axis(Transform& transform, int axis, bool local, float end, float duration) {
    Transform* target = &transform;
    return EngineOf(transform)
        .To<float>([target, axis, local] { return PositionIn(*target, local)[axis]; },
                   [target, axis, local](float value) {
                       // The whole position is read again on each write, so the other two axes
                       // keep whatever other code or tweens gave them. With the object at (1, 2,
                       // 3), axis 1 and value 5 write (1, 5, 3), which lets an x and a y tween run
                       // together.
                       Vector3 position = PositionIn(*target, local);
                       position[axis] = value;
                       SetPositionIn(*target, local, position);
                   },
                   end, duration)
        .SetTarget(transform);
}

Tween Tweens::Rotate(Transform& transform, const Vector3& euler, float duration, RotateMode mode) {
    return Euler(transform, euler, duration, mode, false);
}

Tween Tweens::LocalRotate(Transform& transform, const Vector3& euler, float duration, RotateMode mode) {
    return Euler(transform, euler, duration, mode, true);
}

Tween Tweens::Rotate(Transform& transform, const Quaternion& end, float duration) {
    return ComponentTween::Bind(
        transform, end, duration, [](const Transform& t) { return t.Rotation(); },
        [](Transform& t, const Quaternion& value) { t.SetRotation(value); });
}

Tween Tweens::LocalRotate(Transform& transform, const Quaternion& end, float duration) {
    return ComponentTween::Bind(
        transform, end, duration, [](const Transform& t) { return t.LocalRotation(); },
        [](Transform& t, const Quaternion& value) { t.SetLocalRotation(value); });
}

// Chooses how the three angles are read. Fast and FastBeyond360 treat them as an end rotation,
// while the remaining modes treat them as an amount to turn by.
Tween Tweens::Euler(Transform& transform, const Vector3& euler, float duration, RotateMode mode, bool local) {
    // As a quaternion the end is only an orientation and is reached the shortest way: from 0, an
    // end of 270 degrees about one axis turns 90 degrees backwards.
    if (mode == RotateMode::Fast)
        return local ? LocalRotate(transform, Quaternion::Euler(euler), duration)
                     : Rotate(transform, Quaternion::Euler(euler), duration);
    // Here the angles themselves are interpolated as a Vector3, so full turns count: going from 0
    // to 720 on one axis spins twice.
    if (mode == RotateMode::FastBeyond360)
        return local
                   ? ComponentTween::Bind(
                         transform, euler, duration, [](const Transform& t) { return t.LocalEulerAngles(); },
                         [](Transform& t, const Vector3& value) { t.SetLocalEulerAngles(value); })
                   : ComponentTween::Bind(
                         transform, euler, duration, [](const Transform& t) { return t.EulerAngles(); },
                         [](Transform& t, const Vector3& value) { t.SetEulerAngles(value); });
    TweenEngine& engine = EngineOf(transform);
    Transform* target = &transform;
    // The mode decides which axes the turn is about, while local separately decides which rotation
    // is read and written. A mode other than WorldAxisAdd that reaches this point gets the local
    // kind.
    const TweenKind kind =
        mode == RotateMode::WorldAxisAdd ? TweenKind::AxisAddWorld : TweenKind::AxisAddLocal;
    // Create is called directly because the two ends differ in type: the end value packs Euler
    // angles, the start value packs a quaternion. To works with one type for both. The setter
    // unpacks a quaternion, so what is written each time is a complete rotation, not an increment.
    const TweenId id = engine.Create(
        kind, TweenValueTraits<Vector3>::Pack(euler), duration,
        [target, local] {
            return TweenValueTraits<Quaternion>::Pack(local ? target->LocalRotation() : target->Rotation());
        },
        [target, local](const TweenValue& value) {
            const Quaternion rotation = TweenValueTraits<Quaternion>::Unpack(value);
            if (local)
                target->SetLocalRotation(rotation);
            else
                target->SetRotation(rotation);
        });
    return Tween(engine, id).SetTarget(transform);
}

Tween Tweens::Scale(Transform& transform, const Vector3& end, float duration) {
    return ComponentTween::Bind(
        transform, end, duration, [](const Transform& t) { return t.LocalScale(); },
        [](Transform& t, const Vector3& value) { t.SetLocalScale(value); });
}

// Applies one factor to all three axes, so 2 tweens towards (2, 2, 2) whatever the current
// proportions are.
Tween Tweens::Scale(Transform& transform, float end, float duration) {
    return Scale(transform, Vector3(end, end, end), duration);
}

Tween Tweens::PunchScale(Transform& transform, const Vector3& punch, float duration, int vibrato,
                         float elasticity) {
    return Punch(transform, punch, duration, vibrato, elasticity, true);
}

// Works on the local position, so a moving parent still carries the object along during the punch.
Tween Tweens::PunchPosition(Transform& transform, const Vector3& punch, float duration, int vibrato,
                            float elasticity) {
    return Punch(transform, punch, duration, vibrato, elasticity, false);
}

// Shared by both punches; scale selects local scale when true and local position when false, for
// the getter and setter alike.
Tween Tweens::Punch(Transform& transform, const Vector3& punch, float duration, int vibrato, float elasticity,
                    bool scale) {
    TweenEngine& engine = EngineOf(transform);
    Transform* target = &transform;
    // The end slot holds the push itself, not a destination. The start value is the current scale
    // or position, and the setter receives the full vector to store, not an offset from the start.
    const TweenId id = engine.Create(
        TweenKind::Punch, TweenValueTraits<Vector3>::Pack(punch), duration,
        [target, scale] {
            return TweenValueTraits<Vector3>::Pack(scale ? target->LocalScale() : target->LocalPosition());
        },
        [target, scale](const TweenValue& value) {
            const Vector3 vector = TweenValueTraits<Vector3>::Unpack(value);
            if (scale)
                target->SetLocalScale(vector);
            else
                target->SetLocalPosition(vector);
        });
    // Create has no parameters for these two settings, so they go into the slot's extras, found by
    // the new id's index, before the caller gets the handle.
    TweenExtras& extras = engine.Extras(id.index);
    extras.vibrato = static_cast<float>(vibrato);
    extras.elasticity = elasticity;
    return Tween(engine, id).SetTarget(transform);
}

} // namespace gatecrash::platform
