#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace gatecrash {

// One per game scene: owns the game start and game finish callbacks, reports them to analytics, asks for
// interstitials at game start and before a reload, and reloads the level.
class GameManager : public platform::Component {
public:
    static constexpr int TARGET_FRAME_RATE = 1000;

    static GameManager* inst() { return instance.Get(); }

    // Plain multicast callbacks: handlers run in the order they were appended.
    platform::Event<> OnGameStartEvent;
    platform::Event<bool> OnGameFinishedEvent; // isLevelCompleted

    bool isPlaying = false;
    bool isPlayerFinish = false;

    void ReloadGame();

    void OnCreate() override;
    void OnStart() override;

private:
    void OnGameStart();
    void OnGameFinished(bool isLevelCompleted);
    static void AskForInterstitial();

    static platform::Ref<GameManager> instance;
};

} // namespace gatecrash
