#pragma once

#include "platform/render/GlFunctions.h"

#include <cstddef>

namespace gatecrash::platform {

// A vertex array object with its own vertex buffer; attributes are float vectors read from that buffer.
class VertexArray {
public:
    explicit VertexArray(const GlFunctions& gl);
    ~VertexArray();
    VertexArray(const VertexArray&) = delete;
    VertexArray& operator=(const VertexArray&) = delete;

    // Binds the array and its vertex buffer.
    void Bind() const;
    // With the array bound: `size` floats at `offset` bytes into each vertex of `stride` bytes.
    void Attribute(GLuint location, GLint size, std::size_t stride, std::size_t offset) const;

private:
    const GlFunctions& gl;
    GLuint array = 0;
    GLuint buffer = 0;
};

} // namespace gatecrash::platform
