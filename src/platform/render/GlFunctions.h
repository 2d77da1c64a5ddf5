/*
 * Keeps the GL entry points in a struct of function pointers generated from a single macro list.
 * Each entry in the list gives a pointer type, a field name and the GL function's name, and the
 * macro passed as X decides what the entry turns into. The struct expands the list to declare its
 * fields, and Load expands it again to fill them, so the two cannot drift apart. Rendering code
 * gets a filled table from Load and calls GL through its fields. The GL header supplies the
 * pointer types and constants.
 */
#pragma once

#include <GL/glcorearb.h>

#include <string>

namespace gatecrash::platform {

// The GL entry points the renderer uses: the part of OpenGL 3.3 core that OpenGL ES 3.0 also has, so a phone
// build can load the same list. Loaded through the context's own loader (SDL_GL_GetProcAddress), which keeps
// the game free of a link-time GL dependency.
#define GATECRASH_GL_FUNCTIONS(X)                                                                            \
    X(PFNGLGETSTRINGPROC, getString, glGetString)                                                            \
    X(PFNGLVIEWPORTPROC, viewport, glViewport)                                                               \
    X(PFNGLCLEARCOLORPROC, clearColor, glClearColor)                                                         \
    X(PFNGLCLEARPROC, clear, glClear)                                                                        \
    X(PFNGLENABLEPROC, enable, glEnable)                                                                     \
    X(PFNGLDISABLEPROC, disable, glDisable)                                                                  \
    X(PFNGLBLENDFUNCSEPARATEPROC, blendFuncSeparate, glBlendFuncSeparate)                                    \
    X(PFNGLDEPTHMASKPROC, depthMask, glDepthMask)                                                            \
    X(PFNGLDEPTHFUNCPROC, depthFunc, glDepthFunc)                                                            \
    X(PFNGLCULLFACEPROC, cullFace, glCullFace)                                                               \
    X(PFNGLFRONTFACEPROC, frontFace, glFrontFace)                                                            \
    X(PFNGLREADPIXELSPROC, readPixels, glReadPixels)                                                         \
    X(PFNGLPIXELSTOREIPROC, pixelStorei, glPixelStorei)                                                      \
    X(PFNGLFINISHPROC, finish, glFinish)                                                                     \
    X(PFNGLCREATESHADERPROC, createShader, glCreateShader)                                                   \
    X(PFNGLSHADERSOURCEPROC, shaderSource, glShaderSource)                                                   \
    X(PFNGLCOMPILESHADERPROC, compileShader, glCompileShader)                                                \
    X(PFNGLGETSHADERIVPROC, getShaderiv, glGetShaderiv)                                                      \
    X(PFNGLGETSHADERINFOLOGPROC, getShaderInfoLog, glGetShaderInfoLog)                                       \
    X(PFNGLDELETESHADERPROC, deleteShader, glDeleteShader)                                                   \
    X(PFNGLCREATEPROGRAMPROC, createProgram, glCreateProgram)                                                \
    X(PFNGLATTACHSHADERPROC, attachShader, glAttachShader)                                                   \
    X(PFNGLLINKPROGRAMPROC, linkProgram, glLinkProgram)                                                      \
    X(PFNGLGETPROGRAMIVPROC, getProgramiv, glGetProgramiv)                                                   \
    X(PFNGLGETPROGRAMINFOLOGPROC, getProgramInfoLog, glGetProgramInfoLog)                                    \
    X(PFNGLDELETEPROGRAMPROC, deleteProgram, glDeleteProgram)                                                \
    X(PFNGLUSEPROGRAMPROC, useProgram, glUseProgram)                                                         \
    X(PFNGLGETUNIFORMLOCATIONPROC, getUniformLocation, glGetUniformLocation)                                 \
    X(PFNGLUNIFORM1IPROC, uniform1i, glUniform1i)                                                            \
    X(PFNGLUNIFORM1FPROC, uniform1f, glUniform1f)                                                            \
    X(PFNGLUNIFORM4FPROC, uniform4f, glUniform4f)                                                            \
    X(PFNGLUNIFORM3FVPROC, uniform3fv, glUniform3fv)                                                         \
    X(PFNGLUNIFORM4FVPROC, uniform4fv, glUniform4fv)                                                         \
    X(PFNGLUNIFORMMATRIX4FVPROC, uniformMatrix4fv, glUniformMatrix4fv)                                       \
    X(PFNGLGENVERTEXARRAYSPROC, genVertexArrays, glGenVertexArrays)                                          \
    X(PFNGLBINDVERTEXARRAYPROC, bindVertexArray, glBindVertexArray)                                          \
    X(PFNGLDELETEVERTEXARRAYSPROC, deleteVertexArrays, glDeleteVertexArrays)                                 \
    X(PFNGLGENBUFFERSPROC, genBuffers, glGenBuffers)                                                         \
    X(PFNGLBINDBUFFERPROC, bindBuffer, glBindBuffer)                                                         \
    X(PFNGLBUFFERDATAPROC, bufferData, glBufferData)                                                         \
    X(PFNGLDELETEBUFFERSPROC, deleteBuffers, glDeleteBuffers)                                                \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, enableVertexAttribArray, glEnableVertexAttribArray)                  \
    X(PFNGLVERTEXATTRIBPOINTERPROC, vertexAttribPointer, glVertexAttribPointer)                              \
    X(PFNGLVERTEXATTRIBDIVISORPROC, vertexAttribDivisor, glVertexAttribDivisor)                              \
    X(PFNGLDRAWARRAYSPROC, drawArrays, glDrawArrays)                                                         \
    X(PFNGLDRAWELEMENTSINSTANCEDPROC, drawElementsInstanced, glDrawElementsInstanced)                        \
    X(PFNGLGENTEXTURESPROC, genTextures, glGenTextures)                                                      \
    X(PFNGLBINDTEXTUREPROC, bindTexture, glBindTexture)                                                      \
    X(PFNGLACTIVETEXTUREPROC, activeTexture, glActiveTexture)                                                \
    X(PFNGLTEXIMAGE2DPROC, texImage2D, glTexImage2D)                                                         \
    X(PFNGLTEXPARAMETERIPROC, texParameteri, glTexParameteri)                                                \
    X(PFNGLGENERATEMIPMAPPROC, generateMipmap, glGenerateMipmap)                                             \
    X(PFNGLDELETETEXTURESPROC, deleteTextures, glDeleteTextures)

// A plain set of addresses: copying it copies the pointers, and destroying it releases nothing in
// GL. A default-constructed table has only null fields, so calls must go through one that Load
// returned. Load needs an existing GL context, because the loader asks that context's driver for
// the functions. On some platforms the addresses may differ between contexts, so a table should be
// used with the context it was loaded for. A further GL function takes one more entry in the list,
// and both the field and its lookup follow from that.
struct GlFunctions {
    using Loader = void* (*)(const char* name);

// Takes the same three parameters as the macro Load uses, because the list passes three to
// whichever macro it is given; name goes unused here. The entry for glClear, for example, becomes
// "PFNGLCLEARPROC clear = nullptr;". The semicolon belongs to the macro, as the list puts no
// separator between its entries.
#define GATECRASH_GL_FIELD(type, field, name) type field = nullptr;
    // The list is only text until this point, so the field macro has to be defined before it and
    // can be dropped right after, which keeps the helper name out of the files that include this
    // header. The list macro itself stays defined, since Load needs it. Fields are declared in
    // list order; moving an entry changes the struct's layout and which absent function Load
    // reports first, but not how callers name the field.
    GATECRASH_GL_FUNCTIONS(GATECRASH_GL_FIELD)
#undef GATECRASH_GL_FIELD

    // Throws RenderError naming the first entry point the context does not offer.
    static GlFunctions Load(Loader loader);
    // "<version> | <renderer>", for log lines.
    std::string Describe() const;
};

} // namespace gatecrash::platform
