/*
 * Writes vectors and floats as text with six significant digits, so 100000 stays 100000 and
 * 1000000 reads 1e+06.
 */
#include "platform/physics/PhysicsMath.h"

#include <cstdio>

namespace gatecrash::platform {

std::string Format(const Vector3& v) {
    char text[96];
    std::snprintf(text, sizeof text, "(%g, %g, %g)", v.x, v.y, v.z);
    return text;
}

std::string Format(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

} // namespace gatecrash::platform
