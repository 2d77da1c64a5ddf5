#pragma once

#include "platform/tween/TweenId.h"

#include <cstdint>

namespace gatecrash::platform {

// One step of a sequence's build, in the order it was made; the timeline is laid out from them when it
// starts.
struct SequenceEntry {
    enum class Op : std::uint8_t { Append, Join, Insert, Interval, PrependInterval };

    std::uint32_t child = NO_TWEEN; // none for intervals
    Op op = Op::Append;
    float time = 0;   // insert time or interval length
    double start = 0; // laid out: where the child starts on the timeline
};

} // namespace gatecrash::platform
