#include "platform/math/Mathf.h"

#include "platform/math/Vector3.h"

namespace gatecrash::platform {

// One spring implementation: the scalar is the vector case on a single axis.
float Mathf::SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                        float deltaTime) {
    Vector3 velocity3(velocity, 0.0f, 0.0f);
    const Vector3 result = Vector3::SmoothDamp({current, 0.0f, 0.0f}, {target, 0.0f, 0.0f}, velocity3,
                                               smoothTime, maxSpeed, deltaTime);
    velocity = velocity3.x;
    return result.x;
}

} // namespace gatecrash::platform
