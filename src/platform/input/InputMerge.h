#pragma once

#include "platform/input/InputBackend.h"

#include <memory>

namespace gatecrash::platform {

// Two sources as one: each poll takes the first source's events, then the second's. A window's live input and
// a replayed script play together this way, so a recorded session can be watched while the window stays
// responsive.
class InputMerge : public InputBackend {
public:
    InputMerge(std::unique_ptr<InputBackend> first, std::unique_ptr<InputBackend> second)
        : first(std::move(first)), second(std::move(second)) {}

    void Poll(const TimeState& time, std::vector<InputEvent>& out) override {
        first->Poll(time, out);
        second->Poll(time, out);
    }

private:
    std::unique_ptr<InputBackend> first;
    std::unique_ptr<InputBackend> second;
};

} // namespace gatecrash::platform
