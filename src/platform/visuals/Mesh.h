#pragma once

#include "platform/math/Bounds.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/visuals/PrimitiveType.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace gatecrash::platform {

// CPU-side triangle mesh in object space. Front faces are wound clockwise as seen from outside (left-handed
// space), so Cross(b - a, c - a) of a triangle points out of the surface. Normals, when set, and UVs match
// the vertices one to one.
class Mesh {
public:
    std::string name;

    // The built-in mesh of a kind, generated on first use and shared by every renderer.
    static const std::shared_ptr<const Mesh>& Primitive(PrimitiveType type);
    // The built-in mesh with a third of the segments about Y for the round kinds (the same box), for objects
    // too small on screen to show the difference; the flat kinds answer their own mesh.
    static const std::shared_ptr<const Mesh>& CoarsePrimitive(PrimitiveType type);

    const std::vector<Vector3>& Vertices() const { return vertices; }
    const std::vector<Vector3>& Normals() const { return normals; }
    const std::vector<Vector2>& UV() const { return uv; }
    const std::vector<std::uint32_t>& Triangles() const { return triangles; }
    const Bounds& GetBounds() const { return bounds; }

    // Replaces the vertices, clearing triangles that no longer fit, and recomputes the bounds.
    void SetVertices(std::vector<Vector3> positions);
    // Throw std::invalid_argument when the count differs from the vertex count.
    void SetNormals(std::vector<Vector3> values);
    void SetUV(std::vector<Vector2> values);
    // Throws std::invalid_argument unless the count is a multiple of 3 and every index names a vertex.
    void SetTriangles(std::vector<std::uint32_t> indices);

private:
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uv;
    std::vector<std::uint32_t> triangles;
    Bounds bounds;
};

} // namespace gatecrash::platform
