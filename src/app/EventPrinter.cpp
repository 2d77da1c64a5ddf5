/*
 * Turns game events into lines of text on one stream. The constructor subscribes to scene loads,
 * ad requests and general game events; each scene load then attaches handlers to that scene's
 * managers and player. All lines pass through Print, which stamps them with the current frame.
 */
#include "app/EventPrinter.h"

#include "app/RoadFingerprint.h"

#include "flow/GameManager.h"
#include "flow/GameState.h"
#include "flow/LevelManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/scene/SceneManager.h"
#include "player/Player.h"
#include "road/ChunkManager.h"

#include <cstdio>

namespace gatecrash {

namespace {
std::string Bool(bool value) {
    return value ? "true" : "false";
}

std::string Where(const Player& player) {
    const platform::Vector3 p = player.GetTransform().Position();
    char text[64];
    std::snprintf(text, sizeof text, "x=%.2f z=%.2f", p.x, p.z);
    return text;
}
} // namespace

EventPrinter::EventPrinter(platform::SceneManager& scenes, std::ostream& out) : scenes(scenes), out(out) {
    sceneToken = scenes.sceneLoaded.Subscribe([this](int index) { OnSceneLoaded(index); });
    adToken = QELSDK::AdsManager::OnRequest.Subscribe([this](const QELSDK::AdsManager::Request& request) {
        if (request.operation == "ShowInterstitial")
            Print("interstitial-requested", "force=" + Bool(request.force));
        else
            Print("ad-requested", "operation=" + std::string(request.operation));
    });
    gameToken = platform::GameEvents::OnEvent().Subscribe(
        [this](const platform::GameEvent& event) { Print(std::string(event.kind), event.details); });
}

// The handlers hold a pointer to this printer, so they must be gone from these three sources
// before it is.
EventPrinter::~EventPrinter() {
    scenes.sceneLoaded.Unsubscribe(sceneToken);
    QELSDK::AdsManager::OnRequest.Unsubscribe(adToken);
    platform::GameEvents::OnEvent().Unsubscribe(gameToken);
}

// Flushed line by line, so a reader on a pipe sees each event at once and a crash loses none
// already printed. A full line reads "frame 12 game-start level=3"; without details there is no
// trailing space.
void EventPrinter::Print(const std::string& event, const std::string& details) {
    out << "frame " << platform::Time::FrameCount() << ' ' << event << (details.empty() ? "" : " ") << details
        << '\n'
        << std::flush;
}

void EventPrinter::OnSceneLoaded(int buildIndex) {
    Print("scene-load", "index=" + std::to_string(buildIndex) + " name=" + scenes.ActiveSceneName());
    if (const ChunkManager* road = ChunkManager::instance()) Print("road", RoadFingerprint::Describe(*road));
    HookGameScene();
}

// The managers die with their scene, and their events with them, so nothing needs unhooking.
void EventPrinter::HookGameScene() {
    // Each hook tests for its own object, so a scene without a GameManager still gets its
    // GameState and Player followed.
    if (GameManager* game = GameManager::inst()) {
        game->OnGameStartEvent +=
            [this] { Print("game-start", "level=" + std::to_string(LevelManager::Level())); };
        game->OnGameFinishedEvent +=
            [this](bool completed) { Print("game-finish", "completed=" + Bool(completed)); };
    }
    HookGameState();
    HookPlayer();
}

void EventPrinter::HookGameState() {
    GameState* state = GameState::inst.Get();
    if (!state) return;
    // The current phase is printed at once, because changes made before the handler is attached
    // would otherwise never appear.
    Print("state", platform::EnumName(state->fsm.State()));
    state->OnStateChangeEvent += [this](GameStates entered) { Print("state", platform::EnumName(entered)); };
}

void EventPrinter::HookPlayer() {
    Player* player = Player::player.Get();
    if (!player) return;
    // Capturing the raw pointer works because the handler belongs to that same player's event and
    // is called by it.
    player->OnPlayerMoveStateChangeEvent += [this, player](bool moving) {
        Print("player-move", "moving=" + Bool(moving) + " " + Where(*player));
    };
    player->OnPlayerDeathEvent += [this, player] { Print("player-death", Where(*player)); };
    player->OnPlayerTriggerEvent += [this, player](platform::Collider& other) {
        Print("player-trigger", "tag=" + other.GetSceneObject().GetTag() + " " + Where(*player));
    };
}

} // namespace gatecrash
