/*
 * Runs once at start: it looks up the camera on its own object and switches that camera to the
 * Depth texture mode, with a warning when there is none.
 */
#include "toolkit/DepthTexture.h"

#include "platform/camera/Camera.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeRegistry.h"

namespace gatecrash {

namespace {
const auto registration = platform::ComponentRegistration<DepthTexture>("DepthTexture");
} // namespace

void DepthTexture::Reflect(platform::FieldVisitor& v) {
    Component::Reflect(v);
    platform::Field(v, "cam", cam);
}

void DepthTexture::OnStart() {
    cam = GetComponent<platform::Camera>();
    if (!cam) {
        platform::Log::Warning("DepthTexture: '" + GetSceneObject().GetName() + "' has no camera");
        // The line below would use an empty reference.
        return;
    }
    cam->depthTextureMode = platform::DepthTextureMode::Depth;
}

} // namespace gatecrash
