/*
 * Turns backend events into per-frame input state. Install hooks Poll into the input phase; Poll
 * clears the one-frame flags, collects the backend's events and applies them in order. Held state
 * and the pointer position carry over between frames, while the down and up flags are tied to the
 * frame of the last poll.
 */
#include "platform/input/InputSystem.h"

#include "platform/core/Engine.h"
#include "platform/core/Time.h"

#include <stdexcept>
#include <string>

namespace gatecrash::platform {

InputSystem& InputSystem::Install(Engine& engine) {
    if (InputSystem* installed = engine.TryService<InputSystem>()) return *installed;
    InputSystem& input = engine.AddService(std::make_unique<InputSystem>(engine.GetTime()));
    // The early return above keeps this to one hook per installed service; a second would poll
    // again and wipe the first poll's flags. The lambda holds a reference, so the service must
    // live as long as the hook can run.
    engine.AddHook(FramePhase::Input, [&input] { input.Poll(); });
    return input;
}

void InputSystem::SetBackend(std::unique_ptr<InputBackend> source) {
    backend = std::move(source);
}

void InputSystem::SetScreenSize(int width, int height) {
    // Checked before either field changes, so a rejected size leaves the old one whole.
    if (width < 1 || height < 1)
        throw std::invalid_argument("Screen size must be at least 1x1, got " + std::to_string(width) + "x" +
                                    std::to_string(height));
    screenWidth = width;
    screenHeight = height;
}

bool InputSystem::ThisFrame() const {
    // Once the frame count has moved on but Poll has not yet run, the old flags are still set;
    // this comparison hides them.
    return polledFrame == time.frameCount;
}

void InputSystem::Poll() {
    polledFrame = time.frameCount;
    frameEvents.clear();
    pointerDown = pointerUp = false;
    keysDown.reset();
    keysUp.reset();
    inputString.clear();
    if (backend) backend->Poll(time, frameEvents);
    for (const InputEvent& event : frameEvents)
        Apply(event);
}

void InputSystem::Apply(const InputEvent& event) {
    if (event.hasPosition &&
        (event.kind == InputEventKind::PointerDown || event.kind == InputEventKind::PointerUp ||
         event.kind == InputEventKind::PointerMove))
        pointerPosition = event.position;
    switch (event.kind) {
    case InputEventKind::PointerDown:
        // A down while held is no new press, but one seen earlier this frame is kept. Down then up
        // in one poll leaves both flags set and held false.
        pointerDown = !pointerHeld || pointerDown;
        pointerHeld = true;
        break;
    case InputEventKind::PointerUp:
        pointerUp = pointerHeld || pointerUp;
        pointerHeld = false;
        break;
    case InputEventKind::Text:
        inputString += event.text;
        break;
    case InputEventKind::KeyDown:
    case InputEventKind::KeyUp:
        ApplyKey(event);
        break;
    case InputEventKind::PointerMove:
        break;
    }
}

void InputSystem::ApplyKey(const InputEvent& event) {
    const std::size_t index = Index(event.key);
    if (event.kind == InputEventKind::KeyUp) {
        // A release counts only for a key that was held; the test must come before the reset.
        if (keysHeld.test(index)) keysUp.set(index);
        keysHeld.reset(index);
        return;
    }
    if (keysHeld.test(index)) return; // auto-repeat is not a new press
    keysDown.set(index);
    keysHeld.set(index);
    if (event.key == KeyCode::Backspace) inputString += '\b';
    if (event.key == KeyCode::Return) inputString += '\n';
}

} // namespace gatecrash::platform
