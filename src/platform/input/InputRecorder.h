#pragma once

#include "platform/input/InputBackend.h"

#include <cstdint>
#include <ostream>

namespace gatecrash::platform {

// Passes another backend's events on unchanged and writes each one to `script` as a line of the input-script
// format (see ScriptedInput), stamped with the frame it came in, counted from the first poll as a replay
// counts. So a played session replays headless with the same input in the same frames. Lines are flushed as
// they are written: a session that ends abruptly keeps what was played.
class InputRecorder : public InputBackend {
public:
    InputRecorder(InputBackend& source, std::ostream& script) : source(source), script(script) {}

    void Poll(const TimeState& time, std::vector<InputEvent>& out) override;

private:
    void Write(const InputEvent& event);

    InputBackend& source;
    std::ostream& script;
    std::uint64_t frame = 0;
};

} // namespace gatecrash::platform
