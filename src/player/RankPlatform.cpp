#include "player/RankPlatform.h"

#include "platform/core/Core.h"
#include "player/RankPlate.h"

namespace gatecrash {

namespace {
const auto registration = platform::ComponentRegistration<RankPlatform>("RankPlatform");
} // namespace

void RankPlatform::OnStart() {
    int i = 0;
    for (platform::Transform* child : GetTransform().Children()) {
        // A child that is not a plate keeps its slot, so the plates after it keep their rates.
        if (auto* rankPlate = child->GetSceneObject().GetComponent<RankPlate>())
            rankPlate->SetValue(FIRST_RATE + RATE_STEP * static_cast<float>(i));
        else
            platform::Log::Warning("RankPlatform child '" + child->GetSceneObject().GetName() +
                                   "' has no RankPlate.");
        ++i;
    }
}

} // namespace gatecrash
