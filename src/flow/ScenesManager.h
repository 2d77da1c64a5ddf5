#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace gatecrash {

// Lives in the start-up scene and survives scene loads: initializes the asset bundle loader, then loads the
// scene after the start-up scene in the build order (the game scene). A second copy destroys its own object.
class ScenesManager : public platform::Component {
public:
    static ScenesManager* inst() { return instance.Get(); }

    void OnCreate() override;

private:
    platform::Routine Initialize();
    platform::Routine LoadMainScene();
    static int NextSceneIndex();

    static platform::Ref<ScenesManager> instance;
};

} // namespace gatecrash
