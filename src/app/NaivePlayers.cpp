/*
 * Turns frame numbers into pointer events for a few simple ways of playing. The start press and
 * its follow-up are matched by exact frame, so Act has to be called for every frame in order. The
 * random player also keeps its press and release frame between calls and draws each choice from
 * its own generator, so the order of the draws is part of what a seed reproduces.
 */
#include "app/NaivePlayers.h"

namespace gatecrash {

using platform::InputEvent;
using platform::InputEventKind;
using platform::Vector2;

namespace {
// How far a drag goes: past the joystick's reach, so the axis is full.
constexpr float DRAG_PIXELS = 160;
// A random player acts about twice a second, holding for up to a second.
constexpr int ACT_ONE_IN = 30;
constexpr int LONGEST_HOLD = 60;
} // namespace

void StillPlayer::Act(std::uint64_t frame, std::vector<InputEvent>& events) {
    if (frame == START_FRAME)
        events.push_back(InputEvent::Pointer(InputEventKind::PointerDown, screen.Centre()));
    if (frame == START_FRAME + 1) events.push_back(InputEvent::Release());
}

void HoldingPlayer::Act(std::uint64_t frame, std::vector<InputEvent>& events) {
    if (frame == START_FRAME)
        events.push_back(InputEvent::Pointer(InputEventKind::PointerDown, screen.Centre()));
    // No release follows, so the drag lasts to the end of the level. A direction of -1 puts the
    // pointer 160 pixels left of the centre.
    if (frame == START_FRAME + 1)
        events.push_back(InputEvent::Pointer(InputEventKind::PointerMove,
                                             screen.Centre() + Vector2(direction * DRAG_PIXELS, 0.0f)));
}

Vector2 RandomPlayer::AnyPoint() {
    return {random.Range(0.0f, screen.width), random.Range(0.0f, screen.height)};
}

void RandomPlayer::Act(std::uint64_t frame, std::vector<InputEvent>& events) {
    if (frame < START_FRAME) return;
    if (frame == START_FRAME) {
        events.push_back(InputEvent::Pointer(InputEventKind::PointerDown, screen.Centre()));
        pressed = true;
        releaseFrame = frame + 1;
        return;
    }
    if (pressed) {
        if (frame >= releaseFrame) {
            events.push_back(InputEvent::Release());
            pressed = false;
        } else if (random.Range(0, 4) == 0) {
            events.push_back(InputEvent::Pointer(InputEventKind::PointerMove, AnyPoint()));
        }
        return;
    }
    if (random.Range(0, ACT_ONE_IN) != 0) return;
    events.push_back(InputEvent::Pointer(InputEventKind::PointerDown, AnyPoint()));
    pressed = true;
    // The added 1 puts the release at least one frame after the press, even when the draw is 0.
    releaseFrame = frame + 1 + static_cast<std::uint64_t>(random.Range(0, LONGEST_HOLD));
}

} // namespace gatecrash
