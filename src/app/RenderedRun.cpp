/*
 * Runs the game with drawing, either in a window or offscreen for a screenshot or a benchmark. Run
 * validates the options, opens the window, chooses the input source and hands both to Play, which
 * builds the runtime and renderer, starts the scene and lets Drive pick the mode. Each step
 * answers with a status, and the first one that is not OK ends the run. The script loaded by
 * Validate and the window input noted by MakeInput are members that later steps rely on.
 */
#include "app/RenderedRun.h"

#include "platform/input/InputMerge.h"
#include "platform/input/InputRecorder.h"
#include "platform/input/ScriptedInput.h"

#include <CLI/CLI.hpp>

#include <cerrno>
#include <cstring>

#ifdef GATECRASH_HAS_RENDERER
#include "app/AutoplayInput.h"
#include "app/EventPrinter.h"
#include "app/FrameStatistics.h"
#include "flow/DebugControls.h"
#include "platform/core/Engine.h"
#include "platform/input/InputSystem.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/render/RenderError.h"
#include "platform/render/Renderer.h"
#include "platform/runtime/GameRuntime.h"
#include "platform/scene/SceneManager.h"
#include "platform/system/Application.h"
#include "platform/system/DataFolderLock.h"
#include "platform/window/GameWindow.h"
#include "platform/window/SdlInputBackend.h"
#include "platform/window/WindowLoop.h"

#include <chrono>
#include <optional>
#endif

namespace gatecrash {

void RenderedRun::AddOptions(CLI::App& app, Settings& settings) {
    app.add_option(
        "--screenshot", settings.screenshot,
        "Draw offscreen (no display needed) and write the frame after --frames frames of the input "
        "script to this PNG file");
    app.add_option("--bench-frames", settings.benchFrames,
                   "Draw this many frames of autoplay offscreen and print frame-time statistics");
    app.add_option("--width", settings.width, "Window or offscreen width in pixels")->capture_default_str();
    app.add_option("--height", settings.height, "Window or offscreen height in pixels")
        ->capture_default_str();
    // CLI11 looks the excluded options up by name at this point, so --headless must already have
    // been added to the app when AddOptions is called.
    app.add_option("--record", settings.record,
                   "Windowed play: write the session's input to this file as an input script that replays it "
                   "headless (--input FILE)")
        ->excludes("--headless")
        ->excludes("--screenshot")
        ->excludes("--bench-frames");
}

// headless is built from the member, because the parameter of the same name has been moved from by
// then. This relies on play being declared before headless.
RenderedRun::RenderedRun(HeadlessRun::Options play, Settings settings, std::ostream& out, std::ostream& err)
    : play(std::move(play)), headless(this->play, out, err), settings(std::move(settings)), out(out),
      err(err) {}

// Defined here because the header only forward-declares the input types, and unique_ptr needs them
// complete to delete them.
RenderedRun::~RenderedRun() = default;

int RenderedRun::Fail(int status, const std::string& message) {
    err << "gatecrash: " << message << '\n';
    return status;
}

int RenderedRun::Validate() {
    if (const int status = headless.ValidateOptions(); status != HeadlessRun::OK) return status;
    if (settings.width < 1 || settings.height < 1)
        return Fail(HeadlessRun::BAD_INPUT, "--width and --height must be at least 1");
    // 0 is the default and stands for no benchmark, so it passes here.
    if (settings.benchFrames < 0) return Fail(HeadlessRun::BAD_INPUT, "--bench-frames must be at least 1");
    if (!settings.record.empty()) {
        // Opening truncates the file, so it waits until the checks above have passed: a bad width
        // does not empty an earlier recording. An unwritable path is found here, before a window
        // opens.
        recording.open(settings.record, std::ios::binary | std::ios::trunc);
        if (!recording)
            return Fail(HeadlessRun::BAD_INPUT,
                        "cannot write " + settings.record.string() + ": " + std::strerror(errno));
    }
    return headless.LoadInputScript(script);
}

#ifndef GATECRASH_HAS_RENDERER

int RenderedRun::Run() {
    return Fail(RENDER_FAILED, "this build has no renderer (SDL2 or OpenGL was missing when it was built); "
                               "run with --headless");
}

#else

int RenderedRun::Run() {
    if (const int status = Validate(); status != HeadlessRun::OK) return status;
    // The window is created before the input, which needs it for device events or for its drawable
    // size. It is owned here so that it outlives the runtime and renderer that Play sets up.
    std::unique_ptr<platform::GameWindow> window;
    try {
        window = std::make_unique<platform::GameWindow>(platform::GameWindow::Options{
            "Gatecrash", settings.width, settings.height, Offscreen(settings), true});
    } catch (const platform::RenderError& error) {
        return Fail(RENDER_FAILED, error.what());
    }
    return Play(*window, MakeInput(*window));
}

// Windowed play reads the device, merged with the script if there is one and wrapped in a recorder
// if a recording is open. A benchmark without a script gets autoplay; the other offscreen runs get
// the script alone.
std::unique_ptr<platform::InputBackend> RenderedRun::MakeInput(const platform::GameWindow& window) {
    if (!Offscreen(settings)) {
        auto device = std::make_unique<platform::SdlInputBackend>(window);
        // Drive needs the concrete backend after its ownership has passed on. Moving the
        // unique_ptr does not move the object, so the pointer stays good while the game or
        // recordedInput holds it.
        windowInput = device.get();
        std::unique_ptr<platform::InputBackend> live = std::move(device);
        if (script) live = std::make_unique<platform::InputMerge>(std::move(live), std::move(script));
        if (!recording.is_open()) return live;
        recordedInput = std::move(live);
        return std::make_unique<platform::InputRecorder>(*recordedInput, recording);
    }
    if (settings.benchFrames > 0 && !script) {
        // Autoplay ends every level with the debug keys.
        DebugControls::keysEnabled = true;
        return AutoplayInput::Create(settings.benchFrames, window.DrawableSize().width,
                                     window.DrawableSize().height);
    }
    // script is a member, so it has to be moved explicitly; it is null from here on.
    return std::move(script);
}

int RenderedRun::Play(platform::GameWindow& window, std::unique_ptr<platform::InputBackend> input) {
    // Set before OpenProgress, so that anything which asks for the data folder from there on sees
    // the override.
    if (!play.dataFolder.empty()) platform::Application::SetDataFolderOverride(play.dataFolder);
    HeadlessRun::Progress progress;
    // An offscreen run without a chosen level skips this and passes on the store of a default-made
    // Progress.
    if (!Offscreen(settings) || play.level)
        if (const int status = headless.OpenProgress(progress); status != HeadlessRun::OK) return status;
    // progress is declared before the runtime, so whatever it still holds is released only after
    // the runtime has been destroyed.
    platform::GameRuntime runtime({play.contentRoot, Offscreen(settings), play.seed, std::move(input),
                                   !Offscreen(settings), std::move(progress.store)});
    platform::Engine& engine = runtime.GetEngine();
    platform::SceneManager& scenes = runtime.Scenes();
    if (const int status = headless.CheckStartScene(scenes); status != HeadlessRun::OK) return status;
    const platform::GameWindow::Size size = window.DrawableSize();
    // The size comes from the drawable and not from the settings, as the two can differ on
    // high-density displays.
    platform::InputSystem::Install(engine).SetScreenSize(size.width, size.height);
    platform::Renderer* renderer = nullptr;
    try {
        platform::Renderer::Options options;
        options.shaderVersionLine = window.ShaderVersionLine();
        renderer = &platform::Renderer::Install(engine, &platform::GameWindow::GetProcAddress, options);
    } catch (const platform::RenderError& error) {
        return Fail(RENDER_FAILED, error.what());
    }
    // A benchmark prints only its statistics. The printer is made before StartScene, so it is in
    // place when the first scene starts, and it is destroyed before the runtime whose scenes it
    // was given.
    std::optional<EventPrinter> printer;
    if (settings.benchFrames == 0) printer.emplace(scenes, out);
    if (const int status = headless.StartScene(runtime); status != HeadlessRun::OK) return status;
    return Drive(engine, *renderer, window);
}

// A screenshot wins when both offscreen modes are asked for. These two tests cover the same cases
// as Offscreen, so the window loop is reached only when MakeInput has set windowInput.
int RenderedRun::Drive(platform::Engine& engine, platform::Renderer& renderer, platform::GameWindow& window) {
    if (!settings.screenshot.empty()) return TakeScreenshot(engine, renderer);
    if (settings.benchFrames > 0) return Bench(engine, renderer);
    platform::WindowLoop(window, engine, *windowInput).Run();
    return HeadlessRun::OK;
}

int RenderedRun::TakeScreenshot(platform::Engine& engine, platform::Renderer& renderer) {
    engine.StepFrames(play.frames - 1, play.frameTime);
    if (!renderer.WritePng(settings.screenshot))
        return Fail(RENDER_FAILED, "cannot write the screenshot " + settings.screenshot.string());
    // Printed only after the PNG was written, so a calling script can take this line as the sign
    // of success.
    out << "screenshot " << settings.screenshot.string() << ' ' << settings.width << 'x' << settings.height
        << '\n';
    return HeadlessRun::OK;
}

int RenderedRun::Bench(platform::Engine& engine, platform::Renderer& renderer) {
    using Clock = std::chrono::steady_clock;
    const auto seconds = [](Clock::duration d) { return std::chrono::duration<double>(d).count(); };
    FrameStatistics statistics;
    for (int i = 0; i < settings.benchFrames; ++i) {
        const Clock::time_point start = Clock::now();
        engine.Frame(play.frameTime);
        const Clock::time_point simulated = Clock::now();
        renderer.Finish();
        const double drawing = renderer.LastFrame().seconds + seconds(Clock::now() - simulated);
        // Frame covers simulation and the renderer's own part, so that part is moved from one
        // figure to the other. If Frame takes 10 ms, 4 of them in the renderer, and Finish takes 3
        // ms, the sample is 6 ms of simulation and 7 ms of drawing.
        statistics.Add(seconds(simulated - start) - renderer.LastFrame().seconds, drawing);
    }
    statistics.Print(out, "bench-frames " + std::to_string(settings.benchFrames) + " at " +
                              std::to_string(settings.width) + "x" + std::to_string(settings.height) + " (" +
                              renderer.Gl().Describe() + ")");
    return HeadlessRun::OK;
}

#endif

} // namespace gatecrash
