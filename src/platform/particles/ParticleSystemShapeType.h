#pragma once

#include "platform/core/FieldVisitor.h"

namespace gatecrash::platform {

// Sphere: from inside the sphere, outwards. Cone: from a disc facing +Z, spreading up to the cone's angle at
// its rim. Box: from inside the box, along +Z.
enum class ParticleSystemShapeType { Sphere = 0, Cone = 1, Box = 2 };

} // namespace gatecrash::platform

GATECRASH_ENUM_NAMES(gatecrash::platform::ParticleSystemShapeType, {"Sphere", 0}, {"Cone", 1}, {"Box", 2});
