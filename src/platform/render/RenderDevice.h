#pragma once

#include "platform/render/FontAtlas.h"
#include "platform/render/GlFunctions.h"
#include "platform/render/GpuMeshCache.h"
#include "platform/render/QuadBatch.h"
#include "platform/render/ShaderProgram.h"
#include "platform/render/TextLayout.h"
#include "platform/render/TextureCache.h"

#include <span>

namespace gatecrash::platform {

// The GPU-side resources the passes share: both shaders, the texture and mesh caches, the font and its
// atlas texture, the instance buffer and the quad batch.
class RenderDevice {
public:
    // Throws RenderError when a shader does not build.
    RenderDevice(const GlFunctions& gl, const std::string& shaderVersionLine, FontAtlas font);
    ~RenderDevice();
    RenderDevice(const RenderDevice&) = delete;
    RenderDevice& operator=(const RenderDevice&) = delete;

    const GlFunctions& gl;
    ShaderProgram lit;
    ShaderProgram quad;
    TextureCache textures;
    const FontAtlas font;
    const GLuint fontTexture;
    const GLuint instanceBuffer;
    GpuMeshCache meshes;
    QuadBatch quads;

    // Fills the instance buffer for the next instanced draw.
    void UploadInstances(std::span<const Matrix4x4> models) const;
    // Queues laid-out text, moved by `offset` in layout space, carried into the batch's space by `toSpace`.
    void AddText(const Matrix4x4& toSpace, std::span<const TextLayout::GlyphQuad> glyphs, const Color& color,
                 const Vector2& offset = Vector2::Zero());

private:
    static GLuint CreateBuffer(const GlFunctions& gl);
};

} // namespace gatecrash::platform
