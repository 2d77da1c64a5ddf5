/*
 * Gives the plates below it their rates by child slot and answers how far the run got. OnStart
 * writes the labels, and the queries read the flags that the plates set on contact, so nothing is
 * cached here.
 */
#include "player/RankPlatform.h"

#include "platform/core/Core.h"
#include "player/RankPlate.h"

#include <algorithm>

namespace gatecrash {

namespace {
const auto registration = platform::ComponentRegistration<RankPlatform>("RankPlatform");
} // namespace

int RankPlatform::ReachedIndex() const {
    int reached = -1;
    const auto& children = GetTransform().Children();
    // Scans to the end without stopping, so the highest slot wins even when plates were skipped:
    // with slots 0, 1 and 3 reached the result is 3, a rate of 1.6.
    for (int i = 0; i < static_cast<int>(children.size()); ++i)
        if (auto* plate = children[static_cast<std::size_t>(i)]->GetSceneObject().GetComponent<RankPlate>();
            plate && plate->reached)
            reached = i;
    return reached;
}

float RankPlatform::ReachedRate() const {
    return RateAt(std::max(0, ReachedIndex()));
}

int RankPlatform::PlateCount() const {
    int count = 0;
    for (const platform::Transform* child : GetTransform().Children())
        if (child->GetSceneObject().GetComponent<RankPlate>()) ++count;
    return count;
}

void RankPlatform::OnStart() {
    int i = 0;
    for (platform::Transform* child : GetTransform().Children()) {
        // A child that is not a plate keeps its slot, so the plates after it keep their rates.
        if (auto* rankPlate = child->GetSceneObject().GetComponent<RankPlate>())
            rankPlate->SetValue(RateAt(i));
        else
            platform::Log::Warning("RankPlatform child '" + child->GetSceneObject().GetName() +
                                   "' has no RankPlate.");
        ++i;
    }
}

} // namespace gatecrash
