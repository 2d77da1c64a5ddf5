#pragma once

#include "platform/core/FieldVisitor.h"

#include <cstdint>

namespace gatecrash::platform {

// How a looping tween starts its next loop: from the start again, backwards, or from where the last one
// ended.
enum class LoopType : std::uint8_t { Restart, Yoyo, Incremental };

} // namespace gatecrash::platform

GATECRASH_ENUM_NAMES(gatecrash::platform::LoopType, {"Restart", 0}, {"Yoyo", 1}, {"Incremental", 2});
