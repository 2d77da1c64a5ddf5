/*
 * Starts the game with scripted input, then plays it through taps, keys and level results.
 * StartGame must come first, since it sets the script pointer that Tap and PressKey write to.
 * Input is only queued by the script and reaches the game when a frame runs, so these helpers run
 * frames themselves.
 */
#include "support/ComfortsFixture.h"

#include "flow/LevelManager.h"
#include "flow/LevelStyle.h"
#include "platform/core/Core.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInput.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/RectTransform.h"

namespace gatecrash::testing {

void ComfortsFixture::StartGame(bool inMemoryPrefs, int width, int height) {
    MakeRuntime("", inMemoryPrefs);
    platform::InputSystem& input = platform::InputSystem::Install(runtime->GetEngine());
    // The cast is unchecked and holds only while the installed backend is a ScriptedInput; the
    // fixture keeps the pointer without owning it.
    script = static_cast<platform::ScriptedInput*>(input.Backend());
    input.SetScreenSize(width, height);
    runtime->Scenes().LoadScene(1);
    Frame(); // the load lands at the frame's end
    Frame();
}

platform::Vector2 ComfortsFixture::CentreOf(const char* path) const {
    const platform::SceneObject* object = runtime->GetEngine().GetScene().Find(path);
    // A missing path is recorded as a failure and gives (0, 0), so the test carries on instead of
    // crashing on a null object.
    if (!object) ADD_FAILURE() << "no " << path;
    const auto* rect = object ? object->GetComponent<platform::RectTransform>() : nullptr;
    return rect ? rect->GetScreenRect().Center() : platform::Vector2{};
}

// Frame 0 is always due: the event fires at the next poll.
void ComfortsFixture::Tap(platform::Vector2 at) {
    script->AtFrame(0, platform::InputEvent::Pointer(platform::InputEventKind::PointerDown, at),
                    platform::InputEvent::Pointer(platform::InputEventKind::PointerUp, at));
    Frame();
    Frame();
}

void ComfortsFixture::PressKey(platform::KeyCode key) {
    script->AtFrame(0, platform::InputEvent::Key(platform::InputEventKind::KeyDown, key),
                    platform::InputEvent::Key(platform::InputEventKind::KeyUp, key));
    Frame();
}

void ComfortsFixture::TapToPlay() {
    const platform::InputSystem& input = platform::InputSystem::Install(runtime->GetEngine());
    // On the default 1280 by 720 screen this is (640, 360).
    Tap({0.5f * static_cast<float>(input.ScreenWidth()), 0.5f * static_cast<float>(input.ScreenHeight())});
}

void ComfortsFixture::Click(const char* path) {
    Tap(CentreOf(path));
}

void ComfortsFixture::WinLevel() {
    LevelManager::inst()->OnLevelFinished();
    // Gives the finished level a frame of its own before the scene is replaced; the two frames
    // after the load serve the same purpose as in StartGame.
    Frame();
    runtime->Scenes().LoadScene(1);
    Frame();
    Frame();
}

platform::Vector3 ComfortsFixture::RunnerAt() const {
    const platform::SceneObject* object = runtime->GetEngine().GetScene().Find("LevelStyle");
    const LevelStyle* styles = object ? object->GetComponent<LevelStyle>() : nullptr;
    // The first style that has the current name and a camera target wins; entries without a target
    // are passed over.
    if (styles)
        for (const LevelStyle::Style& style : styles->styles)
            if (style.name == LevelStyle::Current() && style.cameraTarget) return style.cameraTarget->Position();
    ADD_FAILURE() << "no style in play";
    return {};
}

} // namespace gatecrash::testing
