#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "platform/tween/Ease.h"
#include "platform/tween/LoopType.h"

#include <functional>

namespace gatecrash::platform {
class RigidBody;
}

namespace gatecrash {

// Turns its object each frame about its own axes, by its world Euler angles or through its rigid body, or
// hands the turning to an endless (or counted) rotation tween.
class Rotate : public platform::Component {
public:
    enum class RotateMethod { Transform = 0, TransformEulerAngle = 1, Rigidbody = 2, Tween = 3 };

    float speed = 0;
    platform::Vector3 eulerAngles;
    RotateMethod rotateMethod = RotateMethod::Transform;
    platform::Vector3 minAngle;
    platform::Vector3 maxAngle;
    platform::Ease ease = platform::Ease::OutQuad;
    int loopCount = -1;
    platform::LoopType loopType = platform::LoopType::Restart;
    std::function<void()> RotateWay;
    platform::Ref<platform::RigidBody> rb;

    void Reflect(platform::FieldVisitor& v) override;
    void OnStart() override;
    void OnUpdate() override;

private:
    platform::Vector3 FrameTurn() const;
    void TurnTransform();
    void TurnEulerAngles();
    void TurnRigidbody();
    void StartRigidbody();
    void StartTween();
};

} // namespace gatecrash

GATECRASH_ENUM_NAMES(gatecrash::Rotate::RotateMethod, {"Transform", 0}, {"TransformEulerAngle", 1},
                     {"Rigidbody", 2}, {"Tween", 3});
