#pragma once

#include "platform/core/FieldVisitor.h"

#include <cstdint>

namespace gatecrash::platform {

// Fast: the shortest way to the end rotation. FastBeyond360: the Euler angles are tweened as numbers, so
// (0, 720, 0) turns twice. WorldAxisAdd / LocalAxisAdd: the given Euler angles are added about world or own
// axes.
enum class RotateMode : std::uint8_t { Fast, FastBeyond360, WorldAxisAdd, LocalAxisAdd };

} // namespace gatecrash::platform

GATECRASH_ENUM_NAMES(gatecrash::platform::RotateMode, {"Fast", 0}, {"FastBeyond360", 1}, {"WorldAxisAdd", 2},
                     {"LocalAxisAdd", 3});
