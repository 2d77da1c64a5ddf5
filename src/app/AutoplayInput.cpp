/*
 * Schedules a whole run of taps, drags and key presses up front by frame number, without looking
 * at how the game is going. Each level gets one block of fixed length, and every pointer position
 * is derived from the screen size.
 */
#include "app/AutoplayInput.h"

#include "platform/input/ScriptedInput.h"
#include "platform/math/Mathf.h"

#include <cmath>

namespace gatecrash {

using platform::InputEvent;
using platform::InputEventKind;
using platform::KeyCode;
using platform::Vector2;

std::unique_ptr<platform::ScriptedInput> AutoplayInput::Create(int frames, int screenWidth,
                                                               int screenHeight) {
    auto input = std::make_unique<platform::ScriptedInput>();
    const Vector2 centre(static_cast<float>(screenWidth) * 0.5f, static_cast<float>(screenHeight) * 0.5f);
    const float swing = static_cast<float>(screenWidth) * 0.3f;
    // A block is laid out for each LEVEL_FRAMES begun, so 1201 frames give two blocks, and zero or
    // fewer give none.
    for (int level = 0; level * LEVEL_FRAMES < frames; ++level) {
        const auto start = static_cast<std::uint64_t>(START_FRAME + level * LEVEL_FRAMES);
        input->AtFrame(start, InputEvent::Pointer(InputEventKind::PointerDown, centre),
                       InputEvent::Release());
        // For level 0, start is 30, end is 1110 and the reload comes at 1170, 60 frames before the
        // next tap at 1230.
        const std::uint64_t end = start + LEVEL_FRAMES - 2 * RELOAD_DELAY_FRAMES;
        // Only drags that release before the win key fit: ten of them, starting at frames 120 to
        // 930 in level 0.
        for (std::uint64_t drag = start + DRAG_FRAMES; drag + DRAG_FRAMES < end; drag += DRAG_FRAMES) {
            input->AtFrame(drag, InputEvent::Pointer(InputEventKind::PointerDown, centre));
            for (int step = 1; step < DRAG_FRAMES - 1; ++step) {
                // One drag follows a full sine wave: right by up to 0.3 of the width, then left by
                // as much, and back.
                const float phase = static_cast<float>(step) / DRAG_FRAMES * 2.0f * platform::Mathf::PI;
                input->AtFrame(drag + static_cast<std::uint64_t>(step),
                               InputEvent::Pointer(InputEventKind::PointerMove,
                                                   centre + Vector2(std::sin(phase) * swing, 0.0f)));
            }
            input->AtFrame(drag + DRAG_FRAMES - 1, InputEvent::Release());
        }
        input->AtFrame(end, InputEvent::Key(InputEventKind::KeyDown, KeyCode::W),
                       InputEvent::Key(InputEventKind::KeyUp, KeyCode::W));
        input->AtFrame(end + RELOAD_DELAY_FRAMES, InputEvent::Key(InputEventKind::KeyDown, KeyCode::R),
                       InputEvent::Key(InputEventKind::KeyUp, KeyCode::R));
    }
    return input;
}

} // namespace gatecrash
