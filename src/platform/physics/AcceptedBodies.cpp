#include "platform/physics/AcceptedBodies.h"

#include "platform/physics/BodyProxy.h"
#include "platform/physics/PhysicsQueries.h"

#include <algorithm>

namespace gatecrash::platform {

const std::vector<BodyProxy*>& AcceptedBodies::Of(Kind kind, const Filter& accepts,
                                                  std::span<const std::unique_ptr<BodyProxy>> bodies,
                                                  std::uint64_t revision, std::uint64_t bodyChanges) {
    auto entry = std::ranges::find(entries, kind, &Entry::kind);
    if (entry == entries.end()) entry = entries.insert(entries.end(), Entry{kind, 0, 0, {}});
    else if (entry->revision == revision && entry->bodyChanges == bodyChanges) return entry->bodies;
    entry->revision = revision;
    entry->bodyChanges = bodyChanges;
    entry->bodies.clear();
    for (const auto& body : bodies)
        if (AcceptedColliders(body->Body(), accepts) != 0) entry->bodies.push_back(body.get());
    return entry->bodies;
}

} // namespace gatecrash::platform
