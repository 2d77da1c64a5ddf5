/*
 * Turns a strategy name into a new player object. Every player gets the screen, but only the
 * random one uses the seed.
 */
#include "app/BotStrategy.h"

#include "app/LevelPlanner.h"
#include "app/NaivePlayers.h"

namespace gatecrash {

const std::vector<std::string_view>& BotStrategy::Names() {
    static const std::vector<std::string_view> names{"planner", "still", "left", "right", "random"};
    return names;
}

// A name added here must also be added to Names, which BotRun prints as the valid choices when
// this returns null.
std::unique_ptr<BotStrategy> BotStrategy::Create(std::string_view name, Screen screen, std::int32_t seed) {
    if (name == "planner") return std::make_unique<LevelPlanner>(screen);
    if (name == "still") return std::make_unique<StillPlayer>(screen);
    if (name == "left") return std::make_unique<HoldingPlayer>(screen, -1.0f);
    if (name == "right") return std::make_unique<HoldingPlayer>(screen, 1.0f);
    if (name == "random") return std::make_unique<RandomPlayer>(screen, seed);
    return nullptr;
}

} // namespace gatecrash
