#pragma once

#include "platform/core/FieldVisitor.h"

namespace gatecrash::platform {

// The built-in meshes. Sizes: cube 1 x 1 x 1; sphere diameter 1; capsule and cylinder diameter 1 and height 2
// along Y; plane 10 x 10 in XZ facing up; quad 1 x 1 in XY facing -Z (towards a camera looking along +Z).
enum class PrimitiveType { Cube, Sphere, Capsule, Cylinder, Plane, Quad };

} // namespace gatecrash::platform

GATECRASH_ENUM_NAMES(gatecrash::platform::PrimitiveType, {"Cube", 0}, {"Sphere", 1}, {"Capsule", 2},
                     {"Cylinder", 3}, {"Plane", 4}, {"Quad", 5});
