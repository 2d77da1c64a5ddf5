/*
 * Owns one GL vertex array and its vertex buffer: the constructor creates both, Bind makes them
 * current, and Attribute then describes a float input read from the bound buffer.
 */
#include "platform/render/VertexArray.h"

namespace gatecrash::platform {

VertexArray::VertexArray(const GlFunctions& gl) : gl(gl) {
    gl.genVertexArrays(1, &array);
    gl.genBuffers(1, &buffer);
}

VertexArray::~VertexArray() {
    gl.deleteVertexArrays(1, &array);
    gl.deleteBuffers(1, &buffer);
}

void VertexArray::Bind() const {
    gl.bindVertexArray(array);
    // Binding a vertex array does not bring back its GL_ARRAY_BUFFER, and Attribute records
    // whichever buffer is bound.
    gl.bindBuffer(GL_ARRAY_BUFFER, buffer);
}

void VertexArray::Attribute(GLuint location, GLint size, std::size_t stride, std::size_t offset) const {
    gl.enableVertexAttribArray(location);
    gl.vertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride),
                           reinterpret_cast<const void*>(offset));
}

} // namespace gatecrash::platform
