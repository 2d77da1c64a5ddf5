/*
 * Gathers quads as triangles on the CPU and draws them when the texture or its kind changes, or on
 * Flush. Callers go through Begin, any number of Add calls and a last Flush; quads still queued at
 * the next Begin are dropped undrawn.
 */
#include "platform/render/QuadBatch.h"

#include "platform/render/ShaderProgram.h"

#include <cstddef>

namespace gatecrash::platform {

QuadBatch::QuadBatch(const GlFunctions& gl, ShaderProgram& shader) : gl(gl), shader(shader), vertexArray(gl) {
    vertexArray.Bind();
    vertexArray.Attribute(POSITION, 3, sizeof(QuadVertex), offsetof(QuadVertex, position));
    vertexArray.Attribute(UV, 2, sizeof(QuadVertex), offsetof(QuadVertex, uv));
    vertexArray.Attribute(COLOR, 4, sizeof(QuadVertex), offsetof(QuadVertex, color));
    gl.bindVertexArray(0);
}

void QuadBatch::Begin(const Matrix4x4& viewProjection) {
    vertices.clear();
    drawCalls = 0;
    shader.Use();
    gl.uniformMatrix4fv(shader.Uniform("uViewProjection"), 1, GL_FALSE, viewProjection.m);
    gl.uniform1i(shader.Uniform("uTexture"), 0);
}

void QuadBatch::Add(GLuint quadTexture, bool quadAlphaOnly, const std::array<Vector3, 4>& corners,
                    const Vector2& uvMin, const Vector2& uvMax, const Color& color) {
    // The queued quads need the old texture and mode, so they are drawn before both are
    // overwritten. Textures A, A, B give one draw of 12 vertices here and leave 6 for the next
    // flush.
    if (!vertices.empty() && (quadTexture != texture || quadAlphaOnly != alphaOnly)) Flush();
    texture = quadTexture;
    alphaOnly = quadAlphaOnly;
    const QuadVertex bl{corners[0], uvMin, color};
    const QuadVertex tl{corners[1], {uvMin.x, uvMax.y}, color};
    const QuadVertex tr{corners[2], uvMax, color};
    const QuadVertex br{corners[3], {uvMax.x, uvMin.y}, color};
    vertices.insert(vertices.end(), {bl, tl, tr, bl, tr, br});
}

void QuadBatch::Flush() {
    if (vertices.empty()) return;
    // Another program may have been made current since Begin, and the uniform below goes to the
    // current one.
    shader.Use();
    gl.uniform1f(shader.Uniform("uAlphaOnly"), alphaOnly ? 1.0f : 0.0f);
    gl.activeTexture(GL_TEXTURE0);
    gl.bindTexture(GL_TEXTURE_2D, texture);
    vertexArray.Bind();
    gl.bufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(QuadVertex)),
                  vertices.data(), GL_STREAM_DRAW);
    gl.drawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
    gl.bindVertexArray(0);
    vertices.clear();
    ++drawCalls;
}

} // namespace gatecrash::platform
