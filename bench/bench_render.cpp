/*
 * Times whole rendered frames of generated grids and of the game scene, and text layout on its
 * own; it is compiled only when GATECRASH_HAS_RENDERER is defined. The drawing benchmarks follow
 * one order: make the window, make an engine, attach a renderer to it, fill the scene, then hand
 * over to a shared frame loop. The window is shared by all of them, while each run gets its own
 * engine and scene.
 */
#ifdef GATECRASH_HAS_RENDERER

#include "platform/assets/ContentRoot.h"
#include "platform/camera/Camera.h"
#include "platform/core/Core.h"
#include "platform/input/InputSystem.h"
#include "platform/render/FontAtlas.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextLayout.h"
#include "platform/runtime/GameRuntime.h"
#include "platform/scene/SceneManager.h"
#include "platform/visuals/MeshRenderer.h"
#include "platform/window/GameWindow.h"

#include <benchmark/benchmark.h>

#include <memory>

using namespace gatecrash::platform;

namespace {

constexpr int WIDTH = 1280;
constexpr int HEIGHT = 720;
constexpr float FRAME = 1.0f / 60.0f;

// One offscreen context for the whole run; every engine made below dies before it.
GameWindow& Window() {
    Log::SetMinimumLevel(LogLevel::Warning);
    // Built on the first call and kept until the program exits. Benchmarks call Window() before
    // declaring their engine, so the context is there first and outlasts it.
    static GameWindow window({"bench", WIDTH, HEIGHT, true, false});
    return window;
}

// The input system gets the window's own size, and the shader version line comes from the window's
// context, so the window, input and shaders agree.
Renderer& AttachRenderer(Engine& engine) {
    InputSystem::Install(engine).SetScreenSize(WIDTH, HEIGHT);
    Renderer::Options options;
    options.shaderVersionLine = Window().ShaderVersionLine();
    return Renderer::Install(engine, &GameWindow::GetProcAddress, options);
}

// Finish() is inside the timed loop, so its time counts towards each frame. The counters describe
// the last frame only, which stands for the rest as long as the scene does not change.
void DrawFrames(benchmark::State& state, Engine& engine, Renderer& renderer) {
    for (auto _ : state) {
        engine.Frame(FRAME);
        renderer.Finish();
    }
    state.counters["drawCalls"] = renderer.LastFrame().drawCalls;
    state.counters["visible"] = renderer.LastFrame().visible;
}

// A grid of meshes in front of the camera (z > 0) or behind it (z < 0); one shared material or one each.
void BuildCubes(Engine& engine, int count, bool sharedMaterial, float z,
                PrimitiveType mesh = PrimitiveType::Cube) {
    Scene& scene = engine.GetScene();
    SceneObject& eye = scene.CreateObject("Camera");
    eye.SetTag("MainCamera");
    eye.GetTransform().SetPosition({0, 0, -20});
    eye.AddComponent<Camera>();
    const auto shared = std::make_shared<Material>();
    for (int i = 0; i < count; ++i) {
        SceneObject& cube = scene.CreateObject("Cube");
        // Fills layers of 32 columns by 18 rows, 576 cubes each, every further layer one unit
        // deeper. Cube 600 has column 24, row 0 and layer 1, so it sits at (8, -9, z + 1).
        cube.GetTransform().SetPosition({static_cast<float>(i % 32) - 16.0f,
                                         static_cast<float>(i / 32 % 18) - 9.0f,
                                         z + static_cast<float>(i / 576)});
        MeshRenderer& renderer = cube.AddComponent<MeshRenderer>();
        renderer.mesh = mesh;
        // The shared branch points every cube at one material object; the other colours each
        // cube's own, cycling through seven shades of red.
        if (sharedMaterial)
            renderer.sharedMaterial = shared;
        else
            renderer.material()->color = Color(static_cast<float>(i % 7) / 7.0f, 0.5f, 0.5f);
    }
}

void BM_DrawCubes(benchmark::State& state) {
    Window();
    Engine engine;
    Renderer& renderer = AttachRenderer(engine);
    BuildCubes(engine, static_cast<int>(state.range(0)), state.range(1) != 0, 0);
    DrawFrames(state, engine, renderer);
}
// The arguments are the cube count and whether the material is shared. The two runs of 1,000
// differ only in that flag, so the gap between them is the price of separate materials.
BENCHMARK(BM_DrawCubes)->Args({100, 1})->Args({1000, 1})->Args({1000, 0})->Unit(benchmark::kMillisecond);

// The pickups of a road: vertex work on the calling thread is what llvmpipe spends most on.
void BM_DrawCylinders(benchmark::State& state) {
    Window();
    Engine engine;
    Renderer& renderer = AttachRenderer(engine);
    BuildCubes(engine, static_cast<int>(state.range(0)), true, 0, PrimitiveType::Cylinder);
    DrawFrames(state, engine, renderer);
}
BENCHMARK(BM_DrawCylinders)->Arg(500)->Unit(benchmark::kMillisecond);

// Cubes the camera cannot see cost culling only: compare with BM_DrawCubes at the same count.
void BM_CulledCubes(benchmark::State& state) {
    Window();
    Engine engine;
    Renderer& renderer = AttachRenderer(engine);
    // The camera is at z = -20 and looks towards larger z, so a grid starting at -100 is wholly
    // behind it.
    BuildCubes(engine, static_cast<int>(state.range(0)), true, -100);
    DrawFrames(state, engine, renderer);
}
BENCHMARK(BM_CulledCubes)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

// The shipped game scene at 1280 x 720; the 60 frames per second target is 16.7 ms.
void BM_GameSceneFrame(benchmark::State& state) {
    Window();
    GameRuntime runtime(
        {ContentRoot::FromEnvironment(GATECRASH_CONTENT_DIR), true, 1, nullptr, false, nullptr});
    Renderer& renderer = AttachRenderer(runtime.GetEngine());
    runtime.Scenes().LoadScene(1);
    // Two untimed frames let work left over from loading the scene happen before the measurement.
    runtime.GetEngine().StepFrames(2, FRAME);
    DrawFrames(state, runtime.GetEngine(), renderer);
}
BENCHMARK(BM_GameSceneFrame)->Unit(benchmark::kMillisecond);

void BM_TextLayout(benchmark::State& state) {
    // Static because the library may call this function several times while choosing an iteration
    // count; the font is loaded just once.
    static const FontAtlas font = FontAtlas::Load(Renderer::DefaultFonts());
    const std::string text(static_cast<std::size_t>(state.range(0)), 'a');
    for (auto _ : state)
        benchmark::DoNotOptimize(
            TextLayout::Layout(font, text, 14, TextAlignment::UpperLeft, Rect(0, 0, 300, 2000), true));
}
BENCHMARK(BM_TextLayout)->Arg(32)->Arg(512);

} // namespace

#endif
