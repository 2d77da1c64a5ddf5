#pragma once

#include "platform/core/Event.h"
#include "platform/core/GameEvents.h"
#include "sdk/AdsManager.h"

#include <ostream>
#include <string>

namespace gatecrash::platform {
class SceneManager;
}

namespace gatecrash {

// Prints one line per game event: "frame <n> <event> [key=value ...]": everything raised on GameEvents, and
// the events of the managers it hooks. It follows every scene load and hooks the new scene's GameManager,
// GameState (phase changes print as "state <phase>") and Player as soon as their objects exist.
class EventPrinter {
public:
    EventPrinter(platform::SceneManager& scenes, std::ostream& out);
    ~EventPrinter();
    EventPrinter(const EventPrinter&) = delete;
    EventPrinter& operator=(const EventPrinter&) = delete;

    void Print(const std::string& event, const std::string& details = "");

private:
    void OnSceneLoaded(int buildIndex);
    void HookGameScene();
    void HookGameState();
    void HookPlayer();

    platform::SceneManager& scenes;
    std::ostream& out;
    platform::Event<int>::Token sceneToken = 0;
    platform::Event<const QELSDK::AdsManager::Request&>::Token adToken = 0;
    platform::Event<const platform::GameEvent&>::Token gameToken = 0;
};

} // namespace gatecrash
