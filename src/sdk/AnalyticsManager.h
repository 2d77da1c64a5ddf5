#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace gatecrash::QELSDK {

// Receives level start and finish and raises its own events; an analytics integration listens to them.
class AnalyticsManager : public platform::Component {
public:
    static bool IsInitialized() { return initialized; }
    static platform::Event<> OnGameStartedEvent;
    static platform::Event<bool> OnGameFinishedEvent;
    static int currentLevel;

    static void OnGameStarted(int level);
    static void OnGameFinished(bool isLevelCompleted);
    static void OnGameFinished(bool isLevelCompleted, int score);

    void Initialize() { initialized = true; }
    void OnCreate() override;
    void OnDestroy() override;

private:
    static bool initialized;
    platform::Event<>::Token reconnectToken = 0;
};

} // namespace gatecrash::QELSDK
