/*
 * Owns the shared GPU resources and feeds the two buffers that passes fill: instance matrices for
 * lit meshes, and quads for text. Text glyphs become quads on the font texture and are drawn only
 * when the batch flushes.
 */
#include "platform/render/RenderDevice.h"

#include "platform/render/RenderMath.h"
#include "platform/render/ShaderSources.h"

namespace gatecrash::platform {

// Members are initialised in the order the class declares them, and this relies on it: the font is
// in place before its pixels become a texture, and the instance buffer exists before the mesh
// cache takes its name.
RenderDevice::RenderDevice(const GlFunctions& gl, const std::string& shaderVersionLine, FontAtlas atlas)
    : gl(gl), lit(gl, shaderVersionLine, ShaderSources::LIT_VERTEX, ShaderSources::LIT_FRAGMENT),
      quad(gl, shaderVersionLine, ShaderSources::QUAD_VERTEX, ShaderSources::QUAD_FRAGMENT), textures(gl),
      font(std::move(atlas)),
      fontTexture(textures.Create(font.Width(), font.Height(), 1, font.Pixels().data(), true)),
      instanceBuffer(CreateBuffer(gl)), meshes(gl, instanceBuffer), quads(gl, quad) {}

RenderDevice::~RenderDevice() {
    gl.deleteTextures(1, &fontTexture);
    gl.deleteBuffers(1, &instanceBuffer);
}

GLuint RenderDevice::CreateBuffer(const GlFunctions& gl) {
    GLuint buffer = 0;
    gl.genBuffers(1, &buffer);
    return buffer;
}

void RenderDevice::UploadInstances(std::span<const Matrix4x4> models) const {
    gl.bindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    // This replaces the buffer's contents but keeps its name, so the vertex arrays that recorded
    // it stay valid.
    gl.bufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(models.size_bytes()), models.data(),
                  GL_STREAM_DRAW);
}

void RenderDevice::AddText(const Matrix4x4& toSpace, std::span<const TextLayout::GlyphQuad> glyphs,
                           const Color& color, const Vector2& offset) {
    for (const TextLayout::GlyphQuad& glyph : glyphs) {
        const Vector2 min = glyph.min + offset;
        const Vector2 max = glyph.max + offset;
        quads.Add(fontTexture, true, RenderMath::Corners(toSpace, min.x, min.y, max.x, max.y), glyph.uvMin,
                  glyph.uvMax, color);
    }
}

} // namespace gatecrash::platform
