/*
 * Translates SDL mouse, touch and keyboard events into input events, with pointer positions in
 * framebuffer pixels from the bottom left. Handle queues them in pending and tells the caller
 * whether the event was taken; Poll hands the queue over in arrival order and empties it. One
 * finger at a time acts as the pointer, and its id is kept between calls.
 */
#include "platform/window/SdlInputBackend.h"

#include "platform/window/GameWindow.h"

#include <SDL2/SDL_touch.h>

#include <array>
#include <utility>

namespace gatecrash::platform {
namespace {

// Keys outside the letter and digit ranges. The array size is explicit, so it must grow with each
// added entry.
constexpr std::array<std::pair<SDL_Keycode, KeyCode>, 13> NAMED_KEYS{{
    {SDLK_SPACE, KeyCode::Space},
    {SDLK_RETURN, KeyCode::Return},
    {SDLK_ESCAPE, KeyCode::Escape},
    {SDLK_BACKSPACE, KeyCode::Backspace},
    {SDLK_TAB, KeyCode::Tab},
    {SDLK_LEFT, KeyCode::Left},
    {SDLK_RIGHT, KeyCode::Right},
    {SDLK_UP, KeyCode::Up},
    {SDLK_DOWN, KeyCode::Down},
    {SDLK_LSHIFT, KeyCode::LeftShift},
    {SDLK_RSHIFT, KeyCode::RightShift},
    {SDLK_LCTRL, KeyCode::LeftControl},
    {SDLK_RCTRL, KeyCode::RightControl},
}};

// Relies on KeyCode numbering its letters and digits consecutively, as SDL does.
KeyCode Offset(KeyCode first, SDL_Keycode distance) {
    return static_cast<KeyCode>(static_cast<int>(first) + static_cast<int>(distance));
}

} // namespace

std::optional<KeyCode> SdlInputBackend::KeyFromSdl(SDL_Keycode key) {
    // SDL's letter keycodes are the lowercase ones, whether or not shift is held. SDLK_c lies 2
    // past SDLK_a and so gives the code 2 past KeyCode::A.
    if (key >= SDLK_a && key <= SDLK_z) return Offset(KeyCode::A, key - SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9) return Offset(KeyCode::Alpha0, key - SDLK_0);
    for (const auto& [sdl, code] : NAMED_KEYS)
        if (sdl == key) return code;
    return std::nullopt;
}

// SDL counts y down from the top in window coordinates, so y is scaled and then flipped: y 100 at
// scale 2 in a 1440-pixel-high framebuffer gives 1240.
Vector2 SdlInputBackend::FromWindow(int x, int y) const {
    const Vector2 scale = window.PixelScale();
    const float height = static_cast<float>(window.DrawableSize().height);
    return {static_cast<float>(x) * scale.x, height - static_cast<float>(y) * scale.y};
}

// SDL gives touches as fractions of the window, so they need the drawable size but no PixelScale:
// y 0.25 at height 1080 gives 810.
Vector2 SdlInputBackend::FromTouch(float x, float y) const {
    const GameWindow::Size size = window.DrawableSize();
    return {x * static_cast<float>(size.width), (1.0f - y) * static_cast<float>(size.height)};
}

bool SdlInputBackend::Handle(const SDL_Event& event) {
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // Touches come as finger events; SDL's mouse copies of them would press twice.
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return false;
        pending.push_back(InputEvent::Pointer(event.type == SDL_MOUSEBUTTONDOWN ? InputEventKind::PointerDown
                                                                                : InputEventKind::PointerUp,
                                              FromWindow(event.button.x, event.button.y)));
        return true;
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID) return false;
        pending.push_back(
            InputEvent::Pointer(InputEventKind::PointerMove, FromWindow(event.motion.x, event.motion.y)));
        return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
        return HandleFinger(event.tfinger, event.type);
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        return HandleKey(event.key);
    case SDL_TEXTINPUT:
        // Text arrives apart from key events, so one key press can queue both a key event and
        // typed text.
        pending.push_back(InputEvent::Typed(event.text.text));
        return true;
    default:
        return false;
    }
}

bool SdlInputBackend::HandleFinger(const SDL_TouchFingerEvent& touch, Uint32 type) {
    // The first finger down becomes the pointer; events from other fingers are refused until it
    // lifts.
    if (type == SDL_FINGERDOWN && !finger) finger = touch.fingerId;
    if (!finger || *finger != touch.fingerId) return false;
    const Vector2 position = FromTouch(touch.x, touch.y);
    // Cleared only after the id has matched. A finger already resting on the screen does not take
    // over, since only a new touch claims the role.
    if (type == SDL_FINGERUP) finger.reset();
    const InputEventKind kind = type == SDL_FINGERDOWN ? InputEventKind::PointerDown
                                : type == SDL_FINGERUP ? InputEventKind::PointerUp
                                                       : InputEventKind::PointerMove;
    pending.push_back(InputEvent::Pointer(kind, position));
    return true;
}

bool SdlInputBackend::HandleKey(const SDL_KeyboardEvent& key) {
    const std::optional<KeyCode> code = KeyFromSdl(key.keysym.sym);
    // Auto-repeats of a known key count as handled but queue nothing; unknown keys report false.
    if (!code || key.repeat) return code.has_value();
    pending.push_back(
        InputEvent::Key(key.type == SDL_KEYDOWN ? InputEventKind::KeyDown : InputEventKind::KeyUp, *code));
    return true;
}

void SdlInputBackend::Poll(const TimeState&, std::vector<InputEvent>& out) {
    // Adds after whatever out already holds. The clear is still needed, because moving from the
    // elements leaves them in the queue.
    out.insert(out.end(), std::make_move_iterator(pending.begin()), std::make_move_iterator(pending.end()));
    pending.clear();
}

} // namespace gatecrash::platform
