/*
 * Names the six formation shapes and pairs each value with its text; enum and name table must
 * agree.
 */
#pragma once

#include "platform/core/FieldVisitor.h"

namespace gatecrash {

enum class FormationShape { Square = 0, Circle = 1, HalfCircle = 2, Triangle = 3, Spiral = 4, Sphere = 5 };

} // namespace gatecrash

GATECRASH_ENUM_NAMES(gatecrash::FormationShape, {"Square", 0}, {"Circle", 1}, {"HalfCircle", 2},
                     {"Triangle", 3}, {"Spiral", 4}, {"Sphere", 5});
