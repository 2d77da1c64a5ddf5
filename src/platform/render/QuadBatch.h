#pragma once

#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/render/GlFunctions.h"
#include "platform/render/RenderVertex.h"
#include "platform/render/VertexArray.h"

#include <array>
#include <vector>

namespace gatecrash::platform {

class ShaderProgram;

// Collects unlit textured quads and draws them in as few calls as the texture changes allow.
class QuadBatch {
public:
    QuadBatch(const GlFunctions& gl, ShaderProgram& shader);
    QuadBatch(const QuadBatch&) = delete;
    QuadBatch& operator=(const QuadBatch&) = delete;

    void Begin(const Matrix4x4& viewProjection);
    // Corners bottom left, top left, top right, bottom right; the uv box runs from the bottom left corner to
    // the top right one. alphaOnly: the texture holds coverage in red (font atlases).
    void Add(GLuint texture, bool alphaOnly, const std::array<Vector3, 4>& corners, const Vector2& uvMin,
             const Vector2& uvMax, const Color& color);
    void Flush();
    int DrawCalls() const { return drawCalls; }

private:
    const GlFunctions& gl;
    ShaderProgram& shader;
    VertexArray vertexArray;
    std::vector<QuadVertex> vertices;
    GLuint texture = 0;
    bool alphaOnly = false;
    int drawCalls = 0;
};

} // namespace gatecrash::platform
