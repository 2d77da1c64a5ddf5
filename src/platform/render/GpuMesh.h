#pragma once

#include "platform/render/GlFunctions.h"
#include "platform/render/RenderVertex.h"
#include "platform/render/VertexArray.h"

#include <cstdint>
#include <span>

namespace gatecrash::platform {

class Mesh;

// Vertex and index buffers of one mesh on the GPU, with its model matrices read per instance from the
// renderer's instance buffer.
class GpuMesh {
public:
    GpuMesh(const GlFunctions& gl, GLuint instanceBuffer);
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    void Upload(std::span<const LitVertex> vertices, std::span<const std::uint32_t> indices);
    // Vertices of a CPU mesh; a mesh without normals gets them from its triangles.
    void Upload(const Mesh& mesh);
    bool Empty() const { return indexCount == 0; }
    int Triangles() const { return indexCount / 3; }
    // Draws `instances` copies, their matrices already in the instance buffer.
    void Draw(int instances) const;

private:
    const GlFunctions& gl;
    VertexArray vertices;
    GLuint indexBuffer = 0;
    GLsizei indexCount = 0;
};

} // namespace gatecrash::platform
