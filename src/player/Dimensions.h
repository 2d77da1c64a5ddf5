#pragma once

#include "platform/core/FieldVisitor.h"

namespace gatecrash {

// The spiral's third axis: none, an oscillation, or a fixed climb per member.
enum class Dimensions { _2D = 0, _3D = 1, XZ = 2 };

} // namespace gatecrash

GATECRASH_ENUM_NAMES(gatecrash::Dimensions, {"_2D", 0}, {"_3D", 1}, {"XZ", 2});
