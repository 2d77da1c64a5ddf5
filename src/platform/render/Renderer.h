#pragma once

#include "platform/render/GlFunctions.h"
#include "platform/render/RenderStats.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace gatecrash::platform {

class Engine;
class RenderDevice;
class UiPass;
class WorldPass;

// The engine's renderer: in the render phase (after OnAfterUpdate) it draws the main camera's view of the
// scene and the canvases over it into the current GL context, at the screen size the input module holds.
// Game code never calls GL; this reads the scene.
class Renderer {
public:
    struct Options {
        // Font files to try in order; empty: DefaultFonts().
        std::vector<std::filesystem::path> fonts;
        // "#version 330 core" or the GLSL ES line, with whatever must follow it.
        std::string shaderVersionLine = DESKTOP_SHADER_VERSION;
    };
    static constexpr const char* DESKTOP_SHADER_VERSION = "#version 330 core\n";
    static constexpr const char* ES_SHADER_VERSION = "#version 300 es\nprecision highp float;\n";

    // DejaVu Sans: in the content folder's fonts/, else where Debian's fonts-dejavu-core puts it.
    static std::vector<std::filesystem::path> DefaultFonts();

    // Builds the renderer on the current GL context and hooks it into the frame. Throws RenderError when the
    // context lacks an entry point, a shader does not build or no font is found; the engine is then left as
    // it was. Later calls answer the installed renderer.
    static Renderer& Install(Engine& engine, GlFunctions::Loader loader, Options options);

    Renderer(Engine& engine, GlFunctions gl, Options options);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Draws one frame now (the render hook calls this).
    void Render();
    // The drawn frame as RGBA bytes, rows from the bottom, at the screen size.
    std::vector<std::uint8_t> ReadPixels() const;
    // Writes the drawn frame as a PNG; false, with an error line, when it cannot.
    bool WritePng(const std::filesystem::path& file) const;
    // Waits until the GPU has drawn everything asked of it (for honest frame timings).
    void Finish() const { gl.finish(); }
    const RenderStats& LastFrame() const { return stats; }
    const GlFunctions& Gl() const { return gl; }

private:
    Engine& engine;
    const GlFunctions gl;
    std::unique_ptr<RenderDevice> device;
    std::unique_ptr<WorldPass> world;
    std::unique_ptr<UiPass> ui;
    RenderStats stats;
};

} // namespace gatecrash::platform
