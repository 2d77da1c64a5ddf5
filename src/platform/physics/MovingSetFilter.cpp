/*
 * Answers whether a cast's filter accepts any object in the broadphase's moving tree, by walking
 * the tree's object lists and keeping the result per cast kind.
 */
#include "platform/physics/MovingSetFilter.h"

#include "platform/physics/PhysicsQueries.h"
#include "platform/physics/TrackedBroadphase.h"

namespace gatecrash::platform {
namespace {
// Stops at the first object with an accepted collider; empty lists give false.
bool AnyPasses(const TrackedBroadphase& broadphase, const CastFilter& accepts) {
    // The moving tree's objects are those of the stages before the fixed one.
    for (int stage = 0; stage < btDbvtBroadphase::STAGECOUNT; ++stage)
        for (const btDbvtProxy* proxy = broadphase.m_stageRoots[stage]; proxy; proxy = proxy->links[1])
            if (AcceptedColliders(*static_cast<const btCollisionObject*>(proxy->m_clientObject), accepts) !=
                0)
                return true;
    return false;
}
} // namespace

bool MovingSetFilter::Passes(CastKind kind, const CastFilter& accepts, const TrackedBroadphase& broadphase,
                             std::uint64_t revision) {
    // Both counters must be passed, since either a filter change or a joining object can turn a
    // kept false into true.
    return kept.Get(kind, revision, broadphase.MovingJoins(),
                    [&](bool& passes) { passes = AnyPasses(broadphase, accepts); });
}

} // namespace gatecrash::platform
