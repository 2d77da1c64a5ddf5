#pragma once

#include "platform/core/Scene.h"

namespace gatecrash::platform {

// Holds the scene's creation hooks back while objects are being built; they run in creation order when the
// outermost batch ends.
class CreationBatch {
public:
    explicit CreationBatch(Scene& scene) : scene(scene) { scene.BeginCreationBatch(); }
    // A creation hook that throws passes its error on to whoever created the objects.
    ~CreationBatch() noexcept(false) { scene.EndCreationBatch(); }
    CreationBatch(const CreationBatch&) = delete;
    CreationBatch& operator=(const CreationBatch&) = delete;

private:
    Scene& scene;
};

} // namespace gatecrash::platform
