/*
 * Sets the renderer up as an engine service and runs its frame. Install registers a hook that
 * calls Render, which clears the screen, lets the world pass and then the UI pass draw through the
 * shared RenderDevice, and finally lets the caches tidy up. ReadPixels and WritePng read back what
 * is in the framebuffer, so they belong after a Render.
 */
#include "platform/render/Renderer.h"

#include "platform/assets/ContentRoot.h"
#include "platform/camera/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/InputSystem.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/UiPass.h"
#include "platform/render/WorldPass.h"
#include "platform/visuals/Texture2D.h"

#include <chrono>
#include <fstream>

namespace gatecrash::platform {
namespace {

constexpr const char* FONT_FILE = "DejaVuSans.ttf";

double Seconds(std::chrono::steady_clock::duration duration) {
    return std::chrono::duration<double>(duration).count();
}

} // namespace

std::vector<std::filesystem::path> Renderer::DefaultFonts() {
    return {ContentRoot::Get() / "fonts" / FONT_FILE,
            std::filesystem::path("/usr/share/fonts/truetype/dejavu") / FONT_FILE};
}

Renderer& Renderer::Install(Engine& engine, GlFunctions::Loader loader, Options options) {
    // A renderer that is already installed wins: the loader and options of a later call are
    // ignored.
    if (Renderer* installed = engine.TryService<Renderer>()) return *installed;
    // Everything that can fail for want of a GL entry point, shader or font happens here, before
    // the engine is touched.
    auto renderer = std::make_unique<Renderer>(engine, GlFunctions::Load(loader), std::move(options));
    Renderer& installed = engine.AddService(std::move(renderer));
    InputSystem::Install(engine);
    engine.AddHook(FramePhase::Render, [&installed] { installed.Render(); });
    Log::Info("Renderer: " + installed.gl.Describe() + ", font " + installed.device->font.Source().string());
    return installed;
}

Renderer::Renderer(Engine& engine, GlFunctions functions, Options options) : engine(engine), gl(functions) {
    if (options.fonts.empty()) options.fonts = DefaultFonts();
    // Both passes hold on to the device, so it is built first; being declared before them, it is
    // also destroyed after them.
    device = std::make_unique<RenderDevice>(gl, options.shaderVersionLine, FontAtlas::Load(options.fonts));
    world = std::make_unique<WorldPass>(*device);
    ui = std::make_unique<UiPass>(*device);
}

// Defaulted here because the unique_ptr members need the complete pass and device types, which the
// header only declares.
Renderer::~Renderer() = default;

void Renderer::Render() {
    const auto start = std::chrono::steady_clock::now();
    stats = {};
    const InputSystem& screen = InputSystem::Install(engine);
    gl.viewport(0, 0, screen.ScreenWidth(), screen.ScreenHeight());
    const Camera* camera = Camera::Main();
    const Color background = camera ? camera->backgroundColor : Color::Black();
    gl.clearColor(background.r, background.g, background.b, 1.0f);
    // glClear leaves the depth buffer alone while depth writes are off, so they are turned on
    // first.
    gl.depthMask(GL_TRUE);
    gl.clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Without a main camera the world is left out, but the canvases are still drawn, over black.
    if (camera) world->Draw(engine.GetScene(), *camera, stats);
    ui->Draw(engine.GetScene(), screen.ScreenWidth(), screen.ScreenHeight(), stats);
    device->textures.Collect();
    device->meshes.EndFrame();
    // This is the CPU time spent issuing the frame; the GPU may still be working on it unless
    // Finish is called.
    stats.seconds = Seconds(std::chrono::steady_clock::now() - start);
}

std::vector<std::uint8_t> Renderer::ReadPixels() const {
    const InputSystem& screen = InputSystem::Install(engine);
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(screen.ScreenWidth()) * screen.ScreenHeight() *
                                     4);
    // Rows are packed without padding, to match the buffer's width * height * 4 bytes.
    gl.pixelStorei(GL_PACK_ALIGNMENT, 1);
    gl.readPixels(0, 0, screen.ScreenWidth(), screen.ScreenHeight(), GL_RGBA, GL_UNSIGNED_BYTE,
                  pixels.data());
    return pixels;
}

bool Renderer::WritePng(const std::filesystem::path& file) const {
    const InputSystem& screen = InputSystem::Install(engine);
    Texture2D frame(screen.ScreenWidth(), screen.ScreenHeight(), TextureFormat::RGBA32, false);
    frame.name = "screenshot";
    std::vector<std::uint8_t> pixels = ReadPixels();
    // Opaque, whatever the blending left in the alpha channel.
    for (std::size_t i = 3; i < pixels.size(); i += 4)
        pixels[i] = 255;
    frame.LoadRawTextureData(pixels);
    const std::vector<std::uint8_t> png = frame.EncodeToPNG();
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // A file that could not be opened leaves the stream failed, so this one test covers that as
    // well as a failed write.
    if (!png.empty() && out.good()) return true;
    Log::Error("Renderer: cannot write the screenshot " + file.string());
    return false;
}

} // namespace gatecrash::platform
