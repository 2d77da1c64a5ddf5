#pragma once

#include "platform/visuals/Mesh.h"

namespace gatecrash::platform {

// Generates the geometry of the built-in meshes (see PrimitiveType for their sizes).
class PrimitiveMeshes {
public:
    // Segments about the Y axis of the built-in round meshes.
    static constexpr int SEGMENTS = 24;
    // `segments` shapes the round kinds only (sphere, capsule, cylinder).
    static Mesh Build(PrimitiveType type, int segments = SEGMENTS);
};

} // namespace gatecrash::platform
