#pragma once

#include "platform/render/GlFunctions.h"

#include <string>
#include <unordered_map>

namespace gatecrash::platform {

// A linked vertex + fragment program. Throws RenderError with the driver's log when either stage or the link
// fails.
class ShaderProgram {
public:
    ShaderProgram(const GlFunctions& gl, const std::string& versionLine, const char* vertex,
                  const char* fragment);
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    void Use() const { gl.useProgram(program); }
    // -1 for a uniform the program does not use (GL ignores writes to it).
    GLint Uniform(const char* name);

private:
    GLuint Compile(GLenum stage, const std::string& source) const;

    const GlFunctions& gl;
    GLuint program = 0;
    std::unordered_map<std::string, GLint> uniforms;
};

} // namespace gatecrash::platform
