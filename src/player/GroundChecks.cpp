#include "player/GroundChecks.h"

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/physics/Physics.h"
#include "player/SimplePlayer.h"

namespace gatecrash {

GroundChecks::GroundChecks(platform::Engine& engine) : engine(engine) {}

void GroundChecks::Install(platform::Engine& engine) {
    if (engine.TryService<GroundChecks>()) return;
    GroundChecks& checks = engine.AddService(std::make_unique<GroundChecks>(engine));
    engine.AddHook(platform::FramePhase::PhysicsPrepare, [&checks] { checks.Prefetch(); });
}

void GroundChecks::Prefetch() {
    queries.clear();
    engine.GetScene().ForEachObjectOfType<SimplePlayer>([this](const SimplePlayer* player) {
        if (player->IsActiveAndEnabled()) queries.push_back(player->GroundQuery());
    });
    platform::Physics::PrefetchBoxCasts(queries);
}

} // namespace gatecrash
