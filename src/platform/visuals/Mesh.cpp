/*
 * Keeps a mesh's arrays consistent with each other and holds the shared tables of built-in meshes.
 * Vertices must be set first, since normals, UVs and triangles are checked against the current
 * vertex count.
 */
#include "platform/visuals/Mesh.h"

#include "platform/visuals/PrimitiveMeshes.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>

namespace gatecrash::platform {
namespace {

// Relies on Quad being the last kind; one added after it would fall outside the tables.
constexpr std::size_t PRIMITIVE_COUNT = static_cast<std::size_t>(PrimitiveType::Quad) + 1;

template <class T>
void RequireVertexCount(const std::vector<T>& values, std::size_t vertexCount, const char* what) {
    if (values.size() != vertexCount)
        throw std::invalid_argument(std::string("Mesh ") + what + ": " + std::to_string(values.size()) +
                                    " values for " + std::to_string(vertexCount) + " vertices");
}

// A multiple of four, so that the coarse round meshes reach the same box as the fine ones.
constexpr int COARSE_SEGMENTS = PrimitiveMeshes::SEGMENTS / 3;

std::array<std::shared_ptr<const Mesh>, PRIMITIVE_COUNT> BuildPrimitives(int segments) {
    std::array<std::shared_ptr<const Mesh>, PRIMITIVE_COUNT> built;
    for (std::size_t i = 0; i < PRIMITIVE_COUNT; ++i)
        built[i] =
            std::make_shared<const Mesh>(PrimitiveMeshes::Build(static_cast<PrimitiveType>(i), segments));
    return built;
}

} // namespace

const std::shared_ptr<const Mesh>& Mesh::Primitive(PrimitiveType type) {
    // Built once for all kinds on the first call and kept until the program ends, so the returned
    // reference stays valid.
    static const auto meshes = BuildPrimitives(PrimitiveMeshes::SEGMENTS);
    return meshes.at(static_cast<std::size_t>(type));
}

const std::shared_ptr<const Mesh>& Mesh::CoarsePrimitive(PrimitiveType type) {
    static const auto meshes = BuildPrimitives(COARSE_SEGMENTS);
    const bool round =
        type == PrimitiveType::Sphere || type == PrimitiveType::Capsule || type == PrimitiveType::Cylinder;
    // Flat kinds go back to Primitive, so both calls answer the same mesh object for them.
    return round ? meshes.at(static_cast<std::size_t>(type)) : Primitive(type);
}

void Mesh::SetVertices(std::vector<Vector3> positions) {
    vertices = std::move(positions);
    // Only the counts are compared: replacing 24 vertices with 24 others keeps the old normals and
    // UVs, which the caller must then set again if the shape changed.
    if (normals.size() != vertices.size()) normals.clear();
    if (uv.size() != vertices.size()) uv.clear();
    // A single index out of range drops the whole list, not just its triangle.
    if (std::ranges::any_of(triangles, [this](std::uint32_t index) { return index >= vertices.size(); }))
        triangles.clear();
    // Starting from the first vertex keeps the origin out of the box unless the vertices reach
    // around it.
    bounds = vertices.empty() ? Bounds() : Bounds(vertices.front(), Vector3::Zero());
    for (const Vector3& v : vertices)
        bounds.Encapsulate(v);
}

void Mesh::SetNormals(std::vector<Vector3> values) {
    RequireVertexCount(values, vertices.size(), "normals");
    normals = std::move(values);
}

void Mesh::SetUV(std::vector<Vector2> values) {
    RequireVertexCount(values, vertices.size(), "UVs");
    uv = std::move(values);
}

// Both checks run before the move, so a throw leaves the old triangles in place. With 4 vertices,
// index 3 passes and 4 throws; an empty list is accepted.
void Mesh::SetTriangles(std::vector<std::uint32_t> indices) {
    if (indices.size() % 3 != 0)
        throw std::invalid_argument("Mesh triangles: " + std::to_string(indices.size()) +
                                    " indices is not a multiple of 3");
    for (std::uint32_t index : indices)
        if (index >= vertices.size())
            throw std::invalid_argument("Mesh triangles: index " + std::to_string(index) + " beyond " +
                                        std::to_string(vertices.size()) + " vertices");
    triangles = std::move(indices);
}

} // namespace gatecrash::platform
