#pragma once

#include <algorithm>

namespace gatecrash::platform {

// Work that finishes on a later frame (initialising the bundles, loading a scene). Routines wait for it with
// co_await WaitUntil{[raw = op.get()] { return raw->IsDone(); }} while a local keeps `op` alive.
class AsyncOperation {
public:
    bool IsDone() const { return done; }
    // From 0 to 1; 1 once done.
    float Progress() const { return progress; }
    // False when the work could not be done (the reason was logged).
    bool Succeeded() const { return succeeded; }

    // For the module doing the work.
    void SetProgress(float value) { progress = std::clamp(value, progress, 1.0f); }
    void Finish(bool success) {
        done = true;
        succeeded = success;
        progress = 1.0f;
    }

private:
    float progress = 0.0f;
    bool done = false;
    bool succeeded = false;
};

} // namespace gatecrash::platform
