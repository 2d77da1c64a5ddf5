#pragma once

#include "platform/core/FieldVisitor.h"

namespace gatecrash::platform {

// Where text sits in its box (UI text) or around its origin (3D labels).
enum class TextAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

} // namespace gatecrash::platform

GATECRASH_ENUM_NAMES(gatecrash::platform::TextAlignment, {"UpperLeft", 0}, {"UpperCenter", 1},
                     {"UpperRight", 2}, {"MiddleLeft", 3}, {"MiddleCenter", 4}, {"MiddleRight", 5},
                     {"LowerLeft", 6}, {"LowerCenter", 7}, {"LowerRight", 8});
