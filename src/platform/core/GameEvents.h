#pragma once

#include "platform/core/Event.h"

#include <string>
#include <string_view>
#include <vector>

namespace gatecrash::platform {

// One thing a player sees happen: a kind ("box-hit", "coin-pickup", ...) and "key=value ..." details.
struct GameEvent {
    std::string_view kind;
    std::string details;
};

// The channel that gameplay components report what a player sees happen to, and that observers (the event
// printer, the level bot's coverage count, the game's sounds) listen on. Every kind is declared once as a
// GameEventKind constant, so an observer can list the kinds that never happened as well. Listeners run on
// the main thread in subscription order and may subscribe or unsubscribe while an event is raised; a report
// with no listener costs only building its details.
class GameEvents {
public:
    static Event<const GameEvent&>& OnEvent();
    static void Raise(std::string_view kind, std::string details = {});
    // Every declared kind, sorted by name.
    static std::vector<std::string_view> Kinds();
    static bool IsKnown(std::string_view kind);

private:
    friend struct GameEventKind;
    static void Declare(std::string_view kind);
};

// Declares a kind while statics are initialised, in the header of the subsystem that raises it:
//   inline const platform::GameEventKind BOX_HIT{"box-hit"};   ...   BOX_HIT("hits=2");
struct GameEventKind {
    explicit GameEventKind(std::string_view name) : name(name) { GameEvents::Declare(name); }
    void operator()(std::string details = {}) const { GameEvents::Raise(name, std::move(details)); }

    std::string_view name;
};

} // namespace gatecrash::platform
