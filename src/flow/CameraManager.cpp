/*
 * Moves a camera rig after the player or another object and adjusts the lens and local position of
 * the camera beneath it. OnStart measures the starting offset and picks the player as the subject;
 * FollowTarget and FollowPlayer later swap the Follow callback. RunFollow invokes that callback
 * from the one update moment chosen in updateMethod, and both callbacks end in GoTo.
 */
#include "flow/CameraManager.h"

#include "platform/camera/Camera.h"
#include "platform/core/Core.h"
#include "platform/math/Mathf.h"
#include "platform/tween/TweenShortcutsVisuals.h"
#include "platform/tween/Tweens.h"

namespace gatecrash {

using platform::Vector3;

platform::Ref<CameraManager> CameraManager::inst;
platform::Ref<platform::Camera> CameraManager::_camera;

namespace {
const auto registration = platform::ComponentRegistration<CameraManager>("CameraManager")
                              .Method("FollowPlayer", &CameraManager::FollowPlayer);
} // namespace

void CameraManager::Reflect(platform::FieldVisitor& v) {
    Component::Reflect(v);
    Field(v, "follow", follow);
    Field(v, "updateMethod", updateMethod);
    Field(v, "targetPlayer", targetPlayer);
    Field(v, "target", target);
    Field(v, "lerp", lerp);
    Field(v, "speed", speed);
    Field(v, "axis", axis);
    Field(v, "faceTarget", faceTarget);
    Field(v, "r_lerp", r_lerp);
    Field(v, "rotateSpeed", rotateSpeed);
    Field(v, "r_axis", r_axis);
    Field(v, "minFieldOfView", minFieldOfView);
    Field(v, "maxFieldOfView", maxFieldOfView);
    Field(v, "autoOffset", autoOffset);
    Field(v, "offset", offset);
    Field(v, "localOffset", localOffset);
    Field(v, "_offset", _offset);
    Field(v, "followTarget", followTarget);
}

// The camera is looked up among the rig's own object and children, and published statically for
// users such as the currency markers.
void CameraManager::OnCreate() {
    inst = this;
    _camera = GetSceneObject().GetComponentInChildren<platform::Camera>();
}

void CameraManager::OnStart() {
    // Read before the follow checks, so SetFieldOfViewToOrg has a value to return to even on a rig
    // that doesn't follow.
    if (platform::Camera* camera = CameraOrWarn()) orgFieldOfView = camera->fieldOfView;
    if (!follow) return;
    if (!targetPlayer) {
        platform::Log::Warning("CameraManager: follow is on but targetPlayer is not set; the rig stays put");
        return;
    }
    const Vector3 playerPosition = targetPlayer->Position();
    orgPlayerOffset = GetTransform().Position() - playerPosition;
    if (_camera) localOffset = _camera->GetTransform().Position() - playerPosition;
    // The gap between rig and player in the scene becomes the offset; with autoOffset off, the
    // configured offset is kept.
    if (autoOffset) offset = orgPlayerOffset;
    Follow = [this] { _FollowPlayer(); };
}

// All three update hooks call this with their own moment, and only the matching one moves the rig,
// so it moves once per chosen step.
void CameraManager::RunFollow(UpdateMethod moment) {
    if (follow && updateMethod == moment && Follow) Follow();
}

void CameraManager::_FollowPlayer() {
    if (!followTarget || !targetPlayer) return;
    // A 0 in axis ignores the player's movement on that axis. With axis (1, 0, 1), player (4, 2,
    // 9), offset (0, 5, -6) and a zero _offset, the rig heads for (4, 5, 3).
    const Vector3 desired = Vector3::Scale(targetPlayer->Position(), axis.ToVector3()) + offset + _offset;
    GoTo(desired);
    if (faceTarget)
        GetTransform().SetEulerAngles(Vector3::Scale(targetPlayer->EulerAngles(), r_axis.ToVector3()));
}

// Unlike the player variant, this applies neither the axis mask nor the rotation.
void CameraManager::_FollowTarget() {
    if (!target || !followTarget) return;
    GoTo(target->Position() + offset + _offset);
}

void CameraManager::GoTo(const Vector3& desired) {
    // The smoothing time is frame time multiplied by speed: 0.02 s at speed 5 gives 0.1 s, so a
    // larger speed makes the rig trail further behind.
    GetTransform().SetPosition(lerp ? SmoothStep(desired, platform::Time::DeltaTime() * speed) : desired);
}

// velocity carries over from call to call, as SmoothDamp needs for continuous motion. GoTo and the
// timed Move share it.
Vector3 CameraManager::SmoothStep(const Vector3& goal, float smoothTime) {
    return Vector3::SmoothDamp(GetTransform().Position(), goal, velocity, smoothTime,
                               platform::Mathf::Infinity, platform::Time::DeltaTime());
}

void CameraManager::FollowTarget(platform::Transform* newTarget, const Vector3& newOffset, float newSpeed) {
    if (target == newTarget) return;
    offset = newOffset;
    target = newTarget;
    speed = newSpeed;
    Follow = [this] { _FollowTarget(); };
}

// Returns to the offset measured in OnStart, since FollowTarget overwrites offset.
void CameraManager::FollowPlayer() {
    offset = orgPlayerOffset;
    Follow = [this] { _FollowPlayer(); };
}

void CameraManager::SetLocalOffset(const Vector3& value, bool animation, float duration) {
    localOffset = value;
    platform::Camera* camera = CameraOrWarn();
    if (!camera) return;
    if (animation)
        platform::Tweens::LocalMove(camera->GetTransform(), value, duration);
    else
        camera->GetTransform().SetLocalPosition(value);
}

// With byRate, value is a share of the configured range, clamped to 0..1: 0.5 between 45 and 70
// gives 57.5. Otherwise it is used as given, without a clamp.
void CameraManager::SetFieldOfView(float value, bool byRate, bool animation, float duration) {
    if (byRate) value = minFieldOfView + platform::Mathf::Clamp01(value) * (maxFieldOfView - minFieldOfView);
    platform::Camera* camera = CameraOrWarn();
    if (!camera) return;
    if (animation)
        platform::TweenShortcutsVisuals::FieldOfView(*camera, value, duration);
    else
        camera->fieldOfView = value;
}

void CameraManager::SetFieldOfViewToOrg(bool animation, float duration) {
    SetFieldOfView(orgFieldOfView, false, animation, duration);
}

void CameraManager::Move(const Vector3& position) {
    GetTransform().SetPosition(position);
}

// Takes a single smoothing step, so the caller has to repeat it every frame to arrive.
void CameraManager::Move(const Vector3& position, float t) {
    GetTransform().SetPosition(SmoothStep(position, t));
}

// Covers only part of the remaining turn per call: 0.02 s at rotateSpeed 5 turns a tenth of it. A
// 0 in r_axis drops that component of the direction, so (1, 0, 1) keeps the view level. The second
// argument has no effect.
void CameraManager::Face(const Vector3& forward, float /*t*/) {
    const platform::Quaternion look =
        platform::Quaternion::LookRotation(Vector3::Scale(forward, r_axis.ToVector3()));
    GetTransform().SetRotation(platform::Quaternion::Slerp(GetTransform().Rotation(), look,
                                                           platform::Time::DeltaTime() * rotateSpeed));
}

// Warns on each call that finds no camera; callers must still handle null.
platform::Camera* CameraManager::CameraOrWarn() const {
    platform::Camera* camera = _camera.Get();
    if (!camera) platform::Log::Warning("CameraManager: the rig has no camera");
    return camera;
}

} // namespace gatecrash
