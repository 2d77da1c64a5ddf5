#include "platform/input/InputRecorder.h"

#include "platform/input/KeyCode.h"

#include <cmath>

namespace gatecrash::platform {

namespace {

// Pixels as whole numbers: the pointer's positions come from a window's integer coordinates.
std::string Pixels(const Vector2& position) {
    return std::to_string(std::lround(position.x)) + " " + std::to_string(std::lround(position.y));
}

} // namespace

void InputRecorder::Poll(const TimeState& time, std::vector<InputEvent>& out) {
    ++frame;
    const std::size_t first = out.size();
    source.Poll(time, out);
    for (std::size_t i = first; i < out.size(); ++i)
        Write(out[i]);
    if (out.size() > first) script.flush();
}

void InputRecorder::Write(const InputEvent& event) {
    script << "frame " << frame << ' ';
    switch (event.kind) {
    case InputEventKind::PointerDown:
        script << "down " << Pixels(event.position);
        break;
    case InputEventKind::PointerMove:
        script << "move " << Pixels(event.position);
        break;
    case InputEventKind::PointerUp:
        script << "up";
        if (event.hasPosition) script << ' ' << Pixels(event.position);
        break;
    case InputEventKind::KeyDown:
        script << "keydown " << KeyCodeName(event.key);
        break;
    case InputEventKind::KeyUp:
        script << "keyup " << KeyCodeName(event.key);
        break;
    case InputEventKind::Text:
        script << "text " << event.text;
        break;
    }
    script << '\n';
}

} // namespace gatecrash::platform
