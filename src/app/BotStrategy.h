#pragma once

#include "platform/input/InputEvent.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace gatecrash {

// How the level bot plays: once per frame, in the input phase and before the game reads input, a strategy
// appends the pointer and key events of that frame, as a player's finger would make them. It may read the
// scene but never changes it, and never uses the debug keys. The first frame's press starts the level.
class BotStrategy {
public:
    struct Screen {
        float width = 0;
        float height = 0;
        platform::Vector2 Centre() const { return {width * 0.5f, height * 0.5f}; }
    };

    virtual ~BotStrategy() = default;
    // `frame` counts polls from 1, as an input script's "frame N" does.
    virtual void Act(std::uint64_t frame, std::vector<platform::InputEvent>& events) = 0;

    // Null for an unknown name.
    static std::unique_ptr<BotStrategy> Create(std::string_view name, Screen screen, std::int32_t seed);
    static const std::vector<std::string_view>& Names();

    // The frame of the press that starts the level, once the menu is up.
    static constexpr std::uint64_t START_FRAME = 10;
    // A press held longer than this slides a runner train.
    static constexpr std::uint64_t HOLD_FRAMES = 15;
};

} // namespace gatecrash
