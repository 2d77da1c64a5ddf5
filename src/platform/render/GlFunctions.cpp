/*
 * Looks up the listed GL entry points by name and describes the context behind them.
 */
#include "platform/render/GlFunctions.h"

#include "platform/render/RenderError.h"

namespace gatecrash::platform {

GlFunctions GlFunctions::Load(Loader loader) {
    GlFunctions gl;
// Becomes one assignment and one check per list entry, with #name as the lookup string. The first
// null throws, so a table that is returned has no empty pointer.
#define GATECRASH_GL_LOAD(type, field, name)                                                                 \
    gl.field = reinterpret_cast<type>(loader(#name));                                                        \
    if (!gl.field) throw RenderError("the GL context has no " #name);
    GATECRASH_GL_FUNCTIONS(GATECRASH_GL_LOAD)
#undef GATECRASH_GL_LOAD
    return gl;
}

std::string GlFunctions::Describe() const {
    const auto text = [this](GLenum what) {
        const GLubyte* value = getString(what);
        // glGetString answers null on an error, and a std::string must not be built from null.
        return value ? std::string(reinterpret_cast<const char*>(value)) : std::string("?");
    };
    return text(GL_VERSION) + " | " + text(GL_RENDERER);
}

} // namespace gatecrash::platform
