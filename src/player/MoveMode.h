#pragma once

#include "platform/core/FieldVisitor.h"

namespace gatecrash {

// How a runner moves; Walk exists for scene data but nothing sets it.
enum class MoveMode { Idle = 0, Walk = 1, Run = 2, Jump = 3, Slide = 4 };

} // namespace gatecrash

GATECRASH_ENUM_NAMES(gatecrash::MoveMode, {"Idle", 0}, {"Walk", 1}, {"Run", 2}, {"Jump", 3}, {"Slide", 4});
