/*
 * Draws an engine into a window and lets tests check the resulting pixels. The constructor makes
 * the window, then the engine, then the renderer, which needs the window's shader version and GL
 * function loader. A test creates a camera or canvas, calls Step to draw and copy the frame, and
 * then reads colours from that copy, which stays unchanged until the next Step.
 */
#ifdef GATECRASH_HAS_RENDERER

#include "support/RenderFixture.h"

#include "platform/camera/Camera.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Canvas.h"

#include <cstdlib>

namespace gatecrash::testing {
namespace {

bool Near(std::uint8_t value, float expected) {
    // Allows for rounding in the renderer: 0.1 becomes 25 after truncation, so 22 to 28 pass.
    return std::abs(static_cast<int>(value) - static_cast<int>(expected * 255.0f)) <= 3;
}

} // namespace

RenderFixture::RenderFixture(int width, int height) : width(width), height(height) {
    window = std::make_unique<platform::GameWindow>(
        platform::GameWindow::Options{"render test", width, height, true, false});
    engine = std::make_unique<platform::Engine>();
    // Given the window's size so that screen coordinates and pixels agree.
    platform::InputSystem::Install(*engine).SetScreenSize(width, height);
    platform::Renderer::Options options;
    options.shaderVersionLine = window->ShaderVersionLine();
    renderer = &platform::Renderer::Install(*engine, &platform::GameWindow::GetProcAddress, options);
}

RenderFixture::~RenderFixture() {
    engine.reset();
    window.reset();
}

platform::Camera& RenderFixture::CreateCamera(const platform::Vector3& position) {
    platform::SceneObject& object = Create("Camera");
    object.SetTag("MainCamera");
    object.GetTransform().SetPosition(position);
    platform::Camera& camera = object.AddComponent<platform::Camera>();
    camera.backgroundColor = BACKGROUND;
    return camera;
}

platform::SceneObject& RenderFixture::CreateCanvas() {
    platform::SceneObject& object = Create("Canvas");
    object.AddComponent<platform::Canvas>();
    return object;
}

void RenderFixture::Step(int frames) {
    engine->StepFrames(frames, FRAME);
    pixels = renderer->ReadPixels();
}

platform::Color32 RenderFixture::Pixel(int x, int y) const {
    // Four bytes per pixel, row by row: at width 160, pixel (3, 2) starts at (2 * 160 + 3) * 4 =
    // 1292. Before the first Step the buffer is empty and at() throws. Keep x below the width,
    // since a larger one lands in the next row.
    const std::size_t at = (static_cast<std::size_t>(y) * width + x) * 4;
    return {pixels.at(at), pixels.at(at + 1), pixels.at(at + 2), pixels.at(at + 3)};
}

bool RenderFixture::IsBackground(const platform::Color32& c) {
    // Alpha is left out of the comparison.
    return Near(c.r, BACKGROUND.r) && Near(c.g, BACKGROUND.g) && Near(c.b, BACKGROUND.b);
}

} // namespace gatecrash::testing

#endif
