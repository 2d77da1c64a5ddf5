/*
 * Turns its object relative to the camera held by CameraManager. OnStart picks one of two turning
 * rules and stores it in LookWay, and OnUpdate runs it; the camera is fetched anew on each frame,
 * so it may appear or change later.
 */
#include "toolkit/FaceCamera.h"

#include "flow/CameraManager.h"
#include "platform/camera/Camera.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"

namespace gatecrash {

namespace {
const auto registration = platform::ComponentRegistration<FaceCamera>("FaceCamera");
} // namespace

void FaceCamera::Reflect(platform::FieldVisitor& v) {
    Component::Reflect(v);
    platform::Field(v, "reverse", reverse);
}

void FaceCamera::OnStart() {
    // Read just once, so changing reverse later has no effect until OnStart runs again.
    if (reverse)
        LookWay = [this] {
            if (const platform::Camera* camera = CameraOrWarn()) LookAlongCamera(*camera);
        };
    else
        LookWay = [this] {
            if (const platform::Camera* camera = CameraOrWarn()) LookAtCamera(*camera);
        };
}

void FaceCamera::OnUpdate() {
    if (LookWay) LookWay();
}

void FaceCamera::LookAtCamera(const platform::Camera& camera) {
    GetTransform().LookAt(camera.GetTransform().Position());
}

void FaceCamera::LookAlongCamera(const platform::Camera& camera) {
    // Uses the camera's direction, not its position, so such objects stand parallel.
    GetTransform().SetRotation(platform::Quaternion::LookRotation(camera.GetTransform().Forward()));
}

const platform::Camera* FaceCamera::CameraOrWarn() {
    const platform::Camera* camera = CameraManager::_camera.Get();
    // The flag keeps a missing camera from logging every frame.
    if (!camera && !warnedNoCamera) {
        warnedNoCamera = true;
        platform::Log::Warning("FaceCamera: CameraManager holds no camera; '" + GetSceneObject().GetName() +
                               "' keeps its rotation");
    }
    return camera;
}

} // namespace gatecrash
