#pragma once

#include "platform/camera/DepthTextureMode.h"
#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Ray.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace gatecrash::platform {

// A perspective camera at its object's position and rotation (scale is ignored).
//
// Conventions, for the renderer: camera space is engine space seen from the camera, left-handed, x right, y
// up, looking along +z (no flip). WorldToCameraMatrix() maps world to camera space; ProjectionMatrix() maps
// camera space to clip space with w = camera-space depth, x right and y up, and z running from -1 at the near
// plane to +1 at the far plane after the divide: GL's clip space without any change. The mapping has no
// mirror, so triangles wound clockwise in the world (the front faces of the engine's meshes) stay clockwise
// on screen.
//
// Viewport points run from (0, 0) at the bottom left to (1, 1) at the top right, with z the camera-space
// depth; screen points are the viewport scaled by the screen size in pixels.
class Camera : public Component {
public:
    // Vertical, in degrees.
    float fieldOfView = 60;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    DepthTextureMode depthTextureMode = DepthTextureMode::None;
    Color backgroundColor{0.192f, 0.302f, 0.475f, 0};

    // The first enabled camera tagged "MainCamera", else the first enabled camera; null when there is none.
    static Camera* Main();

    // Width over height: the screen's unless set.
    float Aspect() const;
    // Throws std::invalid_argument unless positive.
    void SetAspect(float aspect);
    void ResetAspect() { aspectOverride = 0; }

    Matrix4x4 WorldToCameraMatrix() const;
    Matrix4x4 ProjectionMatrix() const;

    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    // z is the camera-space depth of the answer.
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
    // From the near plane through the point; the direction is normalised.
    Ray ViewportPointToRay(const Vector3& viewport) const;
    Ray ScreenPointToRay(const Vector2& screen) const;

    void Reflect(FieldVisitor& visitor) override;

private:
    // Usable lens values: a field of view, near or far plane that cannot make a projection is replaced (with
    // one warning line per bad setting) so conversions always answer.
    struct Lens {
        float fieldOfView;
        float tanHalfFov;
        float aspect;
        float nearPlane;
        float farPlane;
    };
    Lens CurrentLens() const;
    void WarnBadLens(const Lens& used) const;
    // Camera-space direction through a viewport point, with depth 1.
    static Vector3 ViewDirection(const Lens& lens, const Vector3& viewport);

    float aspectOverride = 0;
    mutable bool warnedBadLens = false;
};

} // namespace gatecrash::platform
