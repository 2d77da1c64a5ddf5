#pragma once

#include <memory>

namespace gatecrash::platform {
class ScriptedInput;
}

namespace gatecrash {

// Input that plays the shipped game by itself, for frame statistics: a tap starts the level, the pointer
// then steers left and right in long drags, and every level ends with a win (W) and a reload (R) before the
// next tap.
class AutoplayInput {
public:
    static constexpr int START_FRAME = 30;
    static constexpr int LEVEL_FRAMES = 1200;
    static constexpr int RELOAD_DELAY_FRAMES = 60;
    static constexpr int DRAG_FRAMES = 90;

    static std::unique_ptr<platform::ScriptedInput> Create(int frames, int screenWidth, int screenHeight);
};

} // namespace gatecrash
