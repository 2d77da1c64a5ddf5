/*
 * Builds a GL program from a vertex and a fragment source and looks up its uniforms. The
 * constructor compiles both stages, links them and throws RenderError with the driver's log if a
 * step fails, so a constructed object holds a linked program.
 */
#include "platform/render/ShaderProgram.h"

#include "platform/render/RenderError.h"

#include <vector>

namespace gatecrash::platform {
namespace {

template <class GetLength, class GetLog>
std::string InfoLog(GLuint object, GetLength getLength, GetLog getLog) {
    GLint length = 0;
    getLength(object, GL_INFO_LOG_LENGTH, &length);
    // The reported length includes the terminating zero. With no log it is 0, and the single zero
    // byte kept here yields an empty string.
    std::vector<char> text(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    getLog(object, static_cast<GLsizei>(text.size()), nullptr, text.data());
    return text.data();
}

} // namespace

ShaderProgram::ShaderProgram(const GlFunctions& gl, const std::string& versionLine, const char* vertex,
                             const char* fragment)
    : gl(gl) {
    // The version line goes in front because GLSL allows only comments and white space before
    // #version.
    const GLuint vertexShader = Compile(GL_VERTEX_SHADER, versionLine + vertex);
    GLuint fragmentShader = 0;
    try {
        fragmentShader = Compile(GL_FRAGMENT_SHADER, versionLine + fragment);
    } catch (...) {
        // The vertex shader is a bare GL name that nothing else would release if the second
        // compile throws.
        gl.deleteShader(vertexShader);
        throw;
    }
    program = gl.createProgram();
    gl.attachShader(program, vertexShader);
    gl.attachShader(program, fragmentShader);
    gl.linkProgram(program);
    // Attached shaders are only marked for deletion here; GL frees them once the program is gone.
    gl.deleteShader(vertexShader);
    gl.deleteShader(fragmentShader);
    GLint linked = GL_FALSE;
    gl.getProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        const std::string log = InfoLog(program, gl.getProgramiv, gl.getProgramInfoLog);
        // The destructor does not run when a constructor throws, so the program is deleted by
        // hand, after its log has been read.
        gl.deleteProgram(program);
        throw RenderError("shader link failed: " + log);
    }
}

ShaderProgram::~ShaderProgram() {
    gl.deleteProgram(program);
}

GLuint ShaderProgram::Compile(GLenum stage, const std::string& source) const {
    const GLuint shader = gl.createShader(stage);
    const char* text = source.c_str();
    gl.shaderSource(shader, 1, &text, nullptr);
    gl.compileShader(shader);
    GLint compiled = GL_FALSE;
    gl.getShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled == GL_TRUE) return shader;
    const std::string log = InfoLog(shader, gl.getShaderiv, gl.getShaderInfoLog);
    gl.deleteShader(shader);
    throw RenderError(std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                      " shader compile failed: " + log);
}

GLint ShaderProgram::Uniform(const char* name) {
    // Each name is asked of the driver once. A name the program lacks is remembered as -1, a
    // location that GL's uniform calls silently ignore.
    auto [it, added] = uniforms.try_emplace(name, -1);
    if (added) it->second = gl.getUniformLocation(program, name);
    return it->second;
}

} // namespace gatecrash::platform
