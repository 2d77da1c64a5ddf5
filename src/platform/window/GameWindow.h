#pragma once

#include "platform/math/Vector2.h"

#include <cstdint>
#include <string>

struct SDL_Window;

namespace gatecrash::platform {

// An SDL2 window with an OpenGL 3.3 core context (OpenGL ES 3.0 where that is all there is), resizable and
// high-DPI aware. Offscreen windows use SDL's offscreen driver, so they need no display server.
class GameWindow {
public:
    struct Options {
        std::string title = "Gatecrash";
        int width = 1280;
        int height = 720;
        bool offscreen = false;
        bool vsync = true;
    };

    // Throws RenderError with SDL's reason when video or a GL context cannot be had.
    explicit GameWindow(const Options& options);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // The context's GL entry points, for GlFunctions::Load.
    static void* GetProcAddress(const char* name);
    // The GLSL version line the context takes.
    const char* ShaderVersionLine() const;

    struct Size {
        int width;
        int height;
    };
    // Framebuffer pixels (more than the window's size on high-DPI screens); at least 1 x 1.
    Size DrawableSize() const;
    // Framebuffer pixels per window coordinate.
    Vector2 PixelScale() const;
    void Swap();
    std::uint32_t Id() const;

private:
    static bool FellBackToInvisibleDriver();
    bool TryCreate(const Options& options, bool es);
    void DestroyWindow();

    SDL_Window* window = nullptr;
    void* context = nullptr;
    bool gles = false;
};

} // namespace gatecrash::platform
