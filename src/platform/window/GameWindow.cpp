/*
 * Opens an SDL window with a current OpenGL context and reports the sizes that drawing and input
 * need. The constructor's order matters: driver hint, video start, driver check, context creation,
 * swap interval. Once video has started, each failure shuts it down before throwing, because the
 * destructor does not run for an object whose constructor threw.
 */
#include "platform/window/GameWindow.h"

#include "platform/render/RenderError.h"
#include "platform/render/Renderer.h"

#include <SDL2/SDL.h>

namespace gatecrash::platform {

GameWindow::GameWindow(const Options& options) {
    // The offscreen driver is forced over any SDL_VIDEODRIVER setting: headless drawing must never open a
    // display.
    if (options.offscreen) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        throw RenderError(std::string("cannot start SDL video: ") + SDL_GetError());
    if (!options.offscreen && FellBackToInvisibleDriver()) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw RenderError(
            "no display to open a window on (set DISPLAY or WAYLAND_DISPLAY, or play with --headless)");
    }
    // Desktop GL is tried first and ES only if that fails.
    if (!TryCreate(options, false) && !TryCreate(options, true)) {
        // The message is copied before video shuts down, since later SDL calls may overwrite SDL's
        // error buffer.
        const std::string reason = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw RenderError("no OpenGL 3.3 or OpenGL ES 3.0 context available: " + reason);
    }
    // The swap interval applies to the current context, so this must follow a successful
    // TryCreate.
    SDL_GL_SetSwapInterval(options.vsync && !options.offscreen ? 1 : 0);
}

// Without a display SDL may settle on a driver that shows nothing; windowed play must then say so and stop
// instead of running unseen.
bool GameWindow::FellBackToInvisibleDriver() {
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* requested = SDL_getenv("SDL_VIDEODRIVER");
    // A non-empty SDL_VIDEODRIVER counts as a deliberate choice, so even an invisible driver is
    // accepted then.
    if (!driver || (requested && *requested)) return false;
    const std::string name = driver;
    return name == "offscreen" || name == "dummy" || name == "evdev";
}

GameWindow::~GameWindow() {
    DestroyWindow();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool GameWindow::TryCreate(const Options& options, bool es) {
    // Clears what an earlier attempt set. The attributes must be in place before the window is
    // created, because SDL picks its pixel format from them.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                         (options.offscreen ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
    window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              options.width, options.height, flags);
    if (!window) return false;
    context = SDL_GL_CreateContext(window);
    if (!context || SDL_GL_MakeCurrent(window, context) != 0) {
        // Removes the half-built window so that the next attempt starts from null handles.
        DestroyWindow();
        return false;
    }
    gles = es;
    return true;
}

// The context goes before the window it was made for. Nulling both handles makes a second call
// harmless.
void GameWindow::DestroyWindow() {
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    context = nullptr;
    window = nullptr;
}

void* GameWindow::GetProcAddress(const char* name) {
    return SDL_GL_GetProcAddress(name);
}

const char* GameWindow::ShaderVersionLine() const {
    return gles ? Renderer::ES_SHADER_VERSION : Renderer::DESKTOP_SHADER_VERSION;
}

GameWindow::Size GameWindow::DrawableSize() const {
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(window, &width, &height);
    return {width > 0 ? width : 1, height > 0 ? height : 1};
}

// A window 1280 wide with 2560 framebuffer pixels gives 2. A window without area gives 1 x 1,
// which avoids dividing by zero.
Vector2 GameWindow::PixelScale() const {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window, &width, &height);
    if (width <= 0 || height <= 0) return Vector2::One();
    const Size drawable = DrawableSize();
    return {static_cast<float>(drawable.width) / static_cast<float>(width),
            static_cast<float>(drawable.height) / static_cast<float>(height)};
}

void GameWindow::Swap() {
    SDL_GL_SwapWindow(window);
}

std::uint32_t GameWindow::Id() const {
    return SDL_GetWindowID(window);
}

} // namespace gatecrash::platform
