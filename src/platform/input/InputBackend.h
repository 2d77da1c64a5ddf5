#pragma once

#include "platform/input/InputEvent.h"

#include <vector>

namespace gatecrash::platform {

struct TimeState;

// A source of device events (a script, SDL, ...). Polled once per frame in the input phase.
class InputBackend {
public:
    virtual ~InputBackend() = default;
    // Appends, in order, the events that happened since the previous poll.
    virtual void Poll(const TimeState& time, std::vector<InputEvent>& out) = 0;
};

} // namespace gatecrash::platform
