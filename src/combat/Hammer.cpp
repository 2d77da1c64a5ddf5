/*
 * Chooses one of five tween tables from the hit mode and the reverse flag at start, then loops it
 * on the handle. OnStart picks the table and, where needed, the starting pose; Play appends one
 * rotation per entry to a single sequence. Without a handle nothing is set up.
 */
#include "combat/Hammer.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/tween/TweenState.h"
#include "platform/tween/Tweens.h"

namespace gatecrash {
namespace {

using platform::Ease;

const auto registration = platform::ComponentRegistration<Hammer>("Hammer");

constexpr Ease DEFAULT = platform::DEFAULT_EASE;

// A round starts from the raised pose at -90 and ends there after 2 seconds, so the restart shows
// no jump.
constexpr Hammer::Move SWING[] = {{90, 1, Ease::InOutSine}, {-90, 1, Ease::InOutSine}};
constexpr Hammer::Move ONE_SIDE[] = {{-90, 1, Ease::OutBounce}, {0, 1.5f, DEFAULT}};
constexpr Hammer::Move BOTH_SIDE[] = {
    {90, 1, Ease::OutBounce}, {0, 0.5f, Ease::Linear}, {-90, 1, Ease::OutBounce}, {0, 0.5f, Ease::Linear}};
constexpr Hammer::Move REVERSED_ONE_SIDE[] = {{0, 1.5f, DEFAULT}, {-90, 1, Ease::OutBounce}};
constexpr Hammer::Move REVERSED_BOTH_SIDE[] = {
    {-90, 1, Ease::OutBounce}, {0, 0.5f, Ease::Linear}, {90, 1, Ease::OutBounce}, {0, 0.5f, Ease::Linear}};

// Patterns that first put the handle in its raised pose.
constexpr float RAISED_ANGLE = -90;

} // namespace

void Hammer::OnStart() {
    if (!handle) return;
    const bool oneSide = hitMode == HitMode::OneSide;
    // Both of these tables open by leaving the raised pose, so it must be set before Play;
    // otherwise the first round would start from the handle's scene angle. With axis (1, 0, 0) the
    // pose is (-90, 0, 0).
    if (hitMode == HitMode::Swing || (reverse && oneSide)) handle->SetLocalEulerAngles(axis * RAISED_ANGLE);
    // A swing ignores reverse.
    if (hitMode == HitMode::Swing)
        Play(SWING);
    else if (reverse)
        Play(oneSide ? std::span<const Move>(REVERSED_ONE_SIDE) : std::span<const Move>(REVERSED_BOTH_SIDE));
    else
        Play(oneSide ? std::span<const Move>(ONE_SIDE) : std::span<const Move>(BOTH_SIDE));
}

void Hammer::Play(std::span<const Move> moves) {
    platform::Sequence sequence = platform::Tweens::NewSequence();
    for (const Move& move : moves)
        sequence.Append(
            platform::Tweens::LocalRotate(*handle, axis * move.angle, move.seconds).SetEase(move.ease));
    sequence.SetLoops(-1, platform::LoopType::Restart).SetTarget(*this);
}

void Hammer::Reflect(platform::FieldVisitor& v) {
    Component::Reflect(v);
    platform::Field(v, "handle", handle);
    platform::Field(v, "hitGroundEffect", hitGroundEffect);
    platform::Field(v, "hitMode", hitMode);
    platform::Field(v, "axis", axis);
    platform::Field(v, "reverse", reverse);
}

} // namespace gatecrash
