#pragma once

#include "platform/physics/PerCastKind.h"
#include "platform/physics/PhysicsQueries.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace gatecrash::platform {

class BodyProxy;

// For each kind of cast, the bodies it may stop at (some collider of theirs passes its filter), worked out
// once and kept while nothing a filter reads changes and no body joins or leaves the world. Refreshing boxes
// for a cast then touches those bodies only.
class AcceptedBodies {
public:
    // `revision` counts every change a filter may see; `bodyChanges` every body added or removed.
    const std::vector<BodyProxy*>& Of(CastKind kind, const CastFilter& accepts,
                                      std::span<const std::unique_ptr<BodyProxy>> bodies,
                                      std::uint64_t revision, std::uint64_t bodyChanges);

private:
    PerCastKind<std::vector<BodyProxy*>> kept;
};

} // namespace gatecrash::platform
