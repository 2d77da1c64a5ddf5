#pragma once

#include "platform/core/Component.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "platform/math/Vector3Int.h"

#include <functional>

namespace gatecrash::platform {
class Camera;
class Transform;
} // namespace gatecrash::platform

namespace gatecrash {

// On the camera rig: keeps the rig at an offset from the player (per axis, optionally smoothed and copying
// the player's rotation) or from another object, and changes the camera's field of view and local offset,
// animated or at once.
class CameraManager : public platform::Component {
public:
    enum class UpdateMethod { EachFrame = 0, EachPhysicsStep = 1, AfterFrame = 2 };

    static platform::Ref<CameraManager> inst;
    static platform::Ref<platform::Camera> _camera;

    bool follow = false;
    std::function<void()> Follow;
    UpdateMethod updateMethod = UpdateMethod::EachFrame;
    platform::Ref<platform::Transform> targetPlayer;
    platform::Ref<platform::Transform> target;
    bool lerp = true;
    float speed = 1;
    platform::Vector3Int axis{1, 1, 1};
    bool faceTarget = false;
    bool r_lerp = true;
    float rotateSpeed = 1;
    platform::Vector3Int r_axis{1, 1, 1};
    float minFieldOfView = 45;
    float maxFieldOfView = 70;
    bool autoOffset = true;
    platform::Vector3 offset;
    platform::Vector3 localOffset;
    platform::Vector3 _offset;
    platform::Vector3 orgPlayerOffset;
    bool followTarget = true;
    platform::Vector3 velocity;
    float orgFieldOfView = 0;

    void FollowTarget(platform::Transform* newTarget, const platform::Vector3& newOffset, float newSpeed);
    void FollowPlayer();
    void SetOffset(const platform::Vector3& value) { offset = value; }
    void SetLocalOffset(const platform::Vector3& value, bool animation, float duration);
    void SetFieldOfView(float value, bool byRate, bool animation, float duration);
    void SetFieldOfViewToOrg(bool animation, float duration);
    void Move(const platform::Vector3& position);
    void Move(const platform::Vector3& position, float t);
    void Face(const platform::Vector3& forward, float t);

    void Reflect(platform::FieldVisitor& v) override;
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override { RunFollow(UpdateMethod::EachFrame); }
    void OnPhysicsStep() override { RunFollow(UpdateMethod::EachPhysicsStep); }
    void OnAfterUpdate() override { RunFollow(UpdateMethod::AfterFrame); }

private:
    void RunFollow(UpdateMethod moment);
    void _FollowPlayer();
    void _FollowTarget();
    // Jumps to the desired position, or takes one smoothing step towards it.
    void GoTo(const platform::Vector3& desired);
    platform::Vector3 SmoothStep(const platform::Vector3& goal, float smoothTime);
    platform::Camera* CameraOrWarn() const;
};

} // namespace gatecrash

GATECRASH_ENUM_NAMES(gatecrash::CameraManager::UpdateMethod, {"EachFrame", 0}, {"EachPhysicsStep", 1},
                     {"AfterFrame", 2});
