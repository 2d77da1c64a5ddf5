/*
 * Builds the list of bodies that a kind of cast may stop at, by testing each body's colliders
 * against the filter when the kept list has to be worked out again.
 */
#include "platform/physics/AcceptedBodies.h"

#include "platform/physics/BodyProxy.h"
#include "platform/physics/PhysicsQueries.h"

namespace gatecrash::platform {

const std::vector<BodyProxy*>& AcceptedBodies::Of(CastKind kind, const CastFilter& accepts,
                                                  std::span<const std::unique_ptr<BodyProxy>> bodies,
                                                  std::uint64_t revision, std::uint64_t bodyChanges) {
    return kept.Get(kind, revision, bodyChanges, [&](std::vector<BodyProxy*>& accepted) {
        // The list is refilled in place, so old entries must go first.
        accepted.clear();
        for (const auto& body : bodies)
            if (AcceptedColliders(body->Body(), accepts) != 0) accepted.push_back(body.get());
    });
}

} // namespace gatecrash::platform
