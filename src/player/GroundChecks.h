#pragma once

#include "platform/physics/BoxCastQuery.h"

#include <vector>

namespace gatecrash {
namespace platform {
class Engine;
class Transform;
} // namespace platform
class SimplePlayer;

// Every runner checks the ground under it in each physics step. This makes all those checks at the start of
// the step, side by side on the worker threads, so that each runner's own check finds its answer ready. A
// runner that moved before its turn, or whose ground changed meanwhile, casts again: runners decide exactly
// what they would without it.
class GroundChecks {
public:
    explicit GroundChecks(platform::Engine& engine);

    // Adds the checks to the engine's physics step once; later calls find them there.
    static void Install(platform::Engine& engine);

private:
    void Prefetch();
    void GatherPlayers();
    void BuildQueries();

    platform::Engine& engine;
    std::vector<const SimplePlayer*> players;
    std::vector<const platform::Transform*> transforms;
    std::vector<platform::BoxCastQuery> queries;
};

} // namespace gatecrash
