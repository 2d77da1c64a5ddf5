/*
 * Lets the wrapped source append its events, then writes just those new ones to the script as text
 * lines, leaving the events themselves untouched.
 */
#include "platform/input/InputRecorder.h"

#include "platform/input/KeyCode.h"
#include "platform/input/ScriptEscapes.h"

#include <cstdio>

namespace gatecrash::platform {

namespace {

// Seven significant digits hold a float pixel position exactly enough to replay it, and write whole pixels as
// whole numbers.
std::string Pixels(const Vector2& position) {
    // A float in %.7g takes at most 13 characters, so two with a space and terminator fit.
    char text[64];
    std::snprintf(text, sizeof text, "%.7g %.7g", position.x, position.y);
    return text;
}

} // namespace

void InputRecorder::Poll(const TimeState& time, std::vector<InputEvent>& out) {
    // Raised before polling, so the first poll is frame 1; polls without events count too.
    ++frame;
    // The list may already hold events from another source. With 2 on entry and 3 added, indices 2
    // to 4 are written.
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
        // A release without a position stays a bare "up", so no made-up position enters the
        // script.
        if (event.hasPosition) script << ' ' << Pixels(event.position);
        break;
    case InputEventKind::KeyDown:
        script << "keydown " << KeyCodeName(event.key);
        break;
    case InputEventKind::KeyUp:
        script << "keyup " << KeyCodeName(event.key);
        break;
    case InputEventKind::Text:
        script << "text " << ScriptEscapes::Escape(event.text);
        break;
    }
    script << '\n';
}

} // namespace gatecrash::platform
