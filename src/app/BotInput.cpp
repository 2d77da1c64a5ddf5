/*
 * Each poll advances the frame count, lets the strategy act, then rounds, records and forwards its
 * events in that order. The script keeps growing, one entry per pointer event, for as long as the
 * object lives.
 */
#include "app/BotInput.h"

#include <cmath>

namespace gatecrash {

using platform::InputEventKind;

void BotInput::Poll(const platform::TimeState&, std::vector<platform::InputEvent>& out) {
    ++frame;
    made.clear();
    strategy->Act(frame, made);
    for (platform::InputEvent& event : made) {
        // Rounded before recording, so the game gets the same whole pixels that the script holds:
        // 359.6 becomes 360 in both.
        event.position = {std::round(event.position.x), std::round(event.position.y)};
        Record(event);
        out.push_back(event);
    }
}

void BotInput::Record(const platform::InputEvent& event) {
    const auto pixels = [&event] {
        return " " + std::to_string(static_cast<int>(event.position.x)) + " " +
               std::to_string(static_cast<int>(event.position.y));
    };
    std::string line = "frame " + std::to_string(frame);
    switch (event.kind) {
    case InputEventKind::PointerDown:
        line += " down" + pixels();
        break;
    case InputEventKind::PointerMove:
        line += " move" + pixels();
        break;
    case InputEventKind::PointerUp:
        line += event.hasPosition ? " up" + pixels() : std::string(" up");
        break;
    default:
        return; // strategies make pointer events only
    }
    if (!script.empty()) script += "; ";
    script += line;
}

} // namespace gatecrash
