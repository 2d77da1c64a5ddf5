#pragma once

#ifdef GATECRASH_HAS_RENDERER

#include "platform/camera/Camera.h"
#include "platform/core/Core.h"
#include "platform/math/Color32.h"
#include "platform/render/Renderer.h"
#include "platform/window/GameWindow.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace gatecrash::testing {

// An offscreen window of a given size with an engine drawn into it. The window is made before the engine and
// outlives it, so the renderer frees its GL objects while the context still exists.
class RenderFixture : public ::testing::Test {
protected:
    static constexpr float FRAME = 1.0f / 60.0f;
    static constexpr platform::Color BACKGROUND{0.1f, 0.2f, 0.3f, 1.0f};

    explicit RenderFixture(int width = 160, int height = 120);
    ~RenderFixture() override;

    platform::Engine& Engine() { return *engine; }
    platform::Scene& Scene() { return engine->GetScene(); }
    platform::Renderer& GetRenderer() { return *renderer; }
    platform::GameWindow& Window() { return *window; }
    const platform::LogCapture& Logs() const { return logs; }
    int Width() const { return width; }
    int Height() const { return height; }

    platform::SceneObject& Create(std::string name = "SceneObject", platform::Transform* parent = nullptr) {
        return Scene().CreateObject(std::move(name), parent);
    }
    // A camera at the position looking along +Z, clearing to BACKGROUND.
    platform::Camera& CreateCamera(const platform::Vector3& position = {0, 0, -5});
    // A canvas of scale 1, so canvas units are pixels.
    platform::SceneObject& CreateCanvas();
    // Steps frames and reads the last one back.
    void Step(int frames = 1);
    // Pixel of the last frame read, origin bottom left.
    platform::Color32 Pixel(int x, int y) const;
    platform::Color32 Centre() const { return Pixel(width / 2, height / 2); }
    // Pixels of the last frame whose colour passes the test.
    template <class Test> int Count(Test test) const {
        int count = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                count += test(Pixel(x, y)) ? 1 : 0;
        return count;
    }

    static bool IsRed(const platform::Color32& c) { return c.r > 150 && c.g < 80 && c.b < 80; }
    static bool IsBackground(const platform::Color32& c);

private:
    int width;
    int height;
    platform::LogCapture logs;
    std::unique_ptr<platform::GameWindow> window;
    std::unique_ptr<platform::Engine> engine;
    platform::Renderer* renderer = nullptr;
    std::vector<std::uint8_t> pixels;
};

} // namespace gatecrash::testing

#endif
