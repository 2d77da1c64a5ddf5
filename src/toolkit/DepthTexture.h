#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace gatecrash::platform {
class Camera;
}

namespace gatecrash {

// Makes the camera on its object render a depth texture, for shaders that sample scene depth.
class DepthTexture : public platform::Component {
public:
    platform::Ref<platform::Camera> cam;

    void Reflect(platform::FieldVisitor& v) override;
    void OnStart() override;
};

} // namespace gatecrash
