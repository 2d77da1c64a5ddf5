/*
 * Drives the window loop and the SDL input backend with made-up SDL events. Most tests pass events
 * straight to loop.Handle and then Step a frame, after which the InputSystem shows them as that
 * frame's input. The tests of Run instead push events onto SDL's queue, because Run keeps the
 * calling thread until a quit event arrives. SDL counts y from the top and the engine from the
 * bottom, so positions are flipped on the way.
 */
#ifdef GATECRASH_HAS_RENDERER

#include "platform/window/WindowLoop.h"
#include "platform/device/AppFocus.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/window/SdlInputBackend.h"
#include "support/RenderFixture.h"

#include <SDL2/SDL.h>

#include <chrono>
#include <thread>

namespace gatecrash::testing {
namespace {

using platform::InputSystem;
using platform::KeyCode;
using platform::Vector2;

// The window loop and the SDL input backend on an offscreen window, fed with synthetic SDL events.
class WindowLoopTest : public RenderFixture {
protected:
    // SDL's event queue belongs to the whole process, so events left by window creation or an
    // earlier test would otherwise reach this loop.
    WindowLoopTest() { SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT); }

    InputSystem& Input() { return InputSystem::Install(Engine()); }
    SDL_Event WindowEvent(SDL_WindowEventID id) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.windowID = Window().Id();
        event.window.event = static_cast<Uint8>(id);
        return event;
    }
    static SDL_Event Mouse(Uint32 type, int x, int y) {
        SDL_Event event{};
        event.type = type;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = x;
        event.button.y = y;
        return event;
    }
    static SDL_Event Key(SDL_Keycode key) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = key;
        return event;
    }
    static void QuitAfter(std::chrono::milliseconds delay) {
        // Run blocks the test's thread, so the quit has to come from another one, and
        // SDL_PushEvent may be called from any thread. The delay is captured by value because the
        // detached thread outlives this call.
        std::thread([delay] {
            std::this_thread::sleep_for(delay);
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
        }).detach();
    }

    // The InputSystem takes ownership of the backend; the returned pointer only borrows it, for
    // the loop and for tests that call the backend directly.
    platform::SdlInputBackend* InstallBackend() {
        auto backend = std::make_unique<platform::SdlInputBackend>(Window());
        platform::SdlInputBackend* installed = backend.get();
        Input().SetBackend(std::move(backend));
        return installed;
    }

    // Must stay declared before loop, as members are initialised in declaration order and loop is
    // built from *sdlInput.
    platform::SdlInputBackend* sdlInput = InstallBackend();
    platform::WindowLoop loop{Window(), Engine(), *sdlInput};
};

TEST_F(WindowLoopTest, FocusAndMinimisingPauseAndTheirReturnResumesAndTheGameHearsEachChangeOnce) {
    std::vector<bool> reported;
    const auto token = platform::AppFocus::OnChanged() +=
        [&reported](bool focused) { reported.push_back(focused); };
    const struct {
        SDL_WindowEventID event;
        bool paused;
    } cases[] = {{SDL_WINDOWEVENT_FOCUS_LOST, true}, {SDL_WINDOWEVENT_FOCUS_GAINED, false},
                 {SDL_WINDOWEVENT_MINIMIZED, true},  {SDL_WINDOWEVENT_HIDDEN, true},
                 {SDL_WINDOWEVENT_RESTORED, false},  {SDL_WINDOWEVENT_SIZE_CHANGED, false}};
    // Six events give four reports: hiding a window that is already minimised and resizing a
    // running one change nothing. Handle returns true while the loop should go on and false for
    // the close event.
    for (const auto& c : cases) {
        EXPECT_TRUE(loop.Handle(WindowEvent(c.event)));
        EXPECT_EQ(loop.Paused(), c.paused) << static_cast<int>(c.event);
    }
    EXPECT_FALSE(loop.Handle(WindowEvent(SDL_WINDOWEVENT_CLOSE)));
    // The handler refers to the local vector and OnChanged is static, so it must be removed before
    // the test returns.
    platform::AppFocus::OnChanged() -= token;
    EXPECT_EQ(reported, (std::vector<bool>{false, true, false, true}));
}

TEST_F(WindowLoopTest, NoTimePassesWhilePaused) {
    SDL_Event lost = WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    // Queued before Run starts, so the loop is paused before it can draw a first frame; the quit
    // 250 ms later must still get through.
    SDL_PushEvent(&lost);
    QuitAfter(std::chrono::milliseconds(250));
    loop.Run();
    EXPECT_EQ(Engine().GetTime().frameCount, 0u);
    EXPECT_EQ(Engine().GetTime().unscaledTime, 0.0);
}

TEST_F(WindowLoopTest, RunsFramesOfRealTimeUntilQuit) {
    Engine().AddHook(platform::FramePhase::Render, [this] {
        // The quit comes from another thread, so more frames may pass before it is seen; the
        // checks therefore ask for at least 3.
        if (Engine().GetTime().frameCount == 3) QuitAfter(std::chrono::milliseconds(0));
    });
    loop.Run();
    EXPECT_GE(Engine().GetTime().frameCount, 3u);
    EXPECT_GT(Engine().GetTime().unscaledTime, 0.0);
}

TEST_F(WindowLoopTest, MouseAndKeysBecomeThisFramesInputWithTheOriginAtTheBottomLeft) {
    loop.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 10, 20));
    loop.Handle(Key(SDLK_w));
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::snprintf(text.text.text, sizeof text.text.text, "%s", "hi");
    loop.Handle(text);
    Step();
    EXPECT_TRUE(Input().PointerDown());
    EXPECT_EQ(Input().PointerPosition(), Vector2(10, static_cast<float>(Height() - 20)));
    EXPECT_TRUE(Input().KeyDown(KeyCode::W));
    EXPECT_EQ(Input().InputString(), "hi");
}

TEST_F(WindowLoopTest, TheFirstFingerIsThePointerAndMouseCopiesOfTouchesAreDropped) {
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 7;
    finger.tfinger.x = 0.25f;
    finger.tfinger.y = 0.25f;
    // SDL gives finger positions as fractions of the window from the top left, so y = 0.25 becomes
    // 0.75 of the height from the bottom. The second finger and the mouse copy are refused; had
    // the copy been taken, the pointer would have moved to its corner.
    EXPECT_TRUE(sdlInput->Handle(finger));
    finger.tfinger.fingerId = 8;
    EXPECT_FALSE(sdlInput->Handle(finger));
    SDL_Event copy = Mouse(SDL_MOUSEBUTTONDOWN, 1, 1);
    copy.button.which = SDL_TOUCH_MOUSEID;
    EXPECT_FALSE(sdlInput->Handle(copy));
    Step();
    EXPECT_EQ(Input().PointerPosition(), Vector2(Width() * 0.25f, Height() * 0.75f));
}

TEST_F(WindowLoopTest, ButtonsAreClickedThroughTheBackend) {
    platform::SceneObject& canvas = CreateCanvas();
    platform::SceneObject& object = Create("Button", &canvas.GetTransform());
    object.AddComponent<platform::RectTransform>();
    object.AddComponent<platform::Image>();
    int clicks = 0;
    object.AddComponent<platform::Button>().onClick.AddListener([&clicks] { ++clicks; });
    // The rect keeps its default placement, which has to cover the centre and leave (2, 2) free.
    // Press and release fall in separate frames for the first click and in one frame for the miss.
    const int x = Width() / 2;
    const int y = Height() / 2;
    loop.Handle(Mouse(SDL_MOUSEBUTTONDOWN, x, y));
    Step();
    loop.Handle(Mouse(SDL_MOUSEBUTTONUP, x, y));
    Step();
    EXPECT_EQ(clicks, 1);
    loop.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 2, 2));
    loop.Handle(Mouse(SDL_MOUSEBUTTONUP, 2, 2));
    Step();
    EXPECT_EQ(clicks, 1);
}

TEST_F(WindowLoopTest, KeysMapToTheEnginesKeyCodes) {
    // The ends of the letter and digit ranges are tested, where an offset that is wrong by one
    // would show; a key with no mapping gives nullopt.
    const std::pair<SDL_Keycode, KeyCode> cases[] = {
        {SDLK_a, KeyCode::A},      {SDLK_z, KeyCode::Z},         {SDLK_0, KeyCode::Alpha0},
        {SDLK_9, KeyCode::Alpha9}, {SDLK_SPACE, KeyCode::Space}, {SDLK_RCTRL, KeyCode::RightControl}};
    for (const auto& [sdl, code] : cases)
        EXPECT_EQ(platform::SdlInputBackend::KeyFromSdl(sdl), code) << sdl;
    EXPECT_EQ(platform::SdlInputBackend::KeyFromSdl(SDLK_F1), std::nullopt);
}

} // namespace
} // namespace gatecrash::testing

#endif
