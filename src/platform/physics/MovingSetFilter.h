#pragma once

#include "platform/physics/PerCastKind.h"
#include "platform/physics/PhysicsQueries.h"

#include <cstdint>

namespace gatecrash::platform {

class TrackedBroadphase;

// For each kind of cast, whether anything in the broadphase's tree of moving objects passes its filter. A
// cast of a kind that nothing there passes can leave that tree unwalked: every object in it would be turned
// away. Worked out once and kept while no filter sees a change and nothing joins the tree (objects leaving it
// cannot make the answer wrong).
class MovingSetFilter {
public:
    // `revision` counts every change a filter may see.
    bool Passes(CastKind kind, const CastFilter& accepts, const TrackedBroadphase& broadphase,
                std::uint64_t revision);

private:
    PerCastKind<bool> kept;
};

} // namespace gatecrash::platform
