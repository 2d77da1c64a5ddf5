/*
 * Converts points between world, viewport and screen space and builds the view and projection
 * matrices. The perspective conversions and the projection take their numbers from CurrentLens,
 * which replaces unusable field values, so they agree with each other even on bad data. Viewport
 * coordinates run from 0 to 1 across the view, with z as depth in front of the camera; screen
 * coordinates scale x and y by the window size.
 */
#include "platform/camera/Camera.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/InputSystem.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace gatecrash::platform {
namespace {

const auto registration = ComponentRegistration<Camera>("Camera");

constexpr float MIN_FIELD_OF_VIEW = 0.01f;
constexpr float MAX_FIELD_OF_VIEW = 179.0f;
constexpr float MIN_NEAR_PLANE = 0.001f;
constexpr float DEFAULT_FIELD_OF_VIEW = 60.0f;
constexpr float DEFAULT_DEPTH_RATIO = 1000.0f; // far plane over near plane when the far plane is unusable
// Keeps a point on the camera plane from dividing by zero.
constexpr float MIN_DEPTH = 1e-6f;

// NaN fails the comparisons and so counts as unusable. An infinite near plane fails too, because
// the far plane must be both larger and finite.
bool Usable(float fieldOfView, float nearPlane, float farPlane) {
    return fieldOfView >= MIN_FIELD_OF_VIEW && fieldOfView <= MAX_FIELD_OF_VIEW &&
           nearPlane >= MIN_NEAR_PLANE && farPlane > nearPlane && std::isfinite(farPlane);
}

} // namespace

// The first enabled camera tagged "MainCamera" wins; failing that, the first enabled one found.
// Null when none is enabled.
Camera* Camera::Main() {
    Camera* first = nullptr;
    for (Camera* camera : Engine::Current().GetScene().FindObjectsOfType<Camera>()) {
        if (!camera->IsEnabled()) continue;
        if (camera->GetSceneObject().CompareTag("MainCamera")) return camera;
        if (!first) first = camera;
    }
    return first;
}

float Camera::Aspect() const {
    if (aspectOverride > 0) return aspectOverride;
    const InputSystem& screen = InputSystem::Install(GetEngine());
    return static_cast<float>(screen.ScreenWidth()) / static_cast<float>(screen.ScreenHeight());
}

void Camera::SetAspect(float aspect) {
    // The negated test catches NaN as well as zero and negatives.
    if (!(aspect > 0) || !std::isfinite(aspect))
        throw std::invalid_argument("Camera aspect must be positive, got " + std::to_string(aspect));
    aspectOverride = aspect;
}

// Repairs a copy and leaves the camera's fields as they were set. Only the bad values change: near
// 0.3 with far 0.1 keeps its near plane and gets far 300.
Camera::Lens Camera::CurrentLens() const {
    Lens lens{fieldOfView, 0, Aspect(), nearClipPlane, farClipPlane};
    const bool usable = Usable(fieldOfView, nearClipPlane, farClipPlane);
    if (!usable) {
        // Clamping cannot mend NaN, so a non-finite angle takes the default, while 200 becomes
        // 179.
        lens.fieldOfView = std::isfinite(fieldOfView)
                               ? Mathf::Clamp(fieldOfView, MIN_FIELD_OF_VIEW, MAX_FIELD_OF_VIEW)
                               : DEFAULT_FIELD_OF_VIEW;
        lens.nearPlane = nearClipPlane >= MIN_NEAR_PLANE ? nearClipPlane : MIN_NEAR_PLANE;
        lens.farPlane = farClipPlane > lens.nearPlane && std::isfinite(farClipPlane)
                            ? farClipPlane
                            : lens.nearPlane * DEFAULT_DEPTH_RATIO;
        if (!warnedBadLens) WarnBadLens(lens);
    }
    // Cleared once the lens is usable again, so each spell of bad values warns once instead of on
    // every call.
    warnedBadLens = !usable;
    // Taken after the repair, so the half angle stays under 90 degrees and the tangent is positive
    // and finite.
    lens.tanHalfFov = std::tan(lens.fieldOfView * 0.5f * Mathf::Deg2Rad);
    return lens;
}

void Camera::WarnBadLens(const Lens& used) const {
    Log::Warning("Camera '" + GetSceneObject().GetName() + "': field of view " + std::to_string(fieldOfView) +
                 ", near " + std::to_string(nearClipPlane) + " and far " + std::to_string(farClipPlane) +
                 " cannot make a projection; using " + std::to_string(used.fieldOfView) + ", " +
                 std::to_string(used.nearPlane) + " and " + std::to_string(used.farPlane));
}

Matrix4x4 Camera::WorldToCameraMatrix() const {
    const Transform& transform = GetTransform();
    // Unit scale keeps the scale of the camera's object out of the view.
    return Matrix4x4::TRS(transform.Position(), transform.Rotation(), Vector3::One()).Inverse();
}

Matrix4x4 Camera::ProjectionMatrix() const {
    const Lens lens = CurrentLens();
    return Matrix4x4::Perspective(lens.fieldOfView, lens.aspect, lens.nearPlane, lens.farPlane);
}

// With a 90 degree field of view and aspect 2, a point at local (2, 1, 2) gives x = 2 / (2 × 1 ×
// 2) = 0.5 and y = 1 / 2 = 0.5, so the result is (0.75, 0.75, 2).
Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Transform& transform = GetTransform();
    const Vector3 local = Quaternion::Inverse(transform.Rotation()) * (world - transform.Position());
    // copysign keeps the point on its side of the camera. The returned z is the unadjusted depth,
    // negative for points behind.
    const float depth = std::fabs(local.z) < MIN_DEPTH ? std::copysign(MIN_DEPTH, local.z) : local.z;
    const Lens lens = CurrentLens();
    const float x = local.x / (depth * lens.tanHalfFov * lens.aspect);
    const float y = local.y / (depth * lens.tanHalfFov);
    return {0.5f + 0.5f * x, 0.5f + 0.5f * y, local.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

// Undoes the viewport mapping for depth 1: (0.75, 0.75) in the same lens gives (1, 0.5, 1). The
// result is not unit length; callers rely on z being 1 to scale it by a depth.
Vector3 Camera::ViewDirection(const Lens& lens, const Vector3& viewport) {
    return {(2.0f * viewport.x - 1.0f) * lens.tanHalfFov * lens.aspect,
            (2.0f * viewport.y - 1.0f) * lens.tanHalfFov, 1.0f};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    const Transform& transform = GetTransform();
    return transform.Position() +
           transform.Rotation() * (ViewDirection(CurrentLens(), viewport) * viewport.z);
}

// Uses the real window size even when an aspect override is set, so the override affects only the
// perspective.
Vector3 Camera::ScreenToViewportPoint(const Vector3& screen) const {
    const InputSystem& size = InputSystem::Install(GetEngine());
    return {screen.x / static_cast<float>(size.ScreenWidth()),
            screen.y / static_cast<float>(size.ScreenHeight()), screen.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& viewport) const {
    const InputSystem& size = InputSystem::Install(GetEngine());
    return {viewport.x * static_cast<float>(size.ScreenWidth()),
            viewport.y * static_cast<float>(size.ScreenHeight()), viewport.z};
}

Ray Camera::ViewportPointToRay(const Vector3& viewport) const {
    const Transform& transform = GetTransform();
    const Lens lens = CurrentLens();
    const Vector3 direction = transform.Rotation() * ViewDirection(lens, viewport);
    // Since the local direction has z = 1, multiplying by the near distance puts the origin
    // exactly on the near plane. Normalizing it first would leave off-centre rays short of that
    // plane.
    return Ray(transform.Position() + direction * lens.nearPlane, direction);
}

Ray Camera::ScreenPointToRay(const Vector2& screen) const {
    return ViewportPointToRay(ScreenToViewportPoint(screen.ToVector3()));
}

void Camera::Reflect(FieldVisitor& v) {
    // The base class's fields are visited before the camera's own.
    Component::Reflect(v);
    // Visitors see these strings, not the member names, so changing one stops it matching data
    // stored under the old name.
    Field(v, "fieldOfView", fieldOfView);
    Field(v, "nearClipPlane", nearClipPlane);
    Field(v, "farClipPlane", farClipPlane);
    Field(v, "depthTextureMode", depthTextureMode);
    Field(v, "backgroundColor", backgroundColor);
}

} // namespace gatecrash::platform
