#pragma once

#include "support/EngineFixture.h"
#include "support/TempFolder.h"

#include <string>
#include <vector>

namespace gatecrash::testing {

// An engine with scene loading and asset bundles over a temporary content folder whose build list holds the
// given scenes (name and JSON text each). Scene objects named in the data can be found with Scene().Find.
class SceneContentFixture : public EngineFixture {
protected:
    struct SceneFile {
        std::string name;
        std::string json;
    };
    // A scene holding one empty object named after the scene.
    static SceneFile Marker(const std::string& name);

    // Writes the content and installs the modules; call once, before loading.
    void UseScenes(const std::vector<SceneFile>& scenes);
    int ActiveIndex();
    // Steps until the active scene is `index` (at most `frames` frames); false if it never becomes active.
    bool StepUntilActive(int index, int frames = 30);

    TempFolder content{"gatecrash-content"};
};

} // namespace gatecrash::testing
