/*
 * Collects the active runners in each physics step's prepare phase, builds their ground queries on
 * the workers and passes the whole batch to Physics. The three vectors are kept between steps to
 * reuse their memory, but their contents are valid for one step only.
 */
#include "player/GroundChecks.h"

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/TransformPoses.h"
#include "platform/core/Workers.h"
#include "platform/physics/Physics.h"
#include "player/SimplePlayer.h"

namespace gatecrash {

GroundChecks::GroundChecks(platform::Engine& engine) : engine(engine) {}

void GroundChecks::Install(platform::Engine& engine) {
    // A second hook would repeat the whole batch in every step.
    if (engine.TryService<GroundChecks>()) return;
    GroundChecks& checks = engine.AddService(std::make_unique<GroundChecks>(engine));
    // The hook holds a reference to the service, so the service must outlive it.
    engine.AddHook(platform::FramePhase::PhysicsPrepare, [&checks] { checks.Prefetch(); });
}

void GroundChecks::Prefetch() {
    GatherPlayers();
    BuildQueries();
    platform::Physics::PrefetchBoxCasts(queries);
}

void GroundChecks::GatherPlayers() {
    players.clear();
    transforms.clear();
    engine.GetScene().ForEachObjectOfType<SimplePlayer>([this](const SimplePlayer* player) {
        if (!player->IsActiveAndEnabled()) return;
        players.push_back(player);
        transforms.push_back(&player->GetTransform());
    });
}

void GroundChecks::BuildQueries() {
    // With the poses kept, building a query only reads: exactly the query the runner's own check builds later.
    platform::TransformPoses::Keep(transforms);
    // Sized before the tasks start, because growing the vector inside them would move elements
    // others are writing. Each task fills only its own half-open range, so no lock is needed.
    queries.resize(players.size());
    constexpr int QUERIES_PER_TASK = 64;
    platform::Workers::ForEachRange(static_cast<int>(players.size()), QUERIES_PER_TASK,
                                    [this](int begin, int end) {
                                        for (int i = begin; i < end; ++i)
                                            queries[i] = players[i]->GroundQuery();
                                    });
}

} // namespace gatecrash
