#pragma once

#include "platform/visuals/Mesh.h"

namespace gatecrash::platform {

// Generates the geometry of the built-in meshes (see PrimitiveType for their sizes).
class PrimitiveMeshes {
public:
    static Mesh Build(PrimitiveType type);
};

} // namespace gatecrash::platform
