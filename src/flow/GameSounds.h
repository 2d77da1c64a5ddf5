#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace gatecrash::platform {
struct GameEvent;
}

namespace gatecrash {

// The game's sounds and music for one level: each game event a player sees plays the sound the sounds
// resource gives its kind, game start plays the tap, the player's death and the level's end play the death,
// win and lose sounds, and the music loop keeps going across reloads. What is heard follows the player's
// settings (see Audio). Its subscriptions end with it.
class GameSounds : public platform::Component {
public:
    void OnStart() override;
    void OnDestroy() override;

private:
    void ListenToGame();

    platform::Event<const platform::GameEvent&>::Token eventsToken = 0;
};

} // namespace gatecrash
