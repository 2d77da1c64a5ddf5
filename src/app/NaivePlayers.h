#pragma once

#include "app/BotStrategy.h"
#include "platform/core/Random.h"

namespace gatecrash {

// "still": the start tap and nothing else.
class StillPlayer : public BotStrategy {
public:
    explicit StillPlayer(Screen screen) : screen(screen) {}
    void Act(std::uint64_t frame, std::vector<platform::InputEvent>& events) override;

protected:
    Screen screen;
};

// "left" and "right": the start press is held and dragged fully to one side for the whole level.
class HoldingPlayer : public StillPlayer {
public:
    HoldingPlayer(Screen screen, float direction) : StillPlayer(screen), direction(direction) {}
    void Act(std::uint64_t frame, std::vector<platform::InputEvent>& events) override;

private:
    float direction;
};

// "random": from the seed, taps, holds and drags at random points of the screen.
class RandomPlayer : public StillPlayer {
public:
    RandomPlayer(Screen screen, std::int32_t seed) : StillPlayer(screen), random(seed) {}
    void Act(std::uint64_t frame, std::vector<platform::InputEvent>& events) override;

private:
    platform::Vector2 AnyPoint();

    platform::RandomGenerator random;
    std::uint64_t releaseFrame = 0;
    bool pressed = false;
};

} // namespace gatecrash
