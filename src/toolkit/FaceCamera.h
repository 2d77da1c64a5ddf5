#pragma once

#include "platform/core/Component.h"

#include <functional>

namespace gatecrash::platform {
class Camera;
}

namespace gatecrash {

// A billboard: each frame it points its forward axis at the camera, or (reverse) takes the camera's own
// facing so that text on it reads the right way round.
class FaceCamera : public platform::Component {
public:
    bool reverse = false;
    std::function<void()> LookWay;

    void Reflect(platform::FieldVisitor& v) override;
    void OnStart() override;
    void OnUpdate() override;

private:
    void LookAtCamera(const platform::Camera& camera);
    void LookAlongCamera(const platform::Camera& camera);
    const platform::Camera* CameraOrWarn();

    bool warnedNoCamera = false;
};

} // namespace gatecrash
