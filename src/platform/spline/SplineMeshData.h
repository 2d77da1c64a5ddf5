#pragma once

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

#include <cstdint>
#include <vector>

namespace gatecrash::platform {

// CPU mesh arrays for the renderer, in the mesh object's local space. Triangles are wound clockwise seen from
// the side their normals face.
struct SplineMeshData {
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uvs;
    std::vector<Color> colors;
    std::vector<std::uint32_t> indices;
    // Changes each time the arrays are regenerated, and no two regenerations (of any mesh) share one, so a
    // renderer can keep its upload until it moves.
    std::uint64_t revision = 0;

    void Clear() {
        vertices.clear();
        normals.clear();
        uvs.clear();
        colors.clear();
        indices.clear();
    }
};

} // namespace gatecrash::platform
