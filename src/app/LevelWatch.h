#pragma once

#include "platform/core/Event.h"
#include "platform/core/GameEvents.h"

#include <cstdint>
#include <map>
#include <string>

namespace gatecrash {

// What one level of a bot run came to, gathered from the game events while it is played: the outcome and
// its frame, the last thing that cost the level, the plate reached, the runners at the finish and how many
// times each kind of event happened.
class LevelWatch {
public:
    LevelWatch();
    ~LevelWatch();
    LevelWatch(const LevelWatch&) = delete;
    LevelWatch& operator=(const LevelWatch&) = delete;

    bool Finished() const { return finishFrame != 0; }
    bool Won() const { return won; }
    std::uint64_t FinishFrame() const { return finishFrame; }
    const std::string& Cause() const { return cause; }
    const std::string& Plate() const { return plate; }
    int Runners() const { return runners; }
    const std::map<std::string, int, std::less<>>& Counts() const { return counts; }

private:
    void OnEvent(const platform::GameEvent& event);

    platform::Event<const platform::GameEvent&>::Token token = 0;
    std::map<std::string, int, std::less<>> counts;
    std::uint64_t finishFrame = 0;
    bool won = false;
    std::string cause = "death";
    std::string killer;
    std::uint64_t killerFrame = 0;
    std::string plate = "-";
    int runners = -1;
};

} // namespace gatecrash
