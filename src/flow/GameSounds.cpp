/*
 * Turns game events into sounds. One handler listens to the platform-wide GameEvents stream and
 * looks the sound up by event kind; the others sit on the scene's GameManager and Player events,
 * and the music starts after all of them are attached. Only the stream's handler is removed by
 * token in OnDestroy.
 */
#include "flow/GameSounds.h"

#include "flow/GameManager.h"
#include "platform/audio/Audio.h"
#include "platform/core/Core.h"
#include "platform/core/GameEvents.h"
#include "player/Player.h"

namespace gatecrash {

namespace {
const auto registration = platform::ComponentRegistration<GameSounds>("GameSounds");
} // namespace

void GameSounds::OnStart() {
    eventsToken = platform::GameEvents::OnEvent() += [](const platform::GameEvent& event) {
        // A kind without a sound yields an empty name and stays silent.
        if (const std::string_view sound = platform::Audio::SoundFor(event.kind); !sound.empty())
            platform::Audio::PlaySound(sound);
    };
    ListenToGame();
    platform::Audio::PlayMusic();
}

void GameSounds::OnDestroy() {
    platform::GameEvents::OnEvent() -= eventsToken;
}

// The managers' events die with the scene, as this component does; the guard covers a component destroyed
// alone.
void GameSounds::ListenToGame() {
    const platform::Ref<GameSounds> self(this);
    if (GameManager* game = GameManager::inst()) {
        game->OnGameStartEvent += [self] {
            if (self) platform::Audio::PlaySound("tap");
        };
        game->OnGameFinishedEvent += [self](bool won) {
            if (self) platform::Audio::PlaySound(won ? "win" : "lose");
        };
    }
    // A scene without a Player just has no death sound.
    if (Player* player = Player::player.Get())
        player->OnPlayerDeathEvent += [self] {
            if (self) platform::Audio::PlaySound("death");
        };
}

} // namespace gatecrash
