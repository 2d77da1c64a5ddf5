/*
 * Moves a mesh into GL buffers and draws it instanced. The constructor records the attribute
 * layout in one vertex array, so uploads and draws only bind that array. Both uploads end in the
 * span version, which sets the index count that Draw passes on.
 */
#include "platform/render/GpuMesh.h"

#include "platform/math/Matrix4x4.h"
#include "platform/visuals/Mesh.h"

#include <cstddef>
#include <vector>

namespace gatecrash::platform {
namespace {

// Sums each triangle's cross product into its three corners, then normalises. The product's length
// is twice the triangle's area, so larger triangles weigh more in a shared vertex's normal.
std::vector<Vector3> FaceNormals(const Mesh& mesh) {
    std::vector<Vector3> normals(mesh.Vertices().size());
    const auto& v = mesh.Vertices();
    const auto& t = mesh.Triangles();
    for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
        const Vector3 face = Vector3::Cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
        for (std::size_t k = 0; k < 3; ++k)
            normals[t[i + k]] += face;
    }
    for (Vector3& normal : normals)
        normal.Normalize();
    return normals;
}

} // namespace

GpuMesh::GpuMesh(const GlFunctions& gl, GLuint instanceBuffer) : gl(gl), vertices(gl) {
    gl.genBuffers(1, &indexBuffer);
    vertices.Bind();
    vertices.Attribute(POSITION, 3, sizeof(LitVertex), offsetof(LitVertex, position));
    vertices.Attribute(NORMAL, 3, sizeof(LitVertex), offsetof(LitVertex, normal));
    vertices.Attribute(UV, 2, sizeof(LitVertex), offsetof(LitVertex, uv));
    vertices.Attribute(COLOR, 4, sizeof(LitVertex), offsetof(LitVertex, color));
    // An attribute takes its data from the array buffer bound when it is set, so this comes after
    // the per-vertex attributes.
    gl.bindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    for (GLuint column = 0; column < 4; ++column) {
        // Column 2, for example, goes to location 6 and starts at byte 32. The divisor of 1
        // advances it per instance instead of per vertex.
        vertices.Attribute(MODEL + column, 4, sizeof(Matrix4x4), column * 4 * sizeof(float));
        gl.vertexAttribDivisor(MODEL + column, 1);
    }
    // The vertex array remembers this binding, so Upload and Draw reach the index buffer without
    // naming it.
    gl.bindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    gl.bindVertexArray(0);
}

GpuMesh::~GpuMesh() {
    gl.deleteBuffers(1, &indexBuffer);
}

void GpuMesh::Upload(std::span<const LitVertex> data, std::span<const std::uint32_t> indices) {
    vertices.Bind();
    gl.bufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size_bytes()), data.data(), GL_DYNAMIC_DRAW);
    gl.bufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size_bytes()), indices.data(),
                  GL_DYNAMIC_DRAW);
    gl.bindVertexArray(0);
    indexCount = static_cast<GLsizei>(indices.size());
}

void GpuMesh::Upload(const Mesh& mesh) {
    const auto& positions = mesh.Vertices();
    const std::vector<Vector3> normals =
        mesh.Normals().size() == positions.size() ? mesh.Normals() : FaceNormals(mesh);
    const bool hasUv = mesh.UV().size() == positions.size();
    std::vector<LitVertex> data(positions.size());
    for (std::size_t i = 0; i < positions.size(); ++i)
        data[i] = {positions[i], normals[i], hasUv ? mesh.UV()[i] : Vector2::Zero(), Color::White()};
    Upload(data, mesh.Triangles());
}

void GpuMesh::Draw(int instances) const {
    if (indexCount == 0 || instances <= 0) return;
    vertices.Bind();
    gl.drawElementsInstanced(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, nullptr, instances);
}

} // namespace gatecrash::platform
