#pragma once

namespace gatecrash::platform {

// Where the mix goes. A device backend pulls the mix on its own thread; a backend without a device pulls it
// once a frame, for the frame's real length, so headless runs mix exactly what a player would hear.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // Once a frame, on the main thread, after the frame's updates.
    virtual void Update(float unscaledDelta) = 0;
};

} // namespace gatecrash::platform
